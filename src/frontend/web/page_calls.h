// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the C++ side asks of the page (library.js carries them out). The page owns the
// canvas, Web Audio and the keys; the game only hands it frames and samples and takes keys.
#include <cstdint>

extern "C" {
// Yields to the browser until the page has a key for the game, or `timeout_ms` has passed
// (negative: no limit). The one wait of the game; an idle tab spends nothing here.
void tolvio2_page_wait(double timeout_ms);
// Sleeps `timeout_ms` without waking for keys (machine time being slept off).
void tolvio2_page_sleep(double timeout_ms);
// Called often while the game works without waiting (unpacking, a fade, a playback):
// yields to the browser for a moment once the game has had the page's thread for long, so
// that the page never stalls. Machine time does not pass for it.
void tolvio2_page_busy(void);
// The next key the page holds, as its DOM key value in UTF-8 ("Enter", "ä", "ArrowUp"),
// into `text`; false when there is none.
bool tolvio2_page_next_key(char* text, int size);
// Shows a frame of `width` x `height` RGBA pixels.
void tolvio2_page_show(const uint8_t* rgba, int width, int height);
// Where the text cursor is (`shown` false: none), and its colour as RGBA bytes. The page
// blinks it by itself, so a waiting game need not wake for the blink.
void tolvio2_page_cursor(bool shown, int row, int col, uint32_t rgba);
// Whether the game now reads a typed line: a phone then wants its own keyboard.
void tolvio2_page_line_input(bool active);
// Samples of the card, signed 16-bit mono at `rate` Hz, the first one due at machine time
// `start_seconds`.
void tolvio2_page_sound(const int16_t* samples, int count, int rate, double start_seconds);
// A line of the narrator's (UTF-8) for the screen readers' live region; "" a cleared screen.
void tolvio2_page_say(const char* line);
// A confirmation of the front-end keys (F5, F9, F4) to show over the game for
// `milliseconds` (the live region hears it from the narrator); it never enters the game's screen.
void tolvio2_page_notice(const char* text, int milliseconds);
// The player's volume in percent (0: muted), which the page's sound plays at.
void tolvio2_page_volume(int percent);
// A screenshot of the screen at 640x480, downloaded as a PNG: its file name ("" for none),
// made with malloc, for the caller to free.
char* tolvio2_page_screenshot(void);
// The browser's storage (WebStorage): the names kept, one a line; an item's text, or null
// when there is none; a write, null when it is kept, else what went wrong; a removal.
// What comes back was made with malloc, for the caller to free.
char* tolvio2_storage_list(void);
char* tolvio2_storage_read(const char* name);
char* tolvio2_storage_write(const char* name, const char* contents);
void tolvio2_storage_remove(const char* name);
// Whether this page holds the lock of the current game (no other tab of the game has it).
bool tolvio2_storage_held(void);
// The run is over with `status`; `transcript` names the transcript's file ("" for none).
void tolvio2_page_ended(int status, const char* transcript);
}
