// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the terminal can show: its size, how many colours, and which way pictures go to
// it. The environment says some of it; the terminal itself says the rest when asked.
#include <optional>
#include <string>
#include <string_view>

namespace frontend {

struct TerminalSize {
  int columns = 80, rows = 25;
  int cell_width = 0, cell_height = 0;  // pixels; 0 when the terminal does not say
};

enum class ColourDepth { k16, k256, kTrue };

enum class PictureProtocol { kKitty, kSixels, kIterm, kSymbols, kNone };

// COLORTERM=truecolor or 24bit, or a TERM naming direct colour, gives 24-bit colour; a
// TERM naming 256 colours, or an xterm-like terminal that does not say fewer, 256; the
// rest (linux, vt100, screen...) the 16 ANSI colours.
ColourDepth DetectColourDepth(const char* colorterm, const char* term);

// TOLVIO2_PICTURES=kitty|sixels|iterm|symbols|none; nullopt for anything else.
std::optional<PictureProtocol> ParsePictureProtocol(std::string_view name);
// "kitty images", "sixels", "iTerm2 images", "symbols", "no pictures".
std::string_view DescribePictureProtocol(PictureProtocol protocol);

// The best protocol the terminal offers, as libchafa's terminal database knows it from
// the environment (TERM, TERM_PROGRAM and the like).
PictureProtocol DetectPictureProtocol();

// The kitty graphics query (a 1x1 image that is only checked, never shown), then the
// primary device attributes. Every terminal answers the second and answers in order, so
// its reply closes the wait; a terminal without kitty images stays silent on the first.
inline constexpr std::string_view kKittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
inline constexpr std::string_view kAttributesQuery = "\x1b[c";
// XTSMGRAPHICS: the largest sixel image now (at this window's size), then the largest at
// all. Terminals answer only the form with three parameters; xterm drops an image past its
// maxGraphicSize whole, so a picture must stay within what it says.
inline constexpr std::string_view kSixelGeometryQuery = "\x1b[?2;1;0S\x1b[?2;4;0S";
// What xterm takes when it says nothing: its default maxGraphicSize.
inline constexpr int kUnsaidSixelWidth = 1000, kUnsaidSixelHeight = 1000;

// Whether the kitty query may be sent. tmux and screen take the string it comes in for a
// title (and would not pass the images on), and the Linux console prints it as text.
bool MayAskForKitty(const char* term, const char* tmux, const char* sty);

// The Linux console: its fonts have the code page's blocks and shades and few other symbols.
bool IsLinuxConsole(const char* term);

// Whether the terminal can move its cursor to a place (terminfo's cup). TERM=dumb cannot
// (Emacs' shell, IDE consoles, logs), nor a terminfo entry without cup; a TERM the
// terminfo database does not know is taken to be able to.
bool AddressesCursor(const char* term);

// What the terminal said about itself.
struct TerminalAnswers {
  bool attributes = false;  // it answered the device attributes: nothing more will come
  bool sixels = false;      // a VT200-or-later class with attribute 4
  bool kitty = false;       // the kitty query came back OK
  // The largest sixel image it said it shows, in pixels; 0 when it did not say.
  int sixel_width = 0, sixel_height = 0;
};

// Takes the terminal's replies out of `input` and notes them in `answers`; everything
// else (keys typed meanwhile) stays in `input`, and so does a reply not yet complete.
void TakeAnswers(std::string& input, TerminalAnswers& answers);

// The protocol to use: what the terminal said when it said anything, the environment's
// guess when it stayed silent (and always for iTerm2's images, which have no query).
PictureProtocol ChoosePictureProtocol(const TerminalAnswers& answers, PictureProtocol from_environment);

// Whether the terminal's answers (or, for iTerm2, the environment) back a protocol
// that was chosen by hand.
bool TerminalShows(PictureProtocol protocol, const TerminalAnswers& answers, PictureProtocol from_environment);

}  // namespace frontend
