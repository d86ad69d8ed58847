// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Installed and offline, in both engines: after a first visit the service worker has the site,
// so with the server gone the page reloads and the game goes on to the town square; a new
// version of the site replaces the old one at the next visit and leaves the saves as they
// were. Chromium finds the page installable (its manifest, its icons).
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const {engines, serveSite, launchBrowser, openPage, temporaryFolder, newGame, told, kept, shotFile} =
    require('./support');

// The site as a folder of its own, to change into its next version.
function copyOfSite() {
  const folder = temporaryFolder('site');
  fs.cpSync(process.env.TOLVIO2_SITE, folder, {recursive: true});
  return folder;
}

// The next version of the site: another page and so another worker.
function nextVersion(folder) {
  const page = path.join(folder, 'index.html');
  fs.writeFileSync(page, fs.readFileSync(page, 'utf8').replace('<title>Tolvio 2</title>', '<title>Tolvio 2, next</title>'));
  const worker = path.join(folder, 'service-worker.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-next'"));
  for (const sibling of ['index.html.br', 'index.html.gz', 'service-worker.js.br', 'service-worker.js.gz']) {
    fs.rmSync(path.join(folder, sibling), {force: true});
  }
}

// The site's caches in the page's origin.
function caches(page) {
  return page.evaluate(() => window.caches.keys());
}

for (const engine of engines) {
  test(`${engine}: offline after the first visit, and a new version at the next`, async (t) => {
    const folder = copyOfSite();
    let server = await serveSite(folder);
    const browser = await launchBrowser(engine);
    t.after(async () => {
      await browser.close();
      await server.close();
      fs.rmSync(folder, {recursive: true, force: true});
    });
    const page = await openPage(t, browser);
    if (engine === 'chromium') await page.setViewport({width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true});
    await newGame(page, server.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, {timeout: 30000});
    await page.keyboard.press('F5');
    await told(page, '[Tallennettu (1)]');
    if (engine === 'chromium') {
      const session = await page.createCDPSession();
      const {installabilityErrors} = await session.send('Page.getInstallabilityErrors');
      assert.deepStrictEqual(installabilityErrors, []);
      await session.detach();
    }

    // No server: the page comes from the worker, goes on with the game, to the town square.
    const {port} = server;
    await server.close();
    await page.reload();
    await told(page, '[Jatketaan edellistä peliä]');
    await page.keyboard.press('2');
    await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the wake-up
    await page.keyboard.press('Escape');
    await told(page, '1 K-lähikauppa');
    if (engine === 'chromium') await page.screenshot({path: shotFile('offline-town-square.png')});
    const savesOf = async () => Object.entries(await kept(page)).filter(([name]) => name.includes('/save-'));
    const saves = await savesOf();
    assert.strictEqual(saves.length, 1);

    // The next version, on the same origin: the visit still gets the old page, the browser
    // meanwhile finds the new worker, which takes over with the new files only.
    const [before] = await caches(page);
    nextVersion(folder);
    server = await serveSite(folder, port);
    await page.reload();
    assert.strictEqual(await page.title(), 'Tolvio 2');
    await page.waitForFunction((old) => caches.keys().then((names) => names.length === 1 && names[0] !== old),
                               {timeout: 30000, polling: 100}, before);
    await page.reload();
    assert.strictEqual(await page.title(), 'Tolvio 2, next');
    await told(page, '[Jatketaan edellistä peliä]');
    assert.deepStrictEqual(await savesOf(), saves, 'the saves as they were');
  });
}
