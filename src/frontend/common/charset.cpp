// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "frontend/common/charset.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "common/cp437.h"

namespace frontend {
namespace {

constexpr std::string_view kAscii = "ANSI_X3.4-1968";
// The value iconv_open returns on failure. It also marks an object that has no converter, so one
// test covers both before use or closing.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);
// The C1 control codes, which a terminal may take as commands instead of showing them.
constexpr unsigned char kFirstC1 = 0x80, kLastC1 = 0x9F;
// What the note at the end names.
constexpr int kLetters = 1, kBlocks = 2, kLines = 4, kOthers = 8;

std::string Lower(std::string_view s) {
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char above 0x7F can be.
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// Looks anywhere in the name, since a locale name has the set inside it, as in "fi_FI.UTF-8" or
// "en_US.utf8".
bool NamesUtf8(std::string_view name) {
  std::string lower = Lower(name);
  return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

// The locale's name as the C library picks it for the character set.
std::string LocaleName() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // A variable that is set but empty counts as unset, and the search goes on to the next.
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

// Every character the code page shows outside ASCII, with its nearest ASCII character.
struct Near {
  char32_t c;
  char ascii;
};
// StandIn searches this from the top. The sign ■ is U+25A0, just past the block range StandIn
// answers by itself, so it depends on its row here.
constexpr Near kNear[] = {
    // Letters: the letter without its marks.
    {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'}, {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'}, {U'ç', 'c'},
    {U'ê', 'e'}, {U'ë', 'e'}, {U'è', 'e'}, {U'ï', 'i'}, {U'î', 'i'}, {U'ì', 'i'}, {U'Ä', 'A'}, {U'Å', 'A'},
    {U'É', 'E'}, {U'æ', 'a'}, {U'Æ', 'A'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ò', 'o'}, {U'û', 'u'}, {U'ù', 'u'},
    {U'ÿ', 'y'}, {U'Ö', 'O'}, {U'Ü', 'U'}, {U'¢', 'c'}, {U'£', 'L'}, {U'¥', 'Y'}, {U'₧', 'P'}, {U'ƒ', 'f'},
    {U'á', 'a'}, {U'í', 'i'}, {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ª', 'a'}, {U'º', 'o'},
    {U'¿', '?'}, {U'⌐', '-'}, {U'¬', '-'}, {U'½', '?'}, {U'¼', '?'}, {U'¡', '!'}, {U'«', '<'}, {U'»', '>'},
    {U'α', 'a'}, {U'ß', 's'}, {U'Γ', 'G'}, {U'π', 'p'}, {U'Σ', 'S'}, {U'σ', 's'}, {U'µ', 'u'}, {U'τ', 't'},
    {U'Φ', 'F'}, {U'Θ', 'O'}, {U'Ω', 'O'}, {U'δ', 'd'}, {U'∞', '8'}, {U'φ', 'f'}, {U'ε', 'e'}, {U'∩', 'n'},
    {U'≡', '='}, {U'±', '+'}, {U'≥', '>'}, {U'≤', '<'}, {U'⌠', '|'}, {U'⌡', '|'}, {U'÷', '/'}, {U'≈', '~'},
    {U'°', 'o'}, {U'∙', '.'}, {U'·', '.'}, {U'√', 'v'}, {U'ⁿ', 'n'}, {U'²', '2'}, {U'\u00A0', ' '},
    // The blocks and the shades.
    {U'█', '#'}, {U'▀', '#'}, {U'▄', '#'}, {U'▌', '#'}, {U'▐', '#'}, {U'░', '#'}, {U'▒', '#'}, {U'▓', '#'},
    {U'■', '#'},
    // The glyphs of the control bytes.
    {U'☺', 'o'}, {U'☻', 'o'}, {U'♥', 'v'}, {U'♦', 'o'}, {U'♣', '*'}, {U'♠', '*'}, {U'•', '*'}, {U'◘', 'o'},
    {U'○', 'o'}, {U'◙', 'o'}, {U'♂', 'm'}, {U'♀', 'f'}, {U'♪', 'd'}, {U'♫', 'd'}, {U'☼', '*'}, {U'►', '>'},
    {U'◄', '<'}, {U'↕', '|'}, {U'‼', '!'}, {U'¶', 'P'}, {U'§', 'S'}, {U'▬', '-'}, {U'↨', '|'}, {U'↑', '^'},
    {U'↓', 'v'}, {U'→', '>'}, {U'←', '<'}, {U'∟', 'L'}, {U'↔', '-'}, {U'▲', '^'}, {U'▼', 'v'}, {U'⌂', '^'},
    // Signs of the front ends' own texts (the words of the pictures, the notices).
    {U'×', 'x'}, {U'–', '-'}, {U'—', '-'}, {U'‘', '\''}, {U'’', '\''}, {U'“', '"'}, {U'”', '"'}, {U'„', '"'},
    {U'…', '.'},
};

// The box-drawing block U+2500..U+257F: its lines as - and |, and where they meet +.
char BoxStandIn(char32_t c) {
  switch (c) {
    case U'─': case U'━': case U'┄': case U'┅': case U'┈': case U'┉': case U'╌': case U'╍':
    case U'╴': case U'╶': case U'╸': case U'╺': case U'╼': case U'╾':
      return '-';
    case U'═': return '=';
    case U'│': case U'┃': case U'┆': case U'┇': case U'┊': case U'┋': case U'╎': case U'╏':
    case U'║': case U'╵': case U'╷': case U'╹': case U'╻': case U'╽': case U'╿':
      return '|';
    case U'╱': return '/';
    case U'╲': return '\\';
    case U'╳': return 'X';
    // Corners, tees and crossings, such as ┌ or ╬.
    default: return '+';
  }
}

int KindOf(char32_t c) {
  if (c >= 0x2500 && c <= 0x257F) return kLines;
  if ((c >= 0x2580 && c <= 0x259F) || c == U'■') return kBlocks;
  char near = StandIn(c);
  return std::isalpha(static_cast<unsigned char>(near)) && c < 0x400 ? kLetters : kOthers;
}

}  // namespace

char StandIn(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return static_cast<char>(c);
  if (c >= 0x2500 && c <= 0x257F) return BoxStandIn(c);
  // The ranges go before the table, so a box or block character without a row still gets a fitting
  // sign rather than the final '?'.
  if (c >= 0x2580 && c <= 0x259F) return '#';  // the other blocks: eighths, quadrants
  for (const Near& n : kNear) {
    if (n.c == c) return n.ascii;
  }
  return '?';
}

Charset Charset::OfLocale() {
  std::string name = LocaleName();
  // Looked up apart from the program's own locale, which stays "C" for everything else.
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  // newlocale fails when the environment names a locale that is not installed. The name alone then
  // decides: "fi_FI.UTF-8" still gives UTF-8, and a name without it falls back to ASCII.
  if (!locale) return Charset(NamesUtf8(name) ? "UTF-8" : std::string(kAscii));
  std::string codeset = nl_langinfo_l(CODESET, locale);
  freelocale(locale);
  return Charset(codeset);
}

Charset::Charset(std::string codeset) : name_(std::move(codeset)) {
  // An exact match here, unlike NamesUtf8, because this is the name of a set and not of a locale.
  utf8_ = Lower(name_) == "utf-8" || Lower(name_) == "utf8";
  if (!utf8_) to_set_ = iconv_open(name_.c_str(), "UTF-8");
}

Charset::~Charset() {
  if (to_set_ != kNoConverter) iconv_close(to_set_);
}

// The assignment closes any converter already in to_set_, so the member must start out as
// kNoConverter for this to work.
Charset::Charset(Charset&& other) noexcept { *this = std::move(other); }

Charset& Charset::operator=(Charset&& other) noexcept {
  if (this == &other) return *this;
  if (to_set_ != kNoConverter) iconv_close(to_set_);
  name_ = std::move(other.name_);
  utf8_ = other.utf8_;
  // Takes the converter away from the other object, so its destructor does not close it a second
  // time.
  to_set_ = std::exchange(other.to_set_, kNoConverter);
  encoded_ = std::move(other.encoded_);
  decoded_ = std::move(other.decoded_);
  stand_in_kinds_ = other.stand_in_kinds_;
  return *this;
}

Charset::Encoded Charset::Encode(char32_t c) {
  if (c < 0x80) return {std::string(1, static_cast<char>(c)), 0};
  if (to_set_ != kNoConverter) {
    std::string utf8;
    cp437::AppendUtf8(utf8, c);
    char buffer[16];
    char* in = utf8.data();
    size_t in_left = utf8.size();
    char* out = buffer;
    size_t out_left = sizeof buffer;
    // Puts the converter back in its initial state, so a character that failed before cannot
    // affect this one.
    iconv(to_set_, nullptr, nullptr, nullptr, nullptr);
    // Whole means no error, no input left over, and a successful last call with no input, which
    // writes whatever a set with shift states needs to get back to its start.
    bool whole = iconv(to_set_, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1) && in_left == 0 &&
                 iconv(to_set_, nullptr, nullptr, &out, &out_left) != static_cast<size_t>(-1);
    std::string bytes(buffer, static_cast<size_t>(out - buffer));
    // Bytes a terminal could obey are refused even when the conversion worked. In code page 437 é
    // is 0x82, inside the C1 range, so it goes out as 'e'.
    bool control = std::any_of(bytes.begin(), bytes.end(), [](char b) {
      unsigned char u = static_cast<unsigned char>(b);
      return u < 0x20 || u == 0x7F || (u >= kFirstC1 && u <= kLastC1);
    });
    if (whole && !bytes.empty() && !control) return {bytes, 0};
  }
  return {std::string(1, StandIn(c)), KindOf(c)};
}

void Charset::Append(std::string& out, char32_t c) {
  if (utf8_) {
    cp437::AppendUtf8(out, c);
    return;
  }
  auto found = encoded_.find(c);
  // The answer for a character stays the same for this set, so iconv runs only the first time it
  // is seen.
  if (found == encoded_.end()) found = encoded_.emplace(c, Encode(c)).first;
  out += found->second.bytes;
  stand_in_kinds_ |= found->second.stand_in_kind;
}

std::string Charset::FromUtf8(std::string_view utf8) {
  if (utf8_) return std::string(utf8);
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // The shift leaves the lead byte's payload bits. For ä, 0xC3 0xA4, the length is 2 and the
    // mask 0x1F, giving 3; the next byte adds 0x24, and 3 * 64 + 36 is 228, U+00E4.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    // The bound on i + k keeps a sequence cut off at the end of the text from reading past it.
    for (int k = 1; k < length && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    // A stray continuation byte stands for nothing we could show.
    Append(out, length == 1 && lead >= 0x80 ? U'?' : c);
    i += static_cast<size_t>(length);
  }
  return out;
}

std::string Charset::ToUtf8(std::string_view bytes) {
  if (utf8_) return std::string(bytes);
  if (!decoded_) {
    // One entry for each byte from 0x80 to 0xFF, so 0xE4 is at 0x64. Entries that do not convert
    // stay empty, and ToUtf8 drops those bytes from the text.
    decoded_ = std::make_unique<std::string[]>(0x80);
    iconv_t from_set = iconv_open("UTF-8", name_.c_str());
    for (int b = 0x80; b <= 0xFF && from_set != kNoConverter; ++b) {
      char byte = static_cast<char>(b);
      char buffer[8];
      char* in = &byte;
      size_t in_left = 1;
      char* out = buffer;
      size_t out_left = sizeof buffer;
      // Each byte is tried from a fresh state, or the start of a multibyte character would spill
      // into the next try.
      iconv(from_set, nullptr, nullptr, nullptr, nullptr);
      // A byte that is not a whole character alone (the start of a multibyte one) is left out.
      if (iconv(from_set, &in, &in_left, &out, &out_left) != static_cast<size_t>(-1) && in_left == 0) {
        decoded_[b - 0x80].assign(buffer, static_cast<size_t>(out - buffer));
      }
    }
    if (from_set != kNoConverter) iconv_close(from_set);
  }
  std::string out;
  for (char b : bytes) {
    unsigned char u = static_cast<unsigned char>(b);
    if (u < 0x80) out += b;
    else out += decoded_[u - 0x80];
  }
  return out;
}

std::string Charset::StandInNote() const {
  // In ASCII: the note itself goes to the same terminal.
  std::string shown;
  auto add = [&](int kind, const char* words) {
    // The kinds are bits, so marked letters and box lines together make 5, and the note names
    // those two with a comma between. With UTF-8 no bit is ever set, as Append returns before it
    // gets that far.
    if (!(stand_in_kinds_ & kind)) return;
    if (!shown.empty()) shown += ", ";
    shown += words;
  };
  add(kLetters, "the letters with marks without them (a for a-umlaut)");
  add(kBlocks, "the blocks as #");
  add(kLines, "the box lines as + - |");
  add(kOthers, "the other signs as near ones or ?");
  return "the locale's character set (" + name_ + ") lacks some of the game's characters, so " + shown +
         "; a UTF-8 locale (LANG=C.UTF-8) shows them all";
}

}  // namespace frontend
