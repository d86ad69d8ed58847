// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's measures (make web-bench, part of make bench), the site served on
// loopback as a static host serves it (scripts/serve-site.js, the precompressed files):
// - the site's size, as sent (brotli where a file has a .br sibling) to a player of the
//   first language, another language's data apart, and in all;
// - cold loads to the intro's first painted frame, median of 7, in Chromium and Firefox;
// - the page's main-thread tasks after the first frame, unthrottled (the intro, the menu), and
//   in a reload that plays a game back;
// - Lighthouse (bench/web/package-lock.json pins it), mobile and desktop, medians of 5;
// - axe-core at desktop and phone sizes in the states the browser tests visit;
// - the tab's CPU while the menu waits for a key, and while the search line's cursor blinks:
//   the page's content process (Firefox) or renderer (Chromium), from /proc; and the same
//   for a page of one picture, what the browser spends on any open tab.
// usage: NODE_PATH=build-web/bench-node/node_modules TOLVIO2_SITE=build-web/site \
//        TOLVIO2_NATIVE=build node bench/web_site.js [browsers] [lighthouse]   (both by default)
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const {execFileSync, spawn} = require('node:child_process');
const {serveSite, launchBrowser, runUrl, runEnd, axeViolations, temporaryFolder, newGame, settled, told} =
    require('../tests/web/support');

const site = process.env.TOLVIO2_SITE;
const loads = 7;
const lighthouseRuns = 5;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// What a player of the page's first language is sent; another language's data
// (tolvio2-LANG.*, LANG/) only comes when the page plays in it, and is counted apart.
function siteSize() {
  let whole = 0, sent = 0, otherLanguages = 0;
  const files = [];
  const names = fs.readdirSync(site, {recursive: true}).filter((n) => !/\.(br|gz)$/.test(n) &&
                                                                   fs.statSync(path.join(site, n)).isFile());
  for (const name of names.sort()) {
    const size = fs.statSync(path.join(site, name)).size;
    const br = path.join(site, name + '.br');
    const wire = fs.existsSync(br) ? fs.statSync(br).size : size;
    whole += size;
    if (/^tolvio2-[a-z][a-z]\./.test(name) || name.includes(path.sep)) otherLanguages += wire;
    else sent += wire;
    files.push(`${name} ${size} B, ${wire} B sent`);
  }
  return {whole, sent, otherLanguages, files};
}

// Notes when the page first shows a 320x200 frame (the intro is the first picture in mode
// 13h), and when the browser next paints.
function watchIntro() {
  let page;
  Object.defineProperty(window, 'Tolvio2Page', {
    configurable: true,
    get() { return page; },
    set(value) {
      const show = value.show;
      value.show = (rgba, width, height) => {
        show(rgba, width, height);
        if (width === 320 && !window.introShown) {
          window.introShown = performance.now();
          performance.mark('intro-shown');  // for a trace
          requestAnimationFrame(() => requestAnimationFrame(() => { window.introPainted = performance.now(); }));
        }
      };
      page = value;
    },
  });
}

// A cold load (a browser context of its own: nothing cached, no service worker yet).
async function loadToIntro(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(watchIntro);
  await page.goto(url);
  await page.waitForFunction(() => window.introPainted, {timeout: 30000});
  const painted = await page.evaluate(() => window.introPainted);
  await context.close();
  return painted;
}

// The tasks of the page's main thread in a Chromium trace (the thread its document was
// last parsed on), from the event named `from` on if there is one: their lengths in ms.
function pageTasks(events, url, from) {
  const parse = events.filter((e) => e.name === 'ParseHTML' && String(e.args?.beginData?.url).startsWith(url)).pop();
  const tasks = events.filter((e) => e.pid === parse.pid && e.tid === parse.tid && e.ph === 'X' &&
                                     (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask'));
  const start = from ? events.find((e) => e.name === from).ts : 0;
  // The task the event came in counts too.
  return tasks.filter((t) => t.ts + t.dur >= start).map((t) => t.dur / 1000);
}

function tasksLine(tasks) {
  return `${tasks.length} tasks, the longest ${Math.max(...tasks).toFixed(1)} ms, ${tasks.filter((d) => d > 50).length} over 50 ms`;
}

// The load and `seconds` of play, from the intro's first frame on.
async function tasksAfterFirstFrame(browser, url, seconds) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(watchIntro);
  await page.tracing.start({categories: ['devtools.timeline', 'toplevel', 'blink.user_timing']});
  await page.goto(url);
  await page.waitForFunction(() => window.introShown, {timeout: 30000});
  await new Promise((r) => setTimeout(r, seconds * 1000));
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  await page.close();
  return pageTasks(events, url, 'intro-shown');
}

// A reload that goes on with a game (new, woken up, gone to the shop): the game played back,
// then the few seconds after.
async function tasksOfResuming(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await newGame(page, url);
  await page.keyboard.press('2');
  await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the wake-up
  await page.keyboard.press('Escape');
  await told(page, '1 K-lähikauppa');
  await page.keyboard.press('1');
  await settled(page);
  await page.tracing.start({categories: ['devtools.timeline', 'toplevel']});
  await page.reload();
  await told(page, '[Jatketaan edellistä peliä]');
  await new Promise((r) => setTimeout(r, 3000));
  const events = JSON.parse(Buffer.from(await page.tracing.stop()).toString()).traceEvents;
  await context.close();
  return pageTasks(events, url);
}

// Lighthouse's command, a child of its own: this process serves the site meanwhile.
async function lighthouse(url, preset) {
  const flags = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const binary = require.resolve('lighthouse/cli/index.js');
  // The report goes to a file: Chrome's crash handler outlives the run and would hold a pipe open.
  const folder = temporaryFolder('lighthouse');
  const file = path.join(folder, 'report.json');
  let report;
  try {
    const run = spawn(process.execPath, [binary, url, '--output=json', `--output-path=${file}`, '--quiet',
                                         '--no-enable-error-reporting', `--chrome-flags=${flags.join(' ')}`,
                                         ...(preset === 'desktop' ? ['--preset=desktop'] : [])],
                      {env: {...process.env, CHROME_PATH: '/usr/bin/chromium'}, stdio: 'ignore'});
    const status = await new Promise((resolve) => run.on('exit', resolve));
    if (status !== 0) throw new Error(`lighthouse ended with status ${status}`);
    report = JSON.parse(fs.readFileSync(file, 'utf8'));
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
  if (report.runtimeError) throw new Error(`lighthouse: ${report.runtimeError.message}`);
  const scores = Object.fromEntries(Object.entries(report.categories).map(([id, c]) => [id, c.score]));
  return {...scores, tbt: report.audits['total-blocking-time'].numericValue,
          lcp: report.audits['largest-contentful-paint'].numericValue, version: report.lighthouseVersion};
}

// The states the browser tests visit, at a desktop's and a phone's size: what axe finds.
async function axeEverywhere(browser, url) {
  const states = [
    ['the intro', {keys: '{sleep 600}'}, () => Tolvio2Page.frame.width === 320],
    ['the main menu', {keys: '{esc}', clock: 'virtual'}, null],
    ['the search line', {keys: '{esc}12{esc}19{enter}3{sleep 600}'}, () => Tolvio2Page.lineWanted],
    ['the end', {keys: '4', clock: 'virtual'}, null],
  ];
  const found = [];
  for (const [width, height, ratio] of [[1280, 800, 1], [390, 844, 3]]) {
    for (const [what, run, ready] of states) {
      const page = await browser.newPage();
      await page.setViewport({width, height, deviceScaleFactor: ratio, isMobile: width < 640, hasTouch: width < 640});
      await page.goto(runUrl(url, run));
      if (ready) await page.waitForFunction(ready, {timeout: 60000});
      else await runEnd(page);
      for (const v of await axeViolations(page)) found.push(`${width}x${height}, ${what}: ${v}`);
      await page.close();
    }
  }
  return found;
}

// CPU seconds of a process and of its threads' children, from /proc (utime + stime).
const tick = Number(execFileSync('getconf', ['CLK_TCK']).toString());
function cpuSeconds(pid) {
  const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / tick;
}
function processTree(pid, out = []) {
  out.push(pid);
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    let children = '';
    try {
      children = fs.readFileSync(`/proc/${pid}/task/${task}/children`, 'utf8');
    } catch (e) {
      continue;
    }
    for (const child of children.trim().split(/\s+/).filter(Boolean)) processTree(Number(child), out);
  }
  return out;
}

// The page's own process: the one whose CPU time grows while the page spins.
async function pageProcess(browser, page) {
  const pids = processTree(browser.process().pid);
  const before = new Map(pids.map((p) => [p, cpuSeconds(p)]));
  await page.evaluate(() => { for (const end = performance.now() + 500; performance.now() < end;); });
  return pids.map((p) => [p, cpuSeconds(p) - before.get(p)]).sort((a, b) => b[1] - a[1])[0][0];
}

// The page's process's CPU over 40 s of a wait (a tick of /proc is 0.025 % of it), `settle` ms
// after the page is `ready`.
async function idleCpu(browser, url, keys, ready, settle) {
  const page = await browser.newPage();
  await page.goto(keys === undefined ? url : runUrl(url, {keys}));
  await page.waitForFunction(ready, {timeout: 60000});
  const pid = await pageProcess(browser, page);
  await new Promise((r) => setTimeout(r, settle));
  const before = cpuSeconds(pid), start = process.hrtime.bigint();
  await new Promise((r) => setTimeout(r, 40000));
  const used = cpuSeconds(pid) - before, wall = Number(process.hrtime.bigint() - start) / 1e9;
  await page.close();
  return `${(100 * used / wall).toFixed(3)} % of a core (${used.toFixed(2)} s of CPU in ${wall.toFixed(1)} s)`;
}

const parts = process.argv.length > 2 ? process.argv.slice(2) : ['browsers', 'lighthouse'];

(async () => {
  const size = siteSize();
  console.log(`site: ${size.whole} B in all, ${size.sent} B sent (brotli where there is a .br), ` +
              `${size.otherLanguages} B more for another language`);
  for (const f of size.files) console.log(`  ${f}`);
  const server = await serveSite();
  try {
    for (const engine of parts.includes('browsers') ? ['chromium', 'firefox'] : []) {
      // One content process in Firefox, so that /proc tells the page's CPU apart.
      const browser = await launchBrowser(engine, {firefoxPrefs: {'dom.ipc.processCount': 1, 'dom.ipc.processPrelaunch.enabled': false}});
      try {
        const painted = [];
        for (let i = 0; i < loads; ++i) painted.push(await loadToIntro(browser, server.url));
        console.log(`${engine}: cold load to the intro's first painted frame: median ${median(painted).toFixed(0)} ms ` +
                    `(${loads} loads, ${Math.min(...painted).toFixed(0)}..${Math.max(...painted).toFixed(0)} ms)`);
        if (engine === 'chromium') {
          console.log('chromium: the main thread in the 12 s after the first frame (the intro, the menu): ' +
                      tasksLine(await tasksAfterFirstFrame(browser, server.url, 12)));
          console.log('chromium: the main thread in a reload that goes on with a game: ' +
                      tasksLine(await tasksOfResuming(browser, server.url)));
        }
        const axe = await axeEverywhere(browser, server.url);
        console.log(`${engine}: axe-core violations at 1280x800 and 390x844, the intro, the menu, the search line, the end: ` +
                    `${axe.length}${axe.length ? '\n  ' + axe.join('\n  ') : ''}`);
        console.log(`${engine}: the tab's CPU while the main menu waits: ` +
                    await idleCpu(browser, server.url, '{esc}{sleep 600}', () => Tolvio2Page.frame.width === 320, 9000));
        console.log(`${engine}: the same at the search line, its cursor blinking: ` +
                    await idleCpu(browser, server.url, '{esc}12{esc}19{enter}3{sleep 600}', () => Tolvio2Page.lineWanted, 1000));
        // What the browser's own work for a page comes to, for comparison: a picture alone.
        console.log(`${engine}: the same for a page of one picture (the icon): ` +
                    await idleCpu(browser, server.url + 'icon-192.png', undefined, () => true, 3000));
      } finally {
        await browser.close();
      }
    }
    for (const preset of parts.includes('lighthouse') ? ['mobile', 'desktop'] : []) {
      const runs = [];
      for (let i = 0; i < lighthouseRuns; ++i) runs.push(await lighthouse(server.url, preset));
      const m = (key) => median(runs.map((r) => r[key]));
      console.log(`lighthouse ${runs[0].version} ${preset}, median of ${lighthouseRuns}: performance ${m('performance')} ` +
                  `(${runs.map((r) => r.performance).join(' ')}), accessibility ${m('accessibility')}, ` +
                  `best practices ${m('best-practices')}, SEO ${m('seo')}, total blocking time ${m('tbt').toFixed(0)} ms ` +
                  `(${runs.map((r) => r.tbt.toFixed(0)).join(' ')}), largest contentful paint ${m('lcp').toFixed(0)} ms`);
    }
  } finally {
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
