// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the page shows: the menu picture and a text screen, pixel for pixel the native
// program's (its --screenshots picture, the window's frame), then scaled onto the canvas as
// the window scales them (the largest 4:3 area, whole pixels, then one smooth step).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {openSite, openPage, serveSite, launchBrowser, runUrl, runEnd, runNative, framePixelsDiffering, startXvfb,
       windowShots, visibleMatchesFrame, canvasDiffersFromWindow, shotFile} = require('./support');

test('the menu picture and the sub-menu are the native pictures, scaled onto the canvas', async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  const xvfb = await startXvfb();
  t.after(async () => {
    await browser.close();
    await server.close();
    if (xvfb) xvfb.stop();
  });
  const page = await browser.newPage();
  await page.setViewport({width: 1280, height: 1100});

  // The keys run out at the menu picture: the canvas keeps it.
  await page.goto(runUrl(server.url, {keys: '{esc}', clock: 'virtual'}));
  assert.strictEqual((await runEnd(page)).status, 3);
  const menu = runNative('{esc}').shots['003-menu.png'];
  assert.ok(menu, 'the native run took the menu picture');
  // The records scale the DAC's 6 bits down (58 is 234), the window and the page round (235).
  assert.strictEqual(await framePixelsDiffering(page, menu, 1), 0);
  const windowPictures = xvfb ? await windowShots(xvfb.display, '{esc}1', 2) : null;
  if (windowPictures) assert.strictEqual(await framePixelsDiffering(page, windowPictures[0].frame), 0);
  assert.ok(await visibleMatchesFrame(page) > 0.95);
  await page.screenshot({path: shotFile('menu-picture.png')});
  // Scaled as the window scales it: the browser's smoothing and SDL's differ by a shade.
  if (windowPictures) assert.strictEqual(await canvasDiffersFromWindow(page, windowPictures[0].window, 704, 480, 3), 0);

  // The sub-menu, a text screen: the window's own frame of it.
  await page.goto(runUrl(server.url, {keys: '{esc}1', clock: 'virtual'}));
  assert.strictEqual((await runEnd(page)).status, 3);
  const frameSize = await page.evaluate(() => [Tolvio2Page.frame.width, Tolvio2Page.frame.height]);
  assert.deepStrictEqual(frameSize, [640, 400]);
  assert.ok(await visibleMatchesFrame(page) > 0.9);
  await page.screenshot({path: shotFile('sub-menu.png')});
  if (windowPictures) {
    assert.strictEqual(await framePixelsDiffering(page, windowPictures[1].frame), 0);
    assert.strictEqual(await canvasDiffersFromWindow(page, windowPictures[1].window, 640, 520, 3), 0);
  } else {
    t.diagnostic('Xvfb is not installed: the screens are not compared with the window (scripts/deps installs it)');
  }
});

// Every frame the page is handed: its width and how bright it is.
function recordFrames() {
  let page;
  window.frames_ = [];
  Object.defineProperty(window, 'Tolvio2Page', {
    configurable: true,
    get() { return page; },
    set(value) {
      const show = value.show;
      value.show = (rgba, width, height) => {
        let sum = 0;
        for (let i = 0; i < rgba.length; i += 4 * 7) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        window.frames_.push({width, height, brightness: sum});
        show(rgba, width, height);
      };
      page = value;
    },
  });
}

test('leaving the menu fades its picture on the canvas, frame by frame', async (t) => {
  const {server, browser} = await openSite(t);
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordFrames);
  // The real clock: Esc cuts the intro short, 1 leaves the menu for the new game's sub-menu.
  await page.goto(runUrl(server.url, {keys: '{esc}1'}));
  // The second stretch of frames in mode 13h (the intro's is the first): the menu picture
  // and its fade, once the sub-menu's text mode has ended it.
  const stretch = await page.waitForFunction(() => {
    const stretches = [];
    let open = null;
    for (const f of window.frames_) {
      if (f.width === 320) {
        if (!open) stretches.push(open = []);
        open.push(f.brightness);
      } else {
        open = null;
      }
    }
    return stretches.length >= 2 && (stretches.length > 2 || !open) ? stretches[1] : null;
  }, {timeout: 60000, polling: 100}).then((handle) => handle.jsonValue());
  // The picture may come in a frame or two as its palette is loaded: the fade begins at the
  // brightest.
  const run = stretch.slice(stretch.indexOf(Math.max(...stretch)));
  await page.close();
  // 63 steps in about 0.8 s, at most 70 frames a second: many frames, each a little darker.
  // Components at 0 flicker to 1 and back, and entries 190 to 255 keep their colours.
  assert.ok(run.length >= 20, `${run.length} frames of the fade: ${run}`);
  for (let i = 1; i < run.length; ++i) assert.ok(run[i] <= run[i - 1] * 1.05, `frame ${i} of the fade is brighter`);
  assert.ok(run[run.length - 1] < run[0] / 2, `from ${run[0]} to ${run[run.length - 1]}`);
});

// A window moved to a screen of another density changes the pixel ratio and no size on the
// page: the canvas follows it all the same, and the picture is drawn again at the new size.
// In Firefox only: Chromium's DevTools emulation changes the ratio without the events a real
// change of screen brings (no media query change, no resize observation), which WebDriver
// BiDi's does bring.
test("firefox: the canvas follows the display's pixel ratio", async (t) => {
  const {server, browser} = await openSite(t, 'firefox');
  const page = await openPage(t, browser);
  const inDevicePixels = (ratio) => page.waitForFunction((ratio) => {
    const screen = document.getElementById('screen');
    return devicePixelRatio === ratio && screen.width === Math.round(screen.getBoundingClientRect().width * ratio) &&
           screen.height === Math.round(screen.getBoundingClientRect().height * ratio);
  }, {timeout: 10000}, ratio);
  await page.setViewport({width: 800, height: 600, deviceScaleFactor: 1});
  await page.goto(runUrl(server.url, {keys: '{esc}', clock: 'virtual'}));
  await runEnd(page);  // the menu picture stays
  await inDevicePixels(1);
  for (const ratio of [2, 1.5]) {
    await page.setViewport({width: 800, height: 600, deviceScaleFactor: ratio});
    await inDevicePixels(ratio);
    assert.ok(await visibleMatchesFrame(page) > 0.95, `drawn again at ${ratio}`);
  }
});
