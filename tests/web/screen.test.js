// What the page shows: the menu picture and a text screen, pixel for pixel the native
// program's (its --screenshots picture, the window's frame), then scaled onto the canvas.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {serveSite, launchBrowser, runUrl, runEnd, runNative, framePixelsDiffering, startXvfb, windowShots,
       visibleMatchesFrame, shotFile} = require('./support');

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
  // Room for a whole multiple of 640x480 above the key row.
  await page.setViewport({width: 1280, height: 1100});

  // The keys run out at the menu picture: the canvas keeps it.
  await page.goto(runUrl(server.url, {keys: '{esc}', clock: 'virtual'}));
  assert.strictEqual((await runEnd(page)).status, 3);
  const menu = runNative('{esc}').shots['003-menu.png'];
  assert.ok(menu, 'the native run took the menu picture');
  // The records scale the DAC's 6 bits down (58 is 234), the window and the page round (235).
  assert.strictEqual(await framePixelsDiffering(page, menu, 1), 0);
  const windowPictures = xvfb ? await windowShots(xvfb.display, '{esc}1', 2) : null;
  if (windowPictures) assert.strictEqual(await framePixelsDiffering(page, windowPictures[0]), 0);
  assert.ok(await visibleMatchesFrame(page) > 0.95);
  await page.screenshot({path: shotFile('menu-picture.png')});

  // The sub-menu, a text screen: the window's own frame of it.
  await page.goto(runUrl(server.url, {keys: '{esc}1', clock: 'virtual'}));
  assert.strictEqual((await runEnd(page)).status, 3);
  const frameSize = await page.evaluate(() => [Tolvio2Page.frame.width, Tolvio2Page.frame.height]);
  assert.deepStrictEqual(frameSize, [640, 400]);
  if (windowPictures) {
    assert.strictEqual(await framePixelsDiffering(page, windowPictures[1]), 0);
  } else {
    t.diagnostic('Xvfb is not installed: the text screen is not compared with the window (scripts/deps installs it)');
  }
  assert.ok(await visibleMatchesFrame(page) > 0.9);
  await page.screenshot({path: shotFile('sub-menu.png')});
});
