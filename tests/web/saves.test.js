// Saving, restoring and undoing in the browser: F5, F9 and F4 on the keyboard and on the
// page's buttons, through the native program's session and runs; the saves and the current
// game in the browser's storage, so a reload goes on with the game; a storage that refuses
// a write; and test runs that leave the player's storage alone.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {serveSite, launchBrowser, runUrl, runEnd, runNative, runPlain, liveLines, typedInput, lastScreen, settled,
       frameImage, shotFile} = require('./support');

// Runs that restart the game on the virtual clock: the keys, the keys whose last screen the
// run must end on, and the confirmations it gives. The front-end keys come where the game
// reads a choice (a scripted key may come in an animation too, where the plain front end
// would not type it).
const restarts = [
  {what: 'F5, a choice, F9: the saved screen', keys: '{esc}1{f5}1{f9}', reached: '{esc}1',
   told: ['Tallennettu (1)', 'Palautettu (1)']},
  {what: 'a choice, F4: the screen before it', keys: '{esc}11{f4}', reached: '{esc}1', told: ['Peruttu']},
  {what: 'the second F4 goes one choice further back', keys: '{esc}11{f4}{f4}', reached: '{esc}', told: ['Peruttu']},
  {what: 'F9 with nothing saved', keys: '{esc}1{f9}', reached: '{esc}1', told: ['Ei tallennusta palautettavaksi']},
];

test('restores and undos on the virtual clock are the native program\'s, their confirmations only the page\'s',
     async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  await Promise.all(restarts.map(async (run) => {
    const page = await browser.newPage();
    await page.goto(runUrl(server.url, {keys: run.keys, clock: 'virtual', time: '12:00:00'}));
    const web = await runEnd(page);
    const said = await liveLines(page);
    await page.close();
    assert.strictEqual(web.status, 3, run.what);
    assert.strictEqual(web.transcript, runNative(run.keys, '12:00:00').transcript, run.what);
    assert.deepStrictEqual(lastScreen(web.transcript), lastScreen(runNative(run.reached, '12:00:00').transcript), run.what);
    // Told in the live region as the plain front end tells it (the screen reached, not the
    // game played back to it), and never part of the game's screen.
    const plain = runPlain(typedInput(run.keys), '12:00:00');
    assert.deepStrictEqual(said, plain.lines, run.what);
    for (const line of run.told) {
      assert.ok(said.includes(`[${line}]`), `${run.what}: ${line}`);
      assert.ok(!web.transcript.includes(line), `${run.what}: ${line}`);
    }
  }));
});

// ---- the page as a player has it: the real clock, the browser's storage, the keys typed

// The page's storage: every item of the game, by name.
async function kept(page) {
  return page.evaluate(() => Object.fromEntries(
      Object.keys(localStorage).filter((k) => k.startsWith('tolvio2/')).sort().map((k) => [k, localStorage.getItem(k)])));
}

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
  await told(page, '4 = Lopeta');
  await page.keyboard.press('1');
  await told(page, '2 = Herätään');
  await settled(page);
}

// A choice, and the screen it leads to once the game waits again.
async function choose(page, key) {
  await page.keyboard.press(key);
  await settled(page);
  return frameImage(page);
}

test('a player saves, restores and undoes with the keys and with the buttons', {concurrency: true}, async (t) => {
  const ways = {
    keyboard: (page, key) => page.keyboard.press(key),
    buttons: (page, key) => page.click(`#saves button[data-key="${key}"]`),
  };
  await Promise.all(Object.entries(ways).map(([way, press]) =>
    t.test(way, async () => {
      const server = await serveSite();  // an origin, and so a storage, of its own
      const browser = await launchBrowser();
      try {
        const page = await browser.newPage();
        await newGame(page, server.url);
        const menu = await frameImage(page);
        await press(page, 'F5');
        await told(page, '[Tallennettu (1)]');
        assert.strictEqual(await noticeShown(page), 'Tallennettu (1)');
        await page.screenshot({path: shotFile(`saves-${way}-saved.png`)});
        assert.strictEqual(await frameImage(page), menu, 'the confirmation is over the game, not in it');
        assert.deepStrictEqual(Object.keys(await kept(page)), ['tolvio2/current.journal', 'tolvio2/save-0001.journal']);

        const dream = await choose(page, '1');
        assert.notStrictEqual(dream, menu);
        await press(page, 'F9');
        await told(page, '[Palautettu (1)]');
        await settled(page);
        assert.strictEqual(await frameImage(page), menu, 'restored');

        assert.strictEqual(await choose(page, '1'), dream);
        await press(page, 'F4');
        await told(page, '[Peruttu]');
        await settled(page);
        assert.strictEqual(await frameImage(page), menu, 'undone');
        assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen', 'the keys stay the game\'s');
      } finally {
        await browser.close();
        await server.close();
      }
    })));
});

test('the browser keeps the game: a reload goes on with it, ten saves, a refused write loses none', async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const page = await browser.newPage();
  await newGame(page, server.url);
  await page.keyboard.press('F5');
  await told(page, '[Tallennettu (1)]');
  const dream = await choose(page, '1');

  // A reload plays the game back to where it stood, and says so.
  await page.reload();
  await told(page, '[Jatketaan edellistä peliä]');
  await settled(page);
  assert.strictEqual(await frameImage(page), dream, 'the screen before the reload');
  await page.screenshot({path: shotFile('saves-reloaded.png')});

  // Another tab of the game plays a game of its own, and leaves this one's alone.
  const current = (await kept(page))['tolvio2/current.journal'];
  const otherTab = await browser.newPage();
  await otherTab.goto(server.url);
  await otherTab.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the intro
  await otherTab.keyboard.press('Escape');
  await told(otherTab, '4 = Lopeta');
  assert.ok(!(await liveLines(otherTab)).some((l) => l.startsWith('[Jatketaan')));
  await otherTab.close();
  assert.strictEqual((await kept(page))['tolvio2/current.journal'], current);

  // The ten newest saves are kept.
  for (let n = 2; n <= 12; ++n) {
    await page.keyboard.press('F5');
    await told(page, `[Tallennettu (${n})]`);
  }
  const saves = (items) => Object.keys(items).filter((k) => k.includes('/save-'));
  const ten = await kept(page);
  assert.deepStrictEqual(saves(ten), Array.from({length: 10}, (_, i) => `tolvio2/save-${String(i + 3).padStart(4, '0')}.journal`));

  // A storage that refuses to write (full): the save fails and says so, and nothing kept
  // is lost or changed; F9 still restores the newest save there is.
  await page.evaluate(() => {
    window.realSetItem_ = Storage.prototype.setItem;
    Storage.prototype.setItem = function() { throw new DOMException('full', 'QuotaExceededError'); };
  });
  assert.notStrictEqual(await choose(page, 'Enter'), dream);
  await page.keyboard.press('F5');
  await told(page, '[Tallennus ei onnistunut]');
  assert.strictEqual(await noticeShown(page), 'Tallennus ei onnistunut');
  await page.screenshot({path: shotFile('saves-refused.png')});
  assert.deepStrictEqual(await kept(page), ten);
  await page.keyboard.press('F9');
  await told(page, '[Palautettu (12)]');
  await settled(page);
  assert.strictEqual(await frameImage(page), dream);
  assert.deepStrictEqual(await kept(page), ten);
  await page.evaluate(() => { Storage.prototype.setItem = window.realSetItem_; });

  // A test run saves in memory only: it finds no save, and the player's are as they were.
  const testRun = await browser.newPage();
  await testRun.goto(runUrl(server.url, {keys: '{esc}1{f9}{f5}', clock: 'virtual'}));
  assert.strictEqual((await runEnd(testRun)).status, 3);
  const testSaid = await liveLines(testRun);
  assert.ok(testSaid.includes('[Ei tallennusta palautettavaksi]') && testSaid.includes('[Tallennettu (1)]'));
  await testRun.close();
  assert.deepStrictEqual(await kept(page), ten);
});

test('a game that ended by itself leaves nothing to resume, and "Pelaa uudelleen" plays a new one', async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const page = await browser.newPage();
  const quit = async () => {
    await newGame(page, server.url);
    await page.keyboard.press('3');  // quit: the game over animation, cut short
    await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});
    await page.keyboard.press('Escape');
    assert.strictEqual((await runEnd(page, 60000)).status, 0);
  };
  const newGameStarted = async () => {
    await page.waitForFunction(() => Tolvio2Page.frame.width === 320, {timeout: 60000});  // the intro
    const said = await liveLines(page);
    assert.ok(said[0].startsWith('Animaatio:') && !said.some((l) => l.startsWith('[Jatketaan')), said.join('\n'));
  };

  await quit();
  const journal = (await kept(page))['tolvio2/current.journal'];
  const lines = journal.split('\n').filter(Boolean);
  assert.match(lines[lines.length - 1], /^end 0 /);
  await page.reload();
  await newGameStarted();

  // A game that did not end by itself (a run-time error, say) would be resumed by a reload:
  // the button starts a new one all the same.
  await quit();
  await page.evaluate((cut) => localStorage.setItem('tolvio2/current.journal', cut), lines.slice(0, -1).join('\n') + '\n');
  await page.click('#status button');
  await newGameStarted();
});
