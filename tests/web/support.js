// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: the site served on loopback as a static host serves it
// (scripts/serve-site.js, the precompressed files), Debian's chromium and firefox-esr through
// puppeteer-core (WebDriver BiDi for Firefox), the page's test interface, and the native
// program to compare with.
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const {spawn, spawnSync} = require('node:child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('../../scripts/serve-site');

const site = process.env.TOLVIO2_SITE;
const native = process.env.TOLVIO2_NATIVE;  // the native build folder
if (!site || !native) throw new Error('run through make web-test (TOLVIO2_SITE, TOLVIO2_NATIVE)');

// The browsers the tests run in.
const engines = ['chromium', 'firefox'];

// The site (or `folder`, a copy of it) on a loopback port: a free one, or `port` to come back
// to an origin a browser has seen.
function serveSite(folder = site, port = 0) {
  return serve(folder, port);
}

function temporaryFolder(stem) {
  return fs.mkdtempSync(path.join(os.tmpdir(), `tolvio2-${stem}-`));
}

// The site served and a browser on it (`engine`, Chromium by default), both closed when the
// test `t` ends.
async function openSite(t, engine = 'chromium') {
  const server = await serveSite();
  const browser = await launchBrowser(engine);
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  return {server, browser};
}

// A browser, headless, with a fresh profile of its own: Debian's chromium, or its
// firefox-esr over WebDriver BiDi with a sound server of its own (headless Firefox opens no
// audio device without one, and Web Audio would never run) and `firefoxPrefs`.
async function launchBrowser(engine = 'chromium', {firefoxPrefs = {}} = {}) {
  if (engine === 'firefox') return launchFirefox(firefoxPrefs);
  const profile = temporaryFolder('chromium');
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
                '--no-first-run', '--disable-quic', '--autoplay-policy=no-user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args,
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

async function launchFirefox(prefs) {
  const sound = await startSoundServer();
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox', protocol: 'webDriverBiDi', executablePath: '/usr/bin/firefox-esr', headless: true,
      env: {...process.env, PULSE_SERVER: sound.address}, extraPrefsFirefox: prefs,
    });
  } catch (e) {
    await sound.stop();
    throw e;
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    await sound.stop();
  };
  return browser;
}

// PulseAudio with only a null sink, on a socket in a folder of its own.
async function startSoundServer() {
  const folder = temporaryFolder('pulse');
  const socket = path.join(folder, 'native');
  const server = spawn('pulseaudio', ['-n', '--daemonize=no', '--exit-idle-time=-1', '--use-pid-file=no',
                                      '--disable-shm=yes', '--load=module-null-sink sink_name=null',
                                      `--load=module-native-protocol-unix auth-anonymous=1 socket=${socket}`],
                       {env: {...process.env, HOME: folder, XDG_RUNTIME_DIR: folder}, stdio: 'ignore'});
  const ended = new Promise((resolve) => server.on('exit', resolve));
  const stop = async () => {
    if (server.exitCode === null && server.signalCode === null) server.kill('SIGTERM');
    await ended;
    fs.rmSync(folder, {recursive: true, force: true});
  };
  for (let waited = 0; !fs.existsSync(socket); waited += 20) {
    if (waited > 10000 || server.exitCode !== null) {
      await stop();
      throw new Error('pulseaudio did not start (scripts/deps web installs it)');
    }
    await new Promise((r) => setTimeout(r, 20));
  }
  return {address: 'unix:' + socket, stop};
}

// A new page of `browser`, closed when the test `t` ends, failed or not.
async function openPage(t, browser) {
  const page = await browser.newPage();
  t.after(() => page.close().catch(() => {}));
  return page;
}

// Which engine a page's browser is.
function engineOf(page) {
  return page.browser().protocol === 'webDriverBiDi' ? 'firefox' : 'chromium';
}

// Whole runs, as the native flow tests play them (tests/town/web_flow_test.cpp, the beer
// first; tests/dream/episode_test.cpp, the whole way to the saved world): the keys, the
// lines typed among them (the door's keypad), the status and marks of their transcripts.
const wholeRuns = [
  {what: 'game over from the menu', keys: '4', marks: ['command play gameover.anm']},
  {
    what: 'the town episode completed',
    keys: '12' + '13{enter}11' + '1{enter}' + '112' + '1' + '1' + '3{enter}' + '2{enter}2{enter}' +
          '19{enter}' + '41' + '5' + '{enter}{enter}',
    marks: ['command play gmethru.anm', "Pääsit juuri läpi Tolvio 2:n 'Rymistely' -osuuden."],
  },
  {
    what: 'the dream completed',
    keys: '111' + '11111' + '2{enter}1{enter}3' + '2{enter}2113' + '311407395{enter}{enter}1{enter}{enter}{enter}' +
          '1111' + '3{enter}' + '3{enter}' + '1{enter}{enter}' + '2{enter}{enter}' + '4' +
          '4{enter}1' + '51{enter}2' + '6{enter}' + '6{enter}' + '51{enter}' + '{enter}{enter}',
    lines: ['407395'],
    marks: ['command play gmethru.anm', "Pääsit juuri Tolvio 2:n 'Uni Horros' -osuuden läpi."],
  },
  {what: 'keys used up at the menu', keys: '{esc}', status: 3, marks: ['picture menu.kuv']},
];

// The page's URL for a run: keys, clock and time of day as the test interface takes them,
// and the language.
function runUrl(base, {keys, clock, time, lang} = {}) {
  const params = new URLSearchParams();
  if (keys !== undefined) params.set('keys', keys);
  if (clock) params.set('clock', clock);
  if (time) params.set('time', time);
  if (lang) params.set('lang', lang);
  return `${base}index.html?${params}`;
}

// Waits for the end of the run: its status and its transcript, from <pre id="transcript">.
async function runEnd(page, timeout = 120000) {
  const pre = await page.waitForSelector('pre#transcript[data-status]', {timeout});
  return pre.evaluate((e) => ({status: Number(e.dataset.status), transcript: e.textContent}));
}

// The native program, headless, with the same keys (and language): its status and transcript.
function runNative(keys, time, language) {
  const work = temporaryFolder('native');
  try {
    const transcript = path.join(work, 'transcript.txt');
    const args = ['--frontend', 'headless', '--audio', 'none', '--keys', keys, '--transcript', transcript];
    if (time) args.push('--time-of-day', time);
    if (language) args.push('--language', language);
    const screenshots = path.join(work, 'shots');
    fs.mkdirSync(screenshots);
    args.push('--screenshots', screenshots);
    const run = spawnSync(path.join(native, 'tolvio2'), args, {env: {...process.env, TMPDIR: work, XDG_STATE_HOME: work}});
    const shots = {};
    for (const name of fs.readdirSync(screenshots)) shots[name] = fs.readFileSync(path.join(screenshots, name));
    return {status: run.status, transcript: fs.readFileSync(transcript, 'utf8'), shots};
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// The native plain front end on the virtual clock, `input` on its standard input: its
// status and the lines of its standard output.
function runPlain(input, time) {
  const work = temporaryFolder('plain');
  try {
    const args = ['--frontend', 'plain', '--clock', 'virtual', '--audio', 'none'];
    if (time) args.push('--time-of-day', time);
    const run = spawnSync(path.join(native, 'tolvio2'), args, {input, env: {...process.env, TMPDIR: work, XDG_STATE_HOME: work}});
    const lines = run.stdout.toString('utf8').split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    return {status: run.status, lines};
  } finally {
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// A run's keys one press at a time: a named key, a character, or one of `lines` typed whole.
function presses(keys, lines = []) {
  const out = [];
  for (let rest = keys; rest;) {
    const line = lines.find((l) => rest.startsWith(l + '{enter}'));
    const press = line || (rest.match(/^\{[a-z0-9]+\}/) || [[...rest][0]])[0];
    out.push(press);
    rest = rest.slice(press.length + (line ? '{enter}'.length : 0));
  }
  return out;
}

// The same presses as the plain front end's standard input takes them from a player: each
// key or line with its line end ("2⏎" chooses 2, "⏎" alone is Enter, F5 as a terminal sends it).
function typedInput(keys, lines) {
  const named = {
    '{enter}': '', '{esc}': '\x1b', '{f2}': '\x1bOQ', '{f3}': '\x1bOR', '{f4}': '\x1bOS', '{f5}': '\x1b[15~',
    '{f9}': '\x1b[20~',
  };
  return presses(keys, lines).map((p) => (p in named ? named[p] : p) + '\n').join('');
}

// The last text screen of a transcript: its rows, without the time.
function lastScreen(transcript) {
  const blocks = transcript.split(/^=== [\d.]+ /m);
  const screens = blocks.filter((b) => b.startsWith('screen ===\n'));
  return screens.length ? screens[screens.length - 1].split('\n').slice(1, 26) : null;
}

// Waits until the game on the real clock waits for a key and for nothing else (no pause,
// no sound, no frame to show): the screen is the one the player answers.
async function settled(page, timeout = 60000) {
  await page.waitForFunction(() => Tolvio2Page.waitingForKey, {timeout});
}

// The page's frame (the VGA's picture) as a PNG data URL, to compare screens by.
async function frameImage(page) {
  return page.evaluate(() => Tolvio2Page.frame.toDataURL());
}

// The page's storage: every item of the game, by name.
async function kept(page) {
  return page.evaluate(() => Object.fromEntries(
      Object.keys(localStorage).filter((k) => k.startsWith('tolvio2/')).sort().map((k) => [k, localStorage.getItem(k)])));
}

// Waits until the live region has said `line`.
async function told(page, line) {
  await page.waitForFunction(
      (l) => [...document.querySelectorAll('#live > p')].some((p) => p.textContent === l), {timeout: 60000}, line);
}

// The confirmation the page shows over the game now ('' when none).
async function noticeShown(page) {
  return page.$eval('#notice', (e) => (e.hidden ? '' : e.textContent));
}

// A player's game from the page's start: Esc past the intro, then 1 for a new game.
async function newGame(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
  await page.keyboard.press('Escape');
  await told(page, '4 Lopeta');
  await page.keyboard.press('1');
  await told(page, '2 Herätään');
  await settled(page);
}

// A choice, and the screen it leads to once the game waits again.
async function choose(page, key) {
  await page.keyboard.press(key);
  await settled(page);
  return frameImage(page);
}

// The lines the page's live region holds: a separator is the plain front end's blank line.
async function liveLines(page) {
  return page.$$eval('#live > *', (entries) => entries.map((e) => (e.tagName === 'HR' ? '' : e.textContent)));
}

// How many pixels of the page's frame (the VGA's picture, before scaling) differ from a
// PNG by more than `tolerance` in a component; the PNG is decoded by the browser itself.
async function framePixelsDiffering(page, png, tolerance = 0) {
  return page.evaluate(async (base64, tolerance) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const frame = Tolvio2Page.frame;
    if (frame.width !== image.width || frame.height !== image.height) {
      return `frame ${frame.width}x${frame.height}, picture ${image.width}x${image.height}`;
    }
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const want = context.getImageData(0, 0, image.width, image.height).data;
    const have = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if ([0, 1, 2].some((c) => Math.abs(want[i + c] - have[i + c]) > tolerance)) ++differing;
    }
    return differing;
  }, png.toString('base64'), tolerance);
}

// A key as a keyboard sends it, with its character: what a Finnish keyboard gives for ä.
// WebDriver BiDi types any character; the DevTools protocol needs it spelt out.
async function typeKey(page, key) {
  if (engineOf(page) === 'firefox') {
    await page.keyboard.press(key);
    return;
  }
  const session = await page.createCDPSession();
  const text = [...key].length === 1 ? key : undefined;
  await session.send('Input.dispatchKeyEvent', {type: text ? 'keyDown' : 'rawKeyDown', key, text});
  await session.send('Input.dispatchKeyEvent', {type: 'keyUp', key});
  await session.detach();
}

// What axe-core finds wrong on the page as it stands (WCAG 2.1 A and AA and its best
// practices): one "rule: where" line for each rule broken.
async function axeViolations(page) {
  await page.evaluate(fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
  const {violations} = await page.evaluate(() => window.axe.run(document, {
    runOnly: {type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice']},
  }));
  return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

// Xvfb on a display number of its own choosing; null where Xvfb is not installed.
async function startXvfb() {
  if (spawnSync('sh', ['-c', 'command -v Xvfb']).status !== 0) return null;
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
                     {stdio: ['ignore', 'ignore', 'ignore', 'pipe']});
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (d) => {
      text += d;
      if (text.includes('\n')) resolve(':' + text.trim());
    });
    xvfb.on('exit', () => reject(new Error('Xvfb did not start')));
  });
  // A server still starting on a busy machine may not heed SIGTERM: make sure after a while.
  const stop = () => {
    xvfb.kill();
    setTimeout(() => xvfb.kill('SIGKILL'), 5000).unref();
  };
  return {display, stop};
}

module.exports = {
  engines, engineOf, openSite, openPage, serveSite, launchBrowser, runUrl, runEnd, runNative, runPlain, liveLines, framePixelsDiffering, typeKey,
  startXvfb, temporaryFolder, native, wholeRuns, presses, typedInput, lastScreen, settled, frameImage, kept, told,
  noticeShown, newGame, choose, axeViolations,
};

// The native window's pictures at every new screen it waits for a key at (TOLVIO2_WINDOW_SHOTS),
// on Xvfb, until `count` of them are there: each the VGA's frame (NNN.png) and what the
// window showed of it (NNN-window.png, 640x480 on Xvfb's 1024x768 screen).
async function windowShots(display, keys, count) {
  const work = temporaryFolder('window');
  const shots = path.join(work, 'shots');
  fs.mkdirSync(shots);
  const game = spawn(path.join(native, 'tolvio2'), ['--frontend', 'window', '--audio', 'none', '--keys', keys], {
    env: {...process.env, DISPLAY: display, TOLVIO2_WINDOW_SHOTS: shots, TMPDIR: work, SDL_AUDIODRIVER: 'dummy'},
    stdio: 'ignore',
  });
  const ended = new Promise((resolve) => game.on('exit', resolve));
  try {
    const file = (i, kind) => path.join(shots, String(i).padStart(3, '0') + kind + '.png');
    for (let waited = 0; !fs.existsSync(file(count, '-window')); waited += 50) {
      if (waited > 60000 || game.exitCode !== null) throw new Error('the window did not show its screens');
      await new Promise((r) => setTimeout(r, 50));
    }
    const pictures = [];
    for (let i = 1; i <= count; ++i) {
      pictures.push({frame: fs.readFileSync(file(i, '')), window: fs.readFileSync(file(i, '-window'))});
    }
    return pictures;
  } finally {
    game.kill('SIGTERM');
    await ended;
    fs.rmSync(work, {recursive: true, force: true});
  }
}

// How much of the visible canvas matches the frame: each frame pixel's colour against the
// canvas at the middle of where that pixel landed in the screen's area. A fraction 0..1.
async function visibleMatchesFrame(page) {
  return page.evaluate(() => {
    const frame = Tolvio2Page.frame;
    const screen = document.getElementById('screen');
    const at = Module._tolvio2_screen_area(screen.width, screen.height) >> 2;
    const [x, y, width, height] = [HEAP32[at], HEAP32[at + 1], HEAP32[at + 2], HEAP32[at + 3]];
    const have = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const want = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
    let matching = 0, sampled = 0;
    for (let fy = 0; fy < frame.height; fy += 3) {
      for (let fx = 0; fx < frame.width; fx += 3) {
        const sx = Math.floor(x + (fx + 0.5) * width / frame.width);
        const sy = Math.floor(y + (fy + 0.5) * height / frame.height);
        const s = (sy * screen.width + sx) * 4, f = (fy * frame.width + fx) * 4;
        const close = [0, 1, 2].every((c) => Math.abs(have[s + c] - want[f + c]) <= 24);
        matching += close;
        ++sampled;
      }
    }
    return matching / sampled;
  });
}

// The canvas set to `width` x `height` device pixels against what the window showed (a PNG):
// the largest 4:3 area, centred, must be the window's picture within `tolerance` in every
// component, and the rest black. The pixels that are not, or a message.
async function canvasDiffersFromWindow(page, png, width, height, tolerance) {
  await page.addStyleTag({content: `#screen-box { flex: none !important; width: ${width}px; height: ${height}px; }`});
  await page.waitForFunction((w, h) => {
    const screen = document.getElementById('screen');
    return screen.width === w && screen.height === h;
  }, {}, width, height);
  return page.evaluate(async (base64, tolerance) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + base64;
    await image.decode();
    const picture = document.createElement('canvas');
    picture.width = image.width;
    picture.height = image.height;
    picture.getContext('2d').drawImage(image, 0, 0);
    const want = picture.getContext('2d').getImageData(0, 0, image.width, image.height).data;
    const screen = document.getElementById('screen');
    const have = screen.getContext('2d').getImageData(0, 0, screen.width, screen.height).data;
    const left = Math.floor((screen.width - image.width) / 2), top = Math.floor((screen.height - image.height) / 2);
    if (left < 0 || top < 0) return `canvas ${screen.width}x${screen.height}, picture ${image.width}x${image.height}`;
    let differing = 0;
    for (let y = 0; y < screen.height; ++y) {
      for (let x = 0; x < screen.width; ++x) {
        const s = (y * screen.width + x) * 4;
        const inside = x >= left && x < left + image.width && y >= top && y < top + image.height;
        const w = inside ? ((y - top) * image.width + (x - left)) * 4 : -1;
        if ([0, 1, 2].some((c) => Math.abs(have[s + c] - (inside ? want[w + c] : 0)) > tolerance)) ++differing;
      }
    }
    return differing;
  }, png.toString('base64'), tolerance);
}

// Where the tests leave the page's screenshots, for people to look at.
function shotFile(name) {
  const folder = path.join(site, '..', 'test-shots');
  fs.mkdirSync(folder, {recursive: true});
  return path.join(folder, name);
}

module.exports.windowShots = windowShots;
module.exports.visibleMatchesFrame = visibleMatchesFrame;
module.exports.canvasDiffersFromWindow = canvasDiffersFromWindow;
module.exports.shotFile = shotFile;
