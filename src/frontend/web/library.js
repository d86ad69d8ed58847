// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calls of page_calls.h, as the page (tolvio2-page.js, the global Tolvio2Page) carries
// them out. Waiting goes through Asyncify: the game's stack is put away and the browser runs
// until a key or the timer brings it back.
mergeInto(LibraryManager.library, {
  tolvio2_page_wait: function(timeout_ms) {
    return Asyncify.handleSleep(function(wakeUp) { Tolvio2Page.waitForKey(timeout_ms, wakeUp); });
  },
  tolvio2_page_sleep: function(timeout_ms) {
    return Asyncify.handleSleep(function(wakeUp) { Tolvio2Page.sleep(timeout_ms, wakeUp); });
  },
  // Most calls return at once: only a long turn of the game's is put away for a moment.
  // The game comes back through here too, and handleSleep must see it back.
  tolvio2_page_busy: function() {
    if (Asyncify.state === Asyncify.State.Normal && !Tolvio2Page.turnIsLong()) return;
    return Asyncify.handleSleep(function(wakeUp) { Tolvio2Page.giveTurn(wakeUp); });
  },
  tolvio2_page_next_key: function(text, size) {
    var key = Tolvio2Page.takeKey();
    if (key === undefined) return 0;
    stringToUTF8(key, text, size);
    return 1;
  },
  tolvio2_page_show: function(rgba, width, height) {
    Tolvio2Page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
  },
  tolvio2_page_cursor: function(shown, row, col, rgba) {
    Tolvio2Page.cursor(!!shown, row, col, rgba >>> 0);
  },
  tolvio2_page_line_input: function(active) { Tolvio2Page.lineInput(!!active); },
  tolvio2_page_sound: function(samples, count, rate, start_seconds) {
    Tolvio2Page.sound(HEAP16.subarray(samples >> 1, (samples >> 1) + count), rate, start_seconds);
  },
  tolvio2_page_say: function(line) { Tolvio2Page.say(UTF8ToString(line)); },
  tolvio2_page_notice: function(text, milliseconds) { Tolvio2Page.notice(UTF8ToString(text), milliseconds); },
  tolvio2_page_volume: function(percent) { Tolvio2Page.setVolume(percent); },
  tolvio2_page_screenshot__deps: ['$stringToNewUTF8'],
  tolvio2_page_screenshot: function() { return stringToNewUTF8(Tolvio2Page.screenshot()); },
  tolvio2_storage_list__deps: ['$stringToNewUTF8'],
  tolvio2_storage_list: function() { return stringToNewUTF8(Tolvio2Page.storage.names().join('\n')); },
  tolvio2_storage_read__deps: ['$stringToNewUTF8'],
  tolvio2_storage_read: function(name) {
    var text = Tolvio2Page.storage.read(UTF8ToString(name));
    return text === null ? 0 : stringToNewUTF8(text);
  },
  tolvio2_storage_write__deps: ['$stringToNewUTF8'],
  tolvio2_storage_write: function(name, contents) {
    var problem = Tolvio2Page.storage.write(UTF8ToString(name), UTF8ToString(contents));
    return problem ? stringToNewUTF8(problem) : 0;
  },
  tolvio2_storage_remove: function(name) { Tolvio2Page.storage.remove(UTF8ToString(name)); },
  tolvio2_storage_held: function() { return Tolvio2Page.storage.held ? 1 : 0; },
  tolvio2_page_ended__deps: ['$FS'],
  tolvio2_page_ended: function(status, transcript) {
    var file = UTF8ToString(transcript);
    var text = '';
    try {
      if (file) text = FS.readFile(file, {encoding: 'utf8'});
    } catch (e) {
      // Bad options end the run before the transcript is begun.
    }
    Tolvio2Page.ended(status, text);
  },
});
