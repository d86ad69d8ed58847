// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browser build's measures (make bench, when build-web/site is there): the site's size,
// the time from page load to the intro's first frame in headless Chromium on loopback, and
// the tab's CPU while the main menu waits for a key (the DevTools protocol's TaskDuration),
// and while the web search's line waits, its cursor blinking.
// usage: NODE_PATH=build-web/node/node_modules TOLVIO2_SITE=build-web/site \
//        TOLVIO2_NATIVE=build node bench/web_site.js
'use strict';

const fs = require('node:fs');
const path = require('node:path');
const zlib = require('node:zlib');
const {serveSite, launchBrowser, runUrl} = require('../tests/web/support');

const site = process.env.TOLVIO2_SITE;
const loads = 7;

function siteSize() {
  let whole = 0, gzip = 0, brotli = 0;
  const files = [];
  for (const name of fs.readdirSync(site).sort()) {
    const bytes = fs.readFileSync(path.join(site, name));
    const g = zlib.gzipSync(bytes, {level: 9}).length;
    const b = zlib.brotliCompressSync(bytes).length;
    whole += bytes.length;
    gzip += g;
    brotli += b;
    files.push(`${name} ${bytes.length} B (gzip ${g} B)`);
  }
  return {whole, gzip, brotli, files};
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
          requestAnimationFrame(() => requestAnimationFrame(() => { window.introPainted = performance.now(); }));
        }
      };
      page = value;
    },
  });
}

async function loadToIntro(browser, url) {
  const context = await browser.createBrowserContext();  // nothing cached from the last load
  const page = await context.newPage();
  await page.evaluateOnNewDocument(watchIntro);
  await page.goto(url);
  await page.waitForFunction(() => window.introPainted, {timeout: 30000});
  const times = await page.evaluate(() => [window.introShown, window.introPainted]);
  await context.close();
  return times;
}

// The tab's CPU over 10 s of a wait, `settle` ms after loading the page with `keys`.
async function idleCpu(browser, url, keys, settle, ready = () => true) {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Performance.enable', {timeDomain: 'timeTicks'});
  await page.goto(runUrl(url, {keys}));
  await page.waitForFunction(ready, {timeout: 60000});
  await new Promise((r) => setTimeout(r, settle));
  const metric = async () => {
    const {metrics} = await session.send('Performance.getMetrics');
    const get = (name) => metrics.find((m) => m.name === name).value;
    return {task: get('TaskDuration'), script: get('ScriptDuration'), at: get('Timestamp')};
  };
  const before = await metric();
  await new Promise((r) => setTimeout(r, 10000));
  const after = await metric();
  await page.close();
  const seconds = after.at - before.at;
  return {
    seconds,
    task: 100 * (after.task - before.task) / seconds,
    script: 100 * (after.script - before.script) / seconds,
  };
}

function cpuLine(what, idle) {
  return `tab's CPU ${what}: ${idle.task.toFixed(3)} % of a core in tasks, ${idle.script.toFixed(3)} % in script, ` +
         `over ${idle.seconds.toFixed(1)} s`;
}

(async () => {
  const size = siteSize();
  console.log(`site: ${size.whole} B in all, ${size.gzip} B gzip-compressed, ${size.brotli} B brotli`);
  for (const f of size.files) console.log(`  ${f}`);
  const server = await serveSite();
  const browser = await launchBrowser();
  try {
    const shown = [], painted = [];
    for (let i = 0; i < loads; ++i) {
      const [s, p] = await loadToIntro(browser, server.url);
      shown.push(s);
      painted.push(p);
    }
    const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
    console.log(`page load to the intro's first frame: median ${median(shown).toFixed(0)} ms shown, ` +
                `${median(painted).toFixed(0)} ms painted (${loads} cold loads, ` +
                `${Math.min(...painted).toFixed(0)}..${Math.max(...painted).toFixed(0)} ms)`);
    // Esc cuts the intro short; the menu then waits for a key that never comes. After the
    // fade, the picture and the jingle's few seconds, the menu is quiet.
    console.log(cpuLine('at the main menu', await idleCpu(browser, server.url, '{esc}{sleep 600}', 8000)));
    // The web search's line: the text cursor blinks, a frame every 114 ms.
    console.log(cpuLine('at the web search, its cursor blinking',
                        await idleCpu(browser, server.url, '{esc}12{esc}19{enter}3{sleep 600}', 1000,
                                      () => Tolvio2Page.lineWanted)));
  } finally {
    await browser.close();
    await server.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
