// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page for a player who does not see it: the live region tells what the plain front end
// tells, line for line; the accessibility tree names the game, the region and the key row;
// and the keys reach the game wherever the focus is.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, runUrl, runEnd, runPlain, liveLines, typeKey, wholeRuns, shotFile, typedInput, settled} =
    require('./support');

// Every change to the region, from the page's start: entries may only be added at its end
// and dropped from its start; nothing said is changed or said again.
function watchLive() {
  window.liveChanges_ = {added: 0, droppedFirst: 0, other: 0};
  document.addEventListener('DOMContentLoaded', () => {
    new MutationObserver((records) => {
      const changes = window.liveChanges_;
      for (const r of records) {
        const appended = r.type === 'childList' && r.target.id === 'live' && r.nextSibling === null && !r.removedNodes.length;
        const dropped = r.type === 'childList' && r.target.id === 'live' && r.previousSibling === null && !r.addedNodes.length;
        if (appended) changes.added += r.addedNodes.length;
        else if (dropped) changes.droppedFirst += r.removedNodes.length;
        else ++changes.other;
      }
    }).observe(document.getElementById('live'), {childList: true, subtree: true, characterData: true, attributes: true});
  });
}

const chatAndSearch = {
  what: 'the web chat and the search',
  keys: '1219{enter}2xy{esc}3kissa{enter}{enter}504', lines: ['kissa'],
};
// A key thrown away at the menu, F2 and F3 there and at the picture, the menu's brief line.
const repeatAndStatus = {what: 'the repeat and status keys', keys: '5{f2}{f3}2{f2}{enter}{f3}4'};

test('the live region says what the plain front end says for the same keys', async (t) => {
  const {server, browser} = await openSite(t);
  const runs = [chatAndSearch, repeatAndStatus, ...wholeRuns.filter((r) => !r.status)];
  await Promise.all(runs.map(async (run) => {
    const page = await browser.newPage();
    await page.evaluateOnNewDocument(watchLive);
    await page.goto(runUrl(server.url, {keys: run.keys, clock: 'virtual', time: '12:00:00'}));
    assert.strictEqual((await runEnd(page)).status, 0, run.what);
    const said = await liveLines(page);
    const kept = await page.evaluate(() => Tolvio2Page.liveLines);
    const changes = await page.evaluate(() => window.liveChanges_);
    await page.close();

    const plain = runPlain(typedInput(run.keys, run.lines), '12:00:00');
    assert.strictEqual(plain.status, 0, run.what);
    // All of it, or the latest lines where the run said more than the region keeps.
    assert.deepStrictEqual(said, plain.lines.slice(-kept), run.what);
    assert.strictEqual(said.length, Math.min(plain.lines.length, kept), run.what);
    assert.deepStrictEqual(changes, {added: plain.lines.length, droppedFirst: plain.lines.length - said.length, other: 0},
                           run.what);
  }));
});

// The nodes of an accessibility snapshot that `match` accepts.
function findNodes(node, match, found = []) {
  if (match(node)) found.push(node);
  for (const child of node.children || []) findNodes(child, match, found);
  return found;
}

function textOf(node) {
  return findNodes(node, (n) => n.role === 'StaticText').map((n) => n.name).join('');
}

// In Chromium only: WebDriver BiDi has no accessibility snapshot, so Firefox's tree is not read.
test('the accessibility tree: the game, its live region and the key row by name', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.goto(runUrl(server.url, {keys: '4', clock: 'virtual', time: '12:00:00'}));
  await runEnd(page);
  const tree = await page.accessibility.snapshot({interestingOnly: false});

  const [game] = findNodes(tree, (n) => n.role === 'application');
  assert.strictEqual(game.name, 'Tolvio 2');
  assert.match(game.description, /numeronäppäimillä/);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');

  const [region] = findNodes(tree, (n) => n.role === 'log');
  assert.strictEqual(region.name, 'Pelin teksti');
  assert.strictEqual(region.live, 'polite');
  // Its entries in order: the lines as paragraphs, each cleared screen a separator.
  const entries = region.children.map((n) => (n.role === 'separator' ? '' : textOf(n)));
  assert.deepStrictEqual(entries, await liveLines(page));
  assert.ok(entries.includes('1 Uusi peli') && entries.includes('[tunnari]') && entries.includes('[1–4]'), entries.join('\n'));
  assert.ok(entries.filter((e) => e === '').length >= 2);

  const [row] = findNodes(tree, (n) => n.role === 'group' && n.name === 'Näppäimet');
  const buttons = findNodes(row, (n) => n.role === 'button').map((n) => n.name);
  assert.deepStrictEqual(buttons, ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'Enter', 'Esc', 'Askelpalautin']);
  // The saves' buttons say what they do and their keys; over when the game is.
  const [saves] = findNodes(tree, (n) => n.role === 'group' && n.name === 'Tallennukset');
  const saveButtons = findNodes(saves, (n) => n.role === 'button');
  assert.deepStrictEqual(saveButtons.map((n) => [n.name, n.keyshortcuts, n.disabled]), [
    ['Tallenna peli (F5)', 'F5', true], ['Palauta viimeisin tallennus (F9)', 'F9', true],
    ['Peru viimeisin valinta (F4)', 'F4', true]]);
  // The typing field is for a phone's keyboard: with a keyboard of its own the page leaves it
  // out (it only ever got in a reader's way); a phone has it, named.
  const typingField = (tree) => findNodes(tree, (n) => n.name === 'Kirjoitettava rivi');
  assert.deepStrictEqual(typingField(tree), []);
  const phone = await browser.newPage();
  await phone.setViewport({width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await phone.goto(runUrl(server.url, {keys: '4', clock: 'virtual', time: '12:00:00'}));
  await runEnd(phone);
  assert.strictEqual(typingField(await phone.accessibility.snapshot({interestingOnly: false})).length, 1);
  await phone.close();

  // What a search engine and a reader are told of the page, and the buttons' edges seen
  // against it (WCAG 1.4.11: 3:1 for a control's boundary), the disabled ones aside.
  assert.match(await page.$eval('meta[name="description"]', (m) => m.content), /tekstiseikkailu/);
  const edges = await page.$$eval('button', (buttons) => buttons.filter((b) => !b.disabled && b.getClientRects().length).map((b) => {
    let behind = b.parentElement;
    while (getComputedStyle(behind).backgroundColor === 'rgba(0, 0, 0, 0)' && behind.parentElement) behind = behind.parentElement;
    return [b.textContent, getComputedStyle(b).borderTopColor, getComputedStyle(behind).backgroundColor];
  }));
  assert.ok(edges.length > 0);
  for (const [name, edge, page] of edges) assert.ok(contrast(edge, page) >= 3, `${name}: ${edge} on ${page}`);
  // And those for the ear.
  const [listening] = findNodes(tree, (n) => n.role === 'group' && n.name === 'Kuuntelu');
  assert.deepStrictEqual(findNodes(listening, (n) => n.role === 'button').map((n) => [n.name, n.keyshortcuts, n.disabled]), [
    ['Toista: sano ruutu uudelleen (F2)', 'F2', true], ['Tila: missä olen ja mitä peli odottaa (F3)', 'F3', true]]);
  await page.close();
});

// The contrast ratio of two CSS colours, rgb(...) as getComputedStyle gives them.
function contrast(a, b) {
  const luminance = (colour) => {
    const [r, g, bl] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
      c /= 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [high, low] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (high + 0.05) / (low + 0.05);
}

test('the keys reach the game wherever the focus is, and the page\'s own buttons take Enter', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  // The real clock, as a player has it; the records for the end.
  await page.goto(runUrl(server.url, {clock: 'real'}));
  const told = (line) => page.waitForFunction(
      (l) => [...document.querySelectorAll('#live > p')].some((p) => p.textContent === l), {timeout: 60000}, line);
  const focus = (selector) => page.$eval(selector, (e) => e.focus());

  // The canvas has the focus from the start: Esc skips the intro, 1 is a new game.
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await page.keyboard.press('Escape');
  await told('4 Lopeta');
  // The buttons for the ear, once the menu waits: the menu again in full, then where the player is.
  await settled(page);
  const saidTimes = (line) => page.$$eval('#live > p', (ps, l) => ps.filter((p) => p.textContent === l).length, line);
  await page.click('#listening button[data-key="F2"]');
  await page.waitForFunction(
      () => [...document.querySelectorAll('#live > p')].filter((p) => p.textContent === '4 Lopeta').length === 2);
  await page.click('#listening button[data-key="F3"]');
  await told('Päävalikko: 1 Uusi peli, 2 Tietoa pelistä, 3 Tarina, 4 Lopeta');
  assert.strictEqual(await saidTimes('[1–4]'), 3, (await liveLines(page)).join('\n'));
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.press('1');
  await told('2 Herätään');
  // On a key row's button (a Tab away): the keyboard's keys are still the game's.
  await focus('#key-row button[data-key="7"]');
  await page.keyboard.press('2');
  await page.keyboard.press('Escape');  // the wake-up animation
  await told('1 K-lähikauppa');
  // Nothing focused (a screen reader reading the region): the same.
  await page.evaluate(() => document.activeElement.blur());
  await page.keyboard.press('1');
  await page.keyboard.press('9');
  await told('300 MHz:n Pentium II:lla ja ISDN-linjalla lähdet surffailemaan internettiin.');
  // The full-screen button takes its Enter; the computer's greeting waits on for its own.
  await focus('#full-screen');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.fullscreenElement);
  await focus('#screen');
  await page.keyboard.press('3');  // not Enter: the greeting lets it go by
  await page.keyboard.press('Enter');
  await told('5 Pois netistä');
  await page.keyboard.press('3');  // the portal's search line
  await page.waitForFunction(() => Tolvio2Page.lineWanted, {timeout: 60000});
  // Its cursor blinks; for a player who asks for less motion it stays lit. (The opacities the
  // cursor takes over four blinks: there is no event for a blink that does not come.)
  const opacities = () => page.evaluate(() => new Promise((resolve) => {
    const cursor = document.getElementById('cursor');
    const seen = new Set([cursor.style.opacity]);
    const watch = new MutationObserver(() => seen.add(cursor.style.opacity));
    watch.observe(cursor, {attributes: true, attributeFilter: ['style']});
    setTimeout(() => {
      watch.disconnect();
      resolve([...seen].sort());
    }, 4 * 8000 / 70);
  }));
  assert.deepStrictEqual(await opacities(), ['0', '1']);
  await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'reduce'}]);
  await page.waitForFunction(() => document.getElementById('cursor').style.opacity === '1');
  assert.deepStrictEqual(await opacities(), ['1'], 'the cursor blinks for a player who asked for less motion');
  await page.emulateMediaFeatures([{name: 'prefers-reduced-motion', value: 'no-preference'}]);
  assert.deepStrictEqual(await opacities(), ['0', '1']);
  for (const c of 'öljy') await typeKey(page, c);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !Tolvio2Page.lineWanted);
  await page.keyboard.press('Enter');  // past the results
  for (const key of ['5', '0', '4']) await page.keyboard.press(key);
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await page.keyboard.press('Escape');  // the game over animation
  const run = await runEnd(page, 60000);
  await page.screenshot({path: shotFile('reader-end.png')});
  await page.close();
  assert.strictEqual(run.status, 0);
  const searches = run.transcript.split('\n').filter((row) => row.startsWith('Search: '));
  assert.deepStrictEqual(searches, ['Search: öljy']);
});
