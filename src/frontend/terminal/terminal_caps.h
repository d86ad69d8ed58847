#pragma once
// What the terminal can show: its size, how many colours, and which way pictures go to it.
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

// COLORTERM=truecolor or 24bit gives 24-bit colour; a TERM naming 256 colours gives 256;
// anything else the 16 ANSI colours.
ColourDepth DetectColourDepth(const char* colorterm, const char* term);

// TOLVIO2_PICTURES=kitty|sixels|iterm|symbols|none; nullopt for anything else.
std::optional<PictureProtocol> ParsePictureProtocol(std::string_view name);

// The best protocol the terminal offers, as libchafa's terminal database knows it from
// the environment (TERM, TERM_PROGRAM and the like).
PictureProtocol DetectPictureProtocol();

}  // namespace frontend
