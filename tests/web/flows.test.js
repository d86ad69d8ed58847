// Whole runs in the browser on the virtual clock: the page plays the keys as --keys does,
// and its transcript is the native headless program's, byte for byte.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {serveSite, launchBrowser, runUrl, runEnd, runNative} = require('./support');

// The keys of the native flow tests (tests/town/web_flow_test.cpp, the beer first;
// tests/dream/episode_test.cpp, the whole way to the saved world).
const runs = [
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
    marks: ['command play gmethru.anm', "Pääsit juuri Tolvio 2:n 'Uni Horros' -osuuden läpi."],
  },
  {what: 'keys used up at the menu', keys: '{esc}', status: 3, marks: ['picture menu.kuv']},
];

test('whole runs on the virtual clock give the native transcripts', async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  await Promise.all(runs.map(async (run) => {
    const page = await browser.newPage();
    await page.goto(runUrl(server.url, {keys: run.keys, clock: 'virtual', time: '12:00:00'}));
    const web = await runEnd(page);
    await page.close();
    const want = runNative(run.keys, '12:00:00');
    assert.strictEqual(web.status, run.status ?? 0, run.what);
    assert.strictEqual(want.status, run.status ?? 0, run.what);
    for (const mark of run.marks) assert.ok(web.transcript.includes(mark), `${run.what}: ${mark}`);
    assert.strictEqual(web.transcript, want.transcript, run.what);
  }));
});

test('bad keys end the run with status 2 and an empty transcript', async (t) => {
  const server = await serveSite();
  const browser = await launchBrowser();
  t.after(async () => {
    await browser.close();
    await server.close();
  });
  const page = await browser.newPage();
  await page.goto(runUrl(server.url, {keys: '{nosuchkey}', clock: 'virtual'}));
  assert.deepStrictEqual(await runEnd(page), {status: 2, transcript: ''});
});
