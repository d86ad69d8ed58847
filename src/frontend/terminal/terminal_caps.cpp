#include "frontend/terminal/terminal_caps.h"

#include <chafa.h>


extern char** environ;

namespace frontend {

ColourDepth DetectColourDepth(const char* colorterm, const char* term) {
  std::string_view ct = colorterm ? colorterm : "";
  if (ct == "truecolor" || ct == "24bit") return ColourDepth::kTrue;
  std::string_view t = term ? term : "";
  if (t.find("256col") != std::string_view::npos) return ColourDepth::k256;
  return ColourDepth::k16;
}

std::optional<PictureProtocol> ParsePictureProtocol(std::string_view name) {
  if (name == "kitty") return PictureProtocol::kKitty;
  if (name == "sixels" || name == "sixel") return PictureProtocol::kSixels;
  if (name == "iterm" || name == "iterm2") return PictureProtocol::kIterm;
  if (name == "symbols") return PictureProtocol::kSymbols;
  if (name == "none") return PictureProtocol::kNone;
  return std::nullopt;
}

PictureProtocol DetectPictureProtocol() {
  // This libchafa predates its own protocol choice: ask the database for the sequences.
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), environ);
  PictureProtocol best = PictureProtocol::kSymbols;
  if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1)) {
    best = PictureProtocol::kKitty;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS)) {
    best = PictureProtocol::kSixels;
  } else if (chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_ITERM2_IMAGE)) {
    best = PictureProtocol::kIterm;
  }
  chafa_term_info_unref(info);
  return best;
}

}  // namespace frontend
