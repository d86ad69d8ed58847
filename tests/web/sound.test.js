// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The card's output through Web Audio on the real clock: the menu's jingle reaches the page
// whole, at the card's rate, each piece queued where the card played it; and in Firefox, whose
// audio takes a moment to start after the first key, nothing that comes meanwhile is lost.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {spawnSync} = require('node:child_process');
const {openSite, openPage, runUrl, temporaryFolder, native} = require('./support');

// The jingle's length as the native program plays it: --audio wav: holds the card's output
// from machine time 0 (44.1 kHz, 16-bit mono), the run ending at the menu with the jingle
// played out; the jingle starts where the transcript opens its file.
function nativeJingleSeconds() {
  const work = temporaryFolder('wav');
  try {
    const wav = path.join(work, 'out.wav');
    const transcript = path.join(work, 'transcript.txt');
    spawnSync(path.join(native, 'tolvio2'), ['--frontend', 'headless', '--keys', '{esc}', '--audio', `wav:${wav}`,
                                             '--transcript', transcript], {env: {...process.env, TMPDIR: work}});
    const opened = Number(fs.readFileSync(transcript, 'utf8').match(/=== ([\d.]+) open McClane\.wav ===/)[1]);
    return (fs.statSync(wav).size - 44) / 2 / 44100 - opened;
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// Every piece the page is handed, and where the page's queue stood after it.
function recordSound() {
  let page;
  window.pieces = [];
  Object.defineProperty(window, 'Tolvio2Page', {
    configurable: true,
    get() { return page; },
    set(value) {
      const sound = value.sound;
      value.sound = (samples, rate, start) => {
        sound(samples, rate, start);
        window.lastPiece = performance.now();
        window.pieces.push({count: samples.length, rate, start, queuedUntil: value.soundQueuedUntil,
                            peak: samples.reduce((m, s) => Math.max(m, Math.abs(s)), 0)});
      };
      page = value;
    },
  });
}

test('the jingle through Web Audio, whole and in time', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordSound);
  await page.goto(runUrl(server.url, {keys: '{esc}{sleep 600}'}));
  // The browser allows sound after a key: Shift starts it and is not the game's.
  await page.keyboard.press('Shift');
  // Handed over and quiet for a while: the jingle is all there.
  await page.waitForFunction(() => {
    return window.pieces.length > 0 && performance.now() - window.lastPiece > 1000;
  }, {timeout: 60000, polling: 200});
  // The jingle asks for 16 kHz; the card's time constant makes that 1,000,000 / 62 Hz.
  const pieces = await page.evaluate(() => window.pieces);
  const rate = 1e6 / 62;
  assert.ok(pieces.every((p) => Math.abs(p.rate - rate) < 1), `rates ${[...new Set(pieces.map((p) => p.rate))]}`);
  assert.strictEqual(await page.evaluate(() => Tolvio2Page.soundState), 'running');

  const seconds = pieces.reduce((sum, p) => sum + p.count, 0) / rate;
  assert.ok(Math.abs(seconds - nativeJingleSeconds()) < 0.05, `${seconds} s of jingle`);
  assert.ok(pieces.some((p) => p.peak > 8000), 'the jingle is not silence');
  // Queued as the card played them: each piece as far from the first as on the machine.
  const first = pieces[0].queuedUntil - pieces[0].count / rate;
  for (const p of pieces) {
    const queuedAt = p.queuedUntil - p.count / rate;
    assert.ok(Math.abs(queuedAt - first - (p.start - pieces[0].start)) < 0.001, `piece at ${p.start} s`);
  }
});

// Every piece the page is handed once the player's first key has asked for sound, and every
// buffer Web Audio is given to play: their lengths in seconds.
function recordHandedAndPlayed() {
  let page;
  window.handed = 0;
  window.played = 0;
  window.handedPieces = 0;
  const start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function(...args) {
    window.played += this.buffer.duration;
    return start.apply(this, args);
  };
  Object.defineProperty(window, 'Tolvio2Page', {
    configurable: true,
    get() { return page; },
    set(value) {
      const sound = value.sound;
      value.sound = (samples, rate, start) => {
        ++window.handedPieces;
        if (value.soundState !== 'none') {
          window.handed += samples.length / rate;
          window.lastPiece = performance.now();
        }
        sound(samples, rate, start);
      };
      page = value;
    },
  });
}

test('firefox: the sound that comes while the audio starts is played, not dropped', async (t) => {
  const {server, browser} = await openSite(t, 'firefox');
  const page = await openPage(t, browser);
  await page.evaluateOnNewDocument(recordHandedAndPlayed);
  await page.goto(runUrl(server.url, {keys: '{esc}{sleep 600}'}));
  // The first key as the jingle begins; not Shift, which Firefox does not count as the player's
  // (x is a key the menu passes over).
  await page.waitForFunction(() => window.handedPieces > 0, {timeout: 60000, polling: 10});
  await page.keyboard.press('x');
  await page.waitForFunction(() => Tolvio2Page.soundState === 'running' && performance.now() - window.lastPiece > 1000,
                             {timeout: 60000, polling: 200});
  const {handed, played} = await page.evaluate(() => ({handed: window.handed, played: window.played}));
  assert.ok(handed > 1, `${handed} s of the jingle after the key`);
  // Resampled buffers hold whole samples: a few of them more or less in all.
  assert.ok(Math.abs(played - handed) < 0.01, `${handed.toFixed(3)} s handed, ${played.toFixed(3)} s played`);
});
