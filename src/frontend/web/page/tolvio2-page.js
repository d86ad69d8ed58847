// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page around the game (the C++ front end is src/frontend/web): the canvas, the keys from
// the keyboard, the key row and a phone's own keyboard, the sound through Web Audio, full
// screen, the screen readers' live region, the saves' buttons, their confirmations and the
// browser's storage they are kept in, the game's work in slices, the service worker for
// offline play, and the test interface: ?keys=KEYS&clock=virtual (and
// time=HH:MM:SS) plays the keys as --keys does, and the end puts the transcript into
// <pre id="transcript">. A test run keeps its saves in memory, never in the player's storage.
// The language, Finnish or English, is a part of its own (below): ?lang=fi|en, or the
// player's choice on the "Suomeksi / In English" switch, which the page remembers.
'use strict';

var Tolvio2Page = (function() {
  const params = new URLSearchParams(location.search);
  const args = [];
  const testing = params.has('keys') || params.has('clock');

  // ---- the language: the game's and the page's own words. Finnish unless the URL or the
  // player's remembered choice says English; the page's words come from the same catalog
  // as the game's (LANG/tolvio2.mo beside the page), each in the context "page".

  const languages = ['fi', 'en'];
  const languageKey = 'tolvio2-language';  // not under "tolvio2/": those are the saves

  function rememberedLanguage() {
    try {
      return window.localStorage.getItem(languageKey);
    } catch (e) {
      return null;
    }
  }

  const language = [params.get('lang'), testing ? null : rememberedLanguage(), 'fi']
    .find((code) => languages.includes(code));
  if (language !== 'fi') args.push('--language', language);

  // A text of the page for the catalog (xgettext's keyword), in the context "page";
  // pageText translates it.
  const NC_ = (context, finnish) => finnish;
  let catalog = null;  // Map from "page\x04" + Finnish text to its translation

  function pageText(finnish) {
    return (catalog && catalog.get('page\x04' + finnish)) || finnish;
  }

  // A compiled gettext catalog (.mo): a magic number in the file's byte order, then the
  // count of strings and the two tables of their lengths and offsets.
  function readCatalog(buffer) {
    const view = new DataView(buffer);
    const little = view.getUint32(0, true) === 0x950412de;
    if (!little && view.getUint32(0, false) !== 0x950412de) return null;
    const count = view.getUint32(8, little);
    const originals = view.getUint32(12, little), translations = view.getUint32(16, little);
    const decoder = new TextDecoder();
    const string = (table, i) => {
      const length = view.getUint32(table + 8 * i, little), offset = view.getUint32(table + 8 * i + 4, little);
      return decoder.decode(new Uint8Array(buffer, offset, length)).split('\0')[0];
    };
    const entries = new Map();
    for (let i = 0; i < count; ++i) {
      const original = string(originals, i);
      if (original) entries.set(original, string(translations, i));
    }
    return entries;
  }

  // The page's own words, where they stand: an element, the attribute (or its text), and
  // the Finnish as index.html has it.
  // TRANSLATORS: the browser page's controls and its words for screen readers.
  const pageWords = [
    ['html', 'lang', NC_('page', 'fi')],
    ['meta[name="description"]', 'content', NC_('page', 'Tolvio 2 on tekstiseikkailu kahdessa osassa: Rymistely ja Unihorros.')],
    ['#screen', 'aria-roledescription', NC_('page', 'peli')],
    ['#key-row', 'aria-label', NC_('page', 'Näppäimet')],
    ['#key-row [data-key="Backspace"]', 'aria-label', NC_('page', 'Askelpalautin')],
    ['#typing', null, NC_('page', 'Kirjoita')],
    ['#full-screen', null, NC_('page', 'Koko näyttö')],
    ['#saves', 'aria-label', NC_('page', 'Tallennukset')],
    ['#saves [data-key="F5"]', 'aria-label', NC_('page', 'Tallenna peli (F5)')],
    ['#saves [data-key="F5"]', null, NC_('page', 'Tallenna')],
    ['#saves [data-key="F9"]', 'aria-label', NC_('page', 'Palauta viimeisin tallennus (F9)')],
    ['#saves [data-key="F9"]', null, NC_('page', 'Palauta')],
    ['#saves [data-key="F4"]', 'aria-label', NC_('page', 'Peru viimeisin valinta (F4)')],
    ['#saves [data-key="F4"]', null, NC_('page', 'Peru')],
    ['#line', 'aria-label', NC_('page', 'Kirjoitettava rivi')],
    ['#host-keys', 'aria-label', NC_('page', 'Ääni ja kuvakaappaus')],
    ['#host-keys [data-key="F6"]', 'aria-label', NC_('page', 'Ääni −: hiljemmin (F6)')],
    ['#host-keys [data-key="F6"]', null, NC_('page', 'Ääni −')],
    ['#host-keys [data-key="F7"]', 'aria-label', NC_('page', 'Ääni +: kovemmin (F7)')],
    ['#host-keys [data-key="F7"]', null, NC_('page', 'Ääni +')],
    ['#host-keys [data-key="F8"]', 'aria-label', NC_('page', 'Mykistä: ääni pois ja päälle (F8)')],
    ['#host-keys [data-key="F8"]', null, NC_('page', 'Mykistä')],
    ['#host-keys [data-key="F12"]', 'aria-label', NC_('page', 'Kuva: kuvakaappaus (F12)')],
    ['#host-keys [data-key="F12"]', null, NC_('page', 'Kuva')],
    ['#listening', 'aria-label', NC_('page', 'Kuuntelu')],
    ['#listening [data-key="F2"]', 'aria-label', NC_('page', 'Toista: sano ruutu uudelleen (F2)')],
    ['#listening [data-key="F2"]', null, NC_('page', 'Toista')],
    ['#listening [data-key="F3"]', 'aria-label', NC_('page', 'Tila: missä olen ja mitä peli odottaa (F3)')],
    ['#listening [data-key="F3"]', null, NC_('page', 'Tila')],
    ['#screen-help', null, NC_('page', 'Valitse numeronäppäimillä. Enter jatkaa, Esc ohittaa animaation. Haku ja ' +
        'ovikoodi luetaan rivinä, jonka Enter päättää. F5 tallentaa, F9 palauttaa viimeisimmän tallennuksen ' +
        'ja F4 peruu viimeisimmän valinnan. Pelin teksti luetaan tekstialueelta "Pelin teksti"; F2 sanoo ' +
        'ruudun uudelleen ja F3 kertoo, missä olet.')],
    ['#live', 'aria-label', NC_('page', 'Pelin teksti')],
  ];
  // And the words the page says as the game goes.
  const gameOver = NC_('page', 'Peli on päättynyt.');
  // TRANSLATORS: %s is the program's exit status.
  const gameEnded = NC_('page', 'Peli päättyi (tila %s).');
  const playAgain = NC_('page', 'Pelaa uudelleen');
  // TRANSLATORS: %s is the browser's own words for what went wrong.
  const gameFailed = NC_('page', 'Peli pysähtyi virheeseen: %s');
  // TRANSLATORS: %s is the program's own words (in English) for the option it refused.
  const gameRefused = NC_('page', 'Peli ei alkanut: %s.');
  const addressRefused = NC_('page', 'sivun osoite ei kelpaa');

  function showLanguage() {
    for (const [selector, attribute, finnish] of pageWords) {
      for (const element of document.querySelectorAll(selector)) {
        if (attribute) element.setAttribute(attribute, pageText(finnish));
        else element.textContent = pageText(finnish);
      }
    }
    for (const button of document.querySelectorAll('#language button')) {
      button.setAttribute('aria-pressed', String(button.dataset.language === language));
    }
  }

  if (language !== 'fi') {
    fetch(language + '/tolvio2.mo')
      .then((response) => response.ok ? response.arrayBuffer() : Promise.reject(response.status))
      .then((buffer) => {
        catalog = readCatalog(buffer);
        showLanguage();
      })
      .catch(() => {});
  }
  showLanguage();

  // The game's data in that language is a package of its own (tolvio2-LANG.js and .data):
  // its loader puts it in place before the game starts. Should the game be ready first, it
  // waits for the loader (a run dependency), which then gives its files with the rest.
  let languageLoaded = language === 'fi';
  let languageWaiting = false;
  function waitForLanguageData() {
    if (languageLoaded) return;
    languageWaiting = true;
    Module.addRunDependency('tolvio2-language');
  }
  if (!languageLoaded) {
    const loader = document.createElement('script');
    loader.src = 'tolvio2-' + language + '.js';
    loader.addEventListener('load', () => {
      languageLoaded = true;
      if (languageWaiting) Module.removeRunDependency('tolvio2-language');
    });
    loader.addEventListener('error', () => {
      statusLine.textContent = pageText(gameFailed).replace('%s', loader.src);
    });
    document.head.appendChild(loader);
  }

  // The switch: the choice is remembered, and the page starts again in that language (a
  // game in the other language is kept among the saves, as the game then says).
  for (const button of document.querySelectorAll('#language button')) {
    button.addEventListener('click', () => {
      const chosen = button.dataset.language;
      if (chosen === language) return;
      try {
        window.localStorage.setItem(languageKey, chosen);
      } catch (e) {
        // Storage turned off: the URL alone says it.
      }
      const url = new URL(location.href);
      url.searchParams.set('lang', chosen);
      location.replace(url.href);
    });
  }
  if (params.has('keys')) args.push('--keys', params.get('keys'));
  if (params.has('clock')) args.push('--clock', params.get('clock'));
  if (params.has('time')) args.push('--time-of-day', params.get('time'));
  if (testing) args.push('--transcript', '/transcript.txt');

  const game = document.getElementById('game');
  const screen = document.getElementById('screen');
  const screenContext = screen.getContext('2d', {alpha: false});
  const statusLine = document.getElementById('status');
  const line = document.getElementById('line');
  const typing = document.getElementById('typing');
  const fullScreen = document.getElementById('full-screen');
  const live = document.getElementById('live');

  // ---- the screen: the VGA's frame, by whole pixels and then one smooth step to its area

  let runtimeReady = false;
  const frame = document.createElement('canvas');  // the frame as the VGA sends it
  const frameContext = frame.getContext('2d');
  const enlarged = document.createElement('canvas');
  const enlargedContext = enlarged.getContext('2d');

  function screenArea(width, height) {
    const at = Module._tolvio2_screen_area(width, height) >> 2;
    return {x: HEAP32[at], y: HEAP32[at + 1], width: HEAP32[at + 2], height: HEAP32[at + 3]};
  }

  let area = null;  // where the screen went on the canvas

  function composite() {
    const width = screen.width, height = screen.height;
    if (!width || !height || !frame.width || !runtimeReady) return;
    area = screenArea(width, height);
    screenContext.fillStyle = '#000';
    screenContext.fillRect(0, 0, width, height);
    placeCursor();
    placeNotice();
    if (area.width <= 0) return;
    const enlargedWidth = frame.width * Math.ceil(area.width / frame.width);
    const enlargedHeight = frame.height * Math.ceil(area.height / frame.height);
    let source = frame;
    if (enlargedWidth !== area.width || enlargedHeight !== area.height) {
      if (enlarged.width !== enlargedWidth || enlarged.height !== enlargedHeight) {
        enlarged.width = enlargedWidth;
        enlarged.height = enlargedHeight;
      }
      enlargedContext.imageSmoothingEnabled = false;
      enlargedContext.drawImage(frame, 0, 0, enlargedWidth, enlargedHeight);
      source = enlarged;
      // The enlarged frame is at least as large as the area: the filter only shrinks.
      screenContext.imageSmoothingEnabled = true;
      screenContext.imageSmoothingQuality = 'high';
    } else {
      screenContext.imageSmoothingEnabled = false;
    }
    screenContext.drawImage(source, area.x, area.y, area.width, area.height);
  }

  function show(rgba, width, height) {
    if (frame.width !== width || frame.height !== height) {
      frame.width = width;
      frame.height = height;
    }
    const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
    frameContext.putImageData(new ImageData(pixels, width, height), 0, 0);
    composite();
  }

  // ---- the text cursor, blinking as the VGA blinks it: every 8 of its 70 frames a second.
  // It is the cell's lines 13 and 14 in the cell's colour, a small element over the canvas:
  // the blink redraws neither the canvas nor wakes the game.

  const blinkMs = 8000 / 70;
  const cursorBox = document.getElementById('cursor');
  let cursor = null;  // {row, col}
  let blinkTimer = 0;

  function placeCursor() {
    if (!cursor || !area || area.width <= 0 || frame.width !== 640) {
      cursorBox.hidden = true;
      return;
    }
    // From the frame's pixels to the canvas's, and from those to the page's.
    const toCanvasX = area.width / frame.width, toCanvasY = area.height / frame.height;
    const toPage = screen.clientWidth / screen.width;
    const left = (area.x + cursor.col * 8 * toCanvasX) * toPage;
    const top = (area.y + (cursor.row * 16 + 13) * toCanvasY) * toPage;
    Object.assign(cursorBox.style, {
      left: left + 'px', top: top + 'px',
      width: 8 * toCanvasX * toPage + 'px', height: 2 * toCanvasY * toPage + 'px',
    });
    cursorBox.hidden = false;
  }

  // A player who asks for less motion gets a cursor that stays lit.
  const lessMotion = matchMedia('(prefers-reduced-motion: reduce)');

  function blink() {
    clearTimeout(blinkTimer);
    if (lessMotion.matches) {
      cursorBox.style.opacity = 1;
      return;
    }
    const now = performance.now();
    cursorBox.style.opacity = Math.floor(now / blinkMs) % 2 === 0 ? 1 : 0;
    blinkTimer = setTimeout(blink, blinkMs - now % blinkMs + 1);
  }
  lessMotion.addEventListener('change', () => { if (cursor) blink(); });

  function setCursor(shown, row, col, rgba) {
    clearTimeout(blinkTimer);
    cursor = shown ? {row, col} : null;
    cursorBox.style.background = `rgb(${rgba & 255}, ${(rgba >>> 8) & 255}, ${(rgba >>> 16) & 255})`;
    placeCursor();
    if (cursor) blink();
  }

  // ---- the canvas in device pixels, so the whole-pixel steps are whole on the display too:
  // at every change of its size, and of the display's pixel ratio (a window moved to a
  // screen of another density), which changes no size on the page.

  function fitCanvas(width, height) {
    if (screen.width !== width || screen.height !== height) {
      screen.width = width;
      screen.height = height;
      composite();
    }
  }

  function fitCanvasToPage() {
    const box = screen.getBoundingClientRect();
    fitCanvas(Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio));
  }

  const canvasSize = new ResizeObserver((entries) => {
    const entry = entries[entries.length - 1];
    if (entry.devicePixelContentBoxSize) {
      fitCanvas(entry.devicePixelContentBoxSize[0].inlineSize, entry.devicePixelContentBoxSize[0].blockSize);
    } else {
      fitCanvas(Math.round(entry.contentRect.width * devicePixelRatio),
                Math.round(entry.contentRect.height * devicePixelRatio));
    }
  });
  try {
    canvasSize.observe(screen, {box: 'device-pixel-content-box'});
  } catch (e) {
    canvasSize.observe(screen);
  }

  function followPixelRatio() {
    const ratio = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
    ratio.addEventListener('change', () => {
      fitCanvasToPage();
      followPixelRatio();
    }, {once: true});
  }
  followPixelRatio();

  // ---- keys: the game takes DOM key values; waiting for them yields to the browser

  const keys = [];
  let wake = null;
  let wakeTimer = 0;

  function give(key) {
    keys.push(key);
    if (wake) {
      const wakeUp = wake;
      wake = null;
      clearTimeout(wakeTimer);
      wakeUp();
    }
  }

  let wakeTimeoutMs = -1;

  function waitForKey(timeoutMs, gameGoesOn) {
    const wakeUp = () => resumeTurn(gameGoesOn);
    if (keys.length) {
      wakeUp();
      return;
    }
    wake = wakeUp;
    wakeTimeoutMs = timeoutMs;
    if (timeoutMs >= 0) {
      wakeTimer = setTimeout(() => {
        if (wake !== wakeUp) return;
        wake = null;
        wakeUp();
      }, timeoutMs);
    }
  }

  function takeKey() { return keys.shift(); }

  function sleep(timeoutMs, gameGoesOn) {
    setTimeout(() => resumeTurn(gameGoesOn), Math.max(0, timeoutMs));
  }

  // ---- the game's turns on the page's thread: work that goes on without a wait (the
  // unpacking at the start, a playback) is cut into slices, a turn for the browser between
  // them, so that a tap or a frame never waits long for the game.

  const turnMs = 8;
  let turnStart = 0;
  const turns = new MessageChannel();  // a task at once: a timer would wait 4 ms after a few
  let turnGiven = null;

  function resumeTurn(gameGoesOn) {
    turnStart = performance.now();
    gameGoesOn();
  }

  function turnIsLong() { return performance.now() - turnStart > turnMs; }

  function giveTurn(gameGoesOn) {
    turnGiven = gameGoesOn;
    turns.port2.postMessage(null);
  }
  turns.port1.onmessage = () => {
    const gameGoesOn = turnGiven;
    turnGiven = null;
    resumeTurn(gameGoesOn);
  };

  // The keys the PC has: characters, and these by name. F11 is full screen (above); F12
  // stays the browser's (a button of the page does it), and so does Tab, to move between
  // the page's buttons.
  const namedKeys = new Set([
    'Enter', 'Escape', 'Backspace', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
    'Home', 'End', 'PageUp', 'PageDown', 'Insert', 'Delete',
    'F1', 'F2', 'F3', 'F4', 'F5', 'F6', 'F7', 'F8', 'F9', 'F10']);

  function isCharacter(key) { return [...key].length === 1; }

  // Enter and Space on the page's own buttons press them; the key row's are the game's
  // keys anyway, so every key there goes to the game as typed.
  function pressesButton(event) {
    const target = event.target;
    return (event.key === 'Enter' || event.key === ' ') && target instanceof HTMLButtonElement &&
           !target.closest('#key-row');
  }

  document.addEventListener('keydown', (event) => {
    startSound();
    if (pressesButton(event)) return;
    // F11 as Alt+Enter, where the browser lets the page have it: full screen has to be
    // asked for in the key's own handler.
    if ((event.altKey && event.key === 'Enter') || event.key === 'F11') {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    // A phone's keyboard names no keys: its characters come as the field's input.
    if (event.isComposing || event.key === 'Unidentified' || event.key === 'Process') return;
    // The browser's own shortcuts (Ctrl+R, Ctrl+W...); AltGr's characters are Ctrl+Alt.
    if (event.metaKey || (event.ctrlKey && !event.altKey)) return;
    if (!namedKeys.has(event.key) && !isCharacter(event.key)) return;
    event.preventDefault();
    give(event.key);
  });

  // ---- the focus stays where the keys go: a click or a tap on any of the page's buttons
  // never takes it (Enter and Space on a focused button would press that button, not the
  // game's key); Tab still reaches every button from the keyboard.

  function keepKeysWithGame() {
    const controls = document.getElementById('controls');
    for (const type of ['pointerdown', 'mousedown']) {
      controls.addEventListener(type, (event) => {
        if (event.target instanceof Element && event.target.closest('button')) event.preventDefault();
      });
    }
  }
  keepKeysWithGame();

  // The saves' buttons give the game their function keys (F5, F9, F4), as the keyboard does.
  for (const button of document.querySelectorAll('#key-row button, #saves button, #host-keys button')) {
    // The buttons never take the focus on a tap, so the keyboard's Enter stays the game's.
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      startSound();
      give(button.dataset.key);
    });
  }

  // A phone's keyboard for the search and keypad lines: it types into a field that is not
  // seen; what it types goes to the game and the field is emptied again. The field keeps
  // one blank, so that Backspace has something to take.
  const kept = ' ';
  line.value = kept;
  let lineWanted = false;

  function takeTyped() {
    const value = line.value;
    if (value.length < kept.length) {
      give('Backspace');
    } else {
      // What was typed, wherever the caret stood: the field less its one blank.
      for (const c of value.replace(kept, '')) give(c === '\n' ? 'Enter' : c);
    }
    line.value = kept;
    line.setSelectionRange(kept.length, kept.length);
  }
  line.addEventListener('input', (event) => { if (!event.isComposing) takeTyped(); });
  line.addEventListener('compositionend', takeTyped);

  const touch = matchMedia('(pointer: coarse)');

  function lineInput(active) {
    lineWanted = active;
    typing.classList.toggle('wanted', active);
    if (active && touch.matches) {
      line.focus({preventScroll: true});
    } else if (!active && document.activeElement === line) {
      line.blur();
    }
  }
  // The field and its button are for a phone's keyboard: with a keyboard of its own the page
  // leaves them out, of the accessibility tree too.
  function offerTyping() {
    typing.hidden = line.hidden = !touch.matches;
  }
  offerTyping();
  touch.addEventListener('change', offerTyping);
  typing.addEventListener('click', () => {
    startSound();
    line.focus({preventScroll: true});
  });

  // ---- full screen, on the button and on Alt+Enter

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (game.requestFullscreen) {
      game.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
    }
  }
  fullScreen.hidden = !document.fullscreenEnabled;
  fullScreen.addEventListener('click', toggleFullScreen);

  // ---- sound: the card's pieces, resampled by Web Audio and played one after the other

  // Ahead of the clock by this much when a sound starts, so the pieces that follow
  // (every 20 ms of the card's playing) are there before they are due.
  const lead = 0.06;
  let audio = null;
  let anchor = null;  // an audio time and the machine time that plays there
  let queuedUntil = 0;

  function startSound() {
    if (!audio) {
      try {
        audio = new AudioContext({latencyHint: 'interactive'});
      } catch (e) {
        return;
      }
      audio.addEventListener('statechange', playKept);
    }
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  }

  // The pieces that come while the sound is starting (the first key asked for it, and
  // Firefox takes a moment to open its device) are kept, a few seconds of them at most, and
  // played in order once it runs: the sound comes a little late, but whole.
  const keptSeconds = 3;
  const startingPieces = [];

  function keepUntilRunning(samples, rate, startSeconds) {
    startingPieces.push({samples: Int16Array.from(samples), rate, startSeconds});
    let seconds = startingPieces.reduce((sum, piece) => sum + piece.samples.length / piece.rate, 0);
    while (seconds > keptSeconds) {
      const dropped = startingPieces.shift();
      seconds -= dropped.samples.length / dropped.rate;
    }
  }

  function playKept() {
    if (audio.state !== 'running') return;
    for (const piece of startingPieces.splice(0)) play(piece.samples, piece.rate, piece.startSeconds);
  }

  // Twice the rate, each new sample halfway between its neighbours.
  function doubled(samples) {
    const out = new Float32Array(samples.length * 2);
    for (let i = 0; i < samples.length; ++i) {
      const next = i + 1 < samples.length ? samples[i + 1] : samples[i];
      out[2 * i] = samples[i];
      out[2 * i + 1] = (samples[i] + next) / 2;
    }
    return out;
  }

  // The player's volume (F6, F7, F8), after the card: a gain the pieces all play through.
  let gain = null;
  let volume = 1;

  function setVolume(percent) {
    volume = percent / 100;
    if (gain) gain.gain.value = volume;
  }

  function sound(samples, rate, startSeconds) {
    if (!audio || samples.length === 0) return;  // before the first key: no sound allowed
    if (audio.state === 'running') play(samples, rate, startSeconds);
    else keepUntilRunning(samples, rate, startSeconds);
  }

  function play(samples, rate, startSeconds) {
    if (!gain) {
      gain = audio.createGain();
      gain.gain.value = volume;
      gain.connect(audio.destination);
    }
    let data = Float32Array.from(samples, (s) => s / 32768);
    let bufferRate = rate;
    while (bufferRate < 8000) {  // the least that every browser's buffers take
      data = doubled(data);
      bufferRate *= 2;
    }
    const buffer = audio.createBuffer(1, data.length, bufferRate);
    buffer.copyToChannel(data, 0);
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(gain);
    const duration = samples.length / rate;
    // Each piece where the card played it, measured from the sound's first piece; a piece
    // that would be late (the game was held up) or far ahead (behind the kept pieces it is
    // as far as they are long) starts the measure afresh, a lead ahead.
    let at = anchor ? anchor.audio + (startSeconds - anchor.machine) : -1;
    if (at < audio.currentTime || at > audio.currentTime + keptSeconds + 1) {
      anchor = {audio: audio.currentTime + lead, machine: startSeconds};
      at = anchor.audio;
    }
    source.start(at);
    queuedUntil = at + duration;
  }

  // ---- for the ear: the buttons of F2 (the screen again) and F3 (where the player is), which
  // the live region answers; over when the game is.

  const listeningButtons = document.querySelectorAll('#listening button');
  for (const button of listeningButtons) {
    button.addEventListener('pointerdown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      startSound();
      give(button.dataset.key);
    });
  }

  // ---- F12's screenshot: the screen at 640x480 as the window shows it, downloaded as a PNG.

  function screenshot() {
    if (!frame.width) return '';
    const shot = document.createElement('canvas');
    shot.width = 640;
    shot.height = 480;
    const context = shot.getContext('2d');
    const whole = document.createElement('canvas');
    whole.width = frame.width * Math.ceil(640 / frame.width);
    whole.height = frame.height * Math.ceil(480 / frame.height);
    const wholeContext = whole.getContext('2d');
    wholeContext.imageSmoothingEnabled = false;
    wholeContext.drawImage(frame, 0, 0, whole.width, whole.height);
    context.imageSmoothingEnabled = true;
    context.imageSmoothingQuality = 'high';
    context.drawImage(whole, 0, 0, 640, 480);
    const stamp = new Date().toISOString().slice(0, 19).replace('T', '-').replace(/:/g, '');
    const name = 'tolvio2-' + stamp + '.png';
    const link = document.createElement('a');
    link.download = name;
    link.href = shot.toDataURL('image/png');
    link.click();
    return name;
  }

  // ---- the screen readers' live region: the narrator's lines appended as they come (a
  // polite region reads only what is added), a cleared screen as a separator, and only the
  // latest lines kept, so that reading the region back stays short.

  const liveLines = 200;

  function say(text) {
    let entry;
    if (text === '') {
      entry = document.createElement('hr');
    } else {
      entry = document.createElement('p');
      entry.textContent = text;
    }
    live.appendChild(entry);
    while (live.childElementCount > liveLines) live.firstElementChild.remove();
  }

  // ---- the confirmation of a save, a restore or an undo: centred on the screen's last line
  // for a moment, dark on light grey as the window shows it (the narrator says it in the live
  // region, in brackets, as the plain front end does). It is the page's, never the game's screen.

  const noticeBox = document.getElementById('notice');
  let noticeTimer = 0;

  function placeNotice() {
    if (!area || area.width <= 0) return;
    const toPage = screen.clientWidth / screen.width;
    const lineHeight = area.height / 25 * toPage;
    Object.assign(noticeBox.style, {
      left: area.x * toPage + 'px', top: (area.y * toPage + 24 * lineHeight) + 'px',
      width: area.width * toPage + 'px', height: lineHeight + 'px',
      lineHeight: lineHeight + 'px', fontSize: 0.8 * lineHeight + 'px',
    });
  }

  function notice(text, milliseconds) {
    const line = document.createElement('span');
    line.textContent = text;
    noticeBox.replaceChildren(line);
    placeNotice();
    noticeBox.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(() => { noticeBox.hidden = true; }, milliseconds);
  }

  // ---- the saves and the current game: journals in the browser's localStorage, one item
  // each under "tolvio2/". setItem replaces an item whole or throws (a full storage, one
  // turned off) and leaves the old value, so a failed write loses nothing older.

  const storagePrefix = 'tolvio2/';
  // The current game's name, as src/frontend/journal/saves.h has it.
  const currentGame = 'current.journal';

  function localStore() {
    try {
      return window.localStorage;
    } catch (e) {
      return null;  // storage turned off for the page
    }
  }

  const storage = {
    held: false,  // this tab keeps the current game
    names() {
      const store = localStore(), names = [];
      if (!store) return names;
      for (let i = 0; i < store.length; ++i) {
        const key = store.key(i);
        if (key && key.startsWith(storagePrefix)) names.push(key.slice(storagePrefix.length));
      }
      return names;
    },
    read(name) {
      const store = localStore();
      return store ? store.getItem(storagePrefix + name) : null;
    },
    write(name, contents) {
      const store = localStore();
      if (!store) return 'the browser keeps nothing for this page';
      try {
        store.setItem(storagePrefix + name, contents);
        return '';
      } catch (e) {
        return e.name === 'QuotaExceededError' ? "the browser's storage is full" : String(e.message || e);
      }
    },
    remove(name) {
      const store = localStore();
      if (store) store.removeItem(storagePrefix + name);
    },
  };

  // One tab of the game keeps the current game and goes on with it after a reload: the one
  // that holds the browser's lock on it (Web Locks), until the page goes. A reloaded page
  // waits a moment for the lock, which its old self may still be giving up. Where the
  // browser has no locks for the page (one not served securely), it keeps the game all the same.
  const lockWaitMs = 1000;

  function holdCurrentGame() {
    if (testing) return;
    if (!navigator.locks) {
      storage.held = true;
      return;
    }
    const dependency = 'tolvio2-current-game';
    Module.addRunDependency(dependency);
    const answered = (held) => {
      storage.held = held;
      Module.removeRunDependency(dependency);
    };
    const waiting = AbortSignal.timeout ? {signal: AbortSignal.timeout(lockWaitMs)} : {ifAvailable: true};
    navigator.locks.request(dependency, waiting, (lock) => {
      answered(lock !== null);
      return lock ? new Promise(() => {}) : undefined;
    }).catch((e) => answered(e.name !== 'AbortError' && e.name !== 'TimeoutError'));
  }

  // Where the keys go from the start: a screen reader that follows the focus switches to
  // the game's keys there, and the key row stays a Tab away.
  screen.focus({preventScroll: true});

  // ---- offline: the service worker keeps the site's files, so that the next visit plays
  // with no network (and the page installs to a phone's home screen). Asked for once the
  // page is up, not to slow its start; a test run leaves it alone, as it does the saves.

  function keepSiteOffline() {
    if (testing || !('serviceWorker' in navigator)) return;
    addEventListener('load', () => navigator.serviceWorker.register('service-worker.js').catch(() => {}));
  }
  keepSiteOffline();

  // ---- a run that could not begin: the page's address gave options the game refuses
  // (?time=99:99:99). It has read and written nothing kept, its "Pelaa uudelleen" leaves the
  // kept game alone too, and the page says why, as the program said it on its standard error.

  const optionsRefused = 2;  // the exit status of options the game refuses
  const errorLines = [];

  function heardError(text) {
    console.warn(text);
    if (text.startsWith('tolvio2: ')) errorLines.push(text.slice('tolvio2: '.length));
  }

  function refusedRun(status) { return status === optionsRefused; }

  function whyRefused() { return pageText(gameRefused).replace('%s', errorLines[0] || pageText(addressRefused)); }

  // Played again, it is the page without the options it refused.
  function playAgainWithout() { location.assign(location.pathname); }

  // ---- the end of the run

  function ended(status, transcript) {
    const pre = document.createElement('pre');
    pre.id = 'transcript';
    pre.hidden = true;
    pre.dataset.status = String(status);
    pre.textContent = transcript;
    document.body.appendChild(pre);
    lineInput(false);
    // Nothing takes a key any more: the buttons say so (and keep their places).
    for (const button of document.querySelectorAll('#key-row button, #saves button, #typing')) button.disabled = true;
    for (const button of listeningButtons) button.disabled = true;
    statusLine.textContent = refusedRun(status) ? whyRefused() :
        status === 0 ? pageText(gameOver) : pageText(gameEnded).replace('%s', status);
    const again = document.createElement('button');
    again.type = 'button';
    again.textContent = pageText(playAgain);
    again.addEventListener('click', () => {
      // A new game, not the one that went wrong: a game that ended by itself is gone anyway.
      if (refusedRun(status)) return playAgainWithout();
      if (storage.held) storage.remove(currentGame);
      location.reload();
    });
    statusLine.appendChild(again);
  }

  window.Module = {
    arguments: args,
    print: (text) => console.log(text),
    printErr: heardError,
    preRun: [holdCurrentGame, waitForLanguageData],
    // The last of the files, the lock and the compiled game starts the runtime and the game
    // in its turn.
    monitorRunDependencies: (left) => {
      if (left === 0) turnStart = performance.now();
    },
    onRuntimeInitialized: () => {
      runtimeReady = true;
      composite();
    },
    onAbort: (what) => {
      statusLine.textContent = pageText(gameFailed).replace('%s', what);
    },
  };

  return {
    waitForKey, takeKey, sleep, turnIsLong, giveTurn, show, cursor: setCursor, lineInput, sound, say, notice, storage, ended,
    setVolume, screenshot,
    get volume() { return volume; },
    // For the tests: the VGA's frame, whether a line is read, the sound's queue, how many
    // lines the live region keeps, and the page's own words.
    frame, liveLines, pageWords,
    get lineWanted() { return lineWanted; },
    get soundState() { return audio ? audio.state : 'none'; },
    get soundQueuedUntil() { return queuedUntil; },
    // Whether the game waits for a key and nothing else: no timer, no sound, no picture due.
    get waitingForKey() { return wake !== null && wakeTimeoutMs < 0; },
  };
})();
