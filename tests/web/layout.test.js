// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page's layout on phones and small windows, in both engines: the screen as large as the
// space allows, every key a finger's size, nothing off the page or over the screen, the key
// row never broken; the same with more buttons than today's, and nothing moves when the game
// ends (the keys go quiet instead). axe-core finds nothing at any of the sizes.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const {engines, openSite, runUrl, runEnd, axeViolations, shotFile, told} = require('./support');

// The sizes, and what the screen (its 4:3 area, in CSS pixels) must have there.
const sizes = [
  {what: 'a phone upright', width: 390, height: 844, ratio: 3, touch: true,
   screen: (s) => Math.abs(s.width - 390) < 0.5},  // as wide as the page
  {what: 'a phone on its side', width: 844, height: 390, ratio: 3, touch: true,
   screen: (s) => s.width >= 500 && s.height >= 375},
  {what: 'a small window (or 200 % zoom)', width: 640, height: 400, ratio: 1,
   screen: (s) => s.width * s.height >= 0.4 * 640 * 400},
  {what: 'a desktop', width: 1280, height: 800, ratio: 1, screen: (s) => s.width * s.height >= 0.6 * 1280 * 800},
];

// Where everything is: the screen's 4:3 area and every button shown, in CSS pixels.
function measure() {
  const canvas = document.getElementById('screen').getBoundingClientRect();
  const width = Math.min(canvas.width, canvas.height * 4 / 3), height = width * 3 / 4;
  const screen = {left: canvas.left + (canvas.width - width) / 2, top: canvas.top + (canvas.height - height) / 2,
                  width, height};
  screen.right = screen.left + width;
  screen.bottom = screen.top + height;
  const buttons = [...document.querySelectorAll('button')].filter((b) => b.getClientRects().length).map((b) => {
    const r = b.getBoundingClientRect();
    return {name: b.getAttribute('aria-label') || b.textContent, key: b.closest('#key-row') !== null, disabled: b.disabled,
            left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height};
  });
  const page = document.documentElement;
  return {screen, buttons, innerWidth, innerHeight, scrolls: page.scrollWidth > innerWidth || page.scrollHeight > innerHeight};
}

// What is wrong with a layout, as a list of findings.
function problems(layout, size) {
  const found = [];
  const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
  if (layout.scrolls) found.push('the page scrolls');
  if (!size.screen(layout.screen)) found.push(`the screen is ${layout.screen.width.toFixed(0)}x${layout.screen.height.toFixed(0)}`);
  layout.buttons.forEach((b, i) => {
    if (b.width < 44 || b.height < 44) found.push(`${b.name} is ${b.width.toFixed(0)}x${b.height.toFixed(0)}`);
    if (b.left < -0.5 || b.top < -0.5 || b.right > layout.innerWidth + 0.5 || b.bottom > layout.innerHeight + 0.5) {
      found.push(`${b.name} is off the page`);
    }
    if (overlap(b, layout.screen)) found.push(`${b.name} is over the screen`);
    for (const other of layout.buttons.slice(i + 1)) if (overlap(b, other)) found.push(`${b.name} is over ${other.name}`);
  });
  // The key row in rows: none of them a single key that wrapped.
  const rows = new Map();
  for (const b of layout.buttons.filter((b) => b.key)) rows.set(Math.round(b.top), (rows.get(Math.round(b.top)) || 0) + 1);
  if ([...rows.values()].some((n) => n === 1)) found.push(`the key row breaks: ${[...rows.values()]}`);
  return found;
}

// Notes the layout just before the run ends (the page's `ended`), and may add buttons to the
// page's row first, as later versions of the page will.
function watchTheEnd(extraButtons) {
  let page;
  document.addEventListener('DOMContentLoaded', () => {
    for (const name of extraButtons) {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      document.getElementById('page-row').appendChild(button);
    }
  });
  Object.defineProperty(window, 'Tolvio2Page', {
    configurable: true,
    get() { return page; },
    set(value) {
      const ended = value.ended;
      value.ended = (...args) => {
        window.beforeTheEnd_ = window.measure_();
        ended(...args);
      };
      page = value;
    },
  });
}

// What moved when the game ended (nothing should: the keys and the saves' buttons go quiet
// instead, and "Pelaa uudelleen" comes in room of its own).
function endChanges(during, end) {
  const found = [];
  const box = (b) => `${Math.round(b.left)},${Math.round(b.top)} ${Math.round(b.width)}x${Math.round(b.height)}`;
  const place = (b) => `${b.name} ${box(b)}`;
  if (box(end.screen) !== box(during.screen)) found.push(`the screen went from ${box(during.screen)} to ${box(end.screen)}`);
  const before = during.buttons.map(place), after = end.buttons.filter((b) => b.name !== 'Pelaa uudelleen').map(place);
  for (const b of before.filter((b) => !after.includes(b))) found.push(`${b} moved`);
  if (!end.buttons.some((b) => b.name === 'Pelaa uudelleen' && !b.disabled)) found.push('no "Pelaa uudelleen"');
  for (const b of end.buttons.filter((b) => (b.key || /\(F[459]\)$/.test(b.name)) && !b.disabled)) {
    found.push(`${b.name} still takes presses`);
  }
  return found;
}

for (const engine of engines) {
  test(`${engine}: the layout at phone and window sizes, with a button more too, and at the end`, async (t) => {
    const {server, browser} = await openSite(t, engine);
    const found = [];
    for (const size of sizes) {
      // The language switch the extra buttons once stood in for is on the page now.
      for (const extraButtons of [[], ['Asetukset']]) {
        const what = `${size.what}${extraButtons.length ? ' with one more button' : ''}`;
        const page = await browser.newPage();
        // WebDriver BiDi has no touch emulation: Firefox's phone is only its size.
        await page.setViewport({width: size.width, height: size.height, deviceScaleFactor: size.ratio,
                                isMobile: !!size.touch, hasTouch: !!size.touch});
        await page.evaluateOnNewDocument(`window.measure_ = ${measure}; (${watchTheEnd})(${JSON.stringify(extraButtons)});`);
        await page.goto(runUrl(server.url, {keys: '4', clock: 'virtual'}));
        assert.strictEqual((await runEnd(page)).status, 0);
        const during = await page.evaluate(() => window.beforeTheEnd_);
        const end = await page.evaluate(() => window.measure_());
        const findings = [...problems(during, size).map((p) => `playing: ${p}`),
                          ...problems(end, size).map((p) => `at the end: ${p}`), ...endChanges(during, end),
                          ...(await axeViolations(page)).map((v) => `axe: ${v}`)];
        found.push(...[...new Set(findings)].map((f) => `${what}: ${f}`));
        if (!extraButtons.length && engine === 'chromium' && size.touch) {
          await page.screenshot({path: shotFile(`phone-${size.width}x${size.height}-end.png`)});
          // And the menu as a player has it, for people to look at.
          await page.goto(runUrl(server.url, {keys: '{esc}{sleep 600}'}));
          await told(page, '4 Lopeta');
          await page.screenshot({path: shotFile(`phone-${size.width}x${size.height}-menu.png`)});
        }
        await page.close();
      }
    }
    assert.deepStrictEqual(found, []);
  });
}
