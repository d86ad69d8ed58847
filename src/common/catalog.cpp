// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/catalog.h"

#include <cstdint>

namespace texts {
namespace {

// The .mo layout (GNU gettext manual, "The Format of GNU MO Files"): a magic number in
// the file's byte order, a revision, the count of strings, and where the tables of the
// original and of the translated strings start; each table entry is a length and an
// offset, and each string ends in a NUL that its length does not count.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;
constexpr size_t kHeaderBytes = 28;
constexpr char kContextEnd = '\x04';

struct Reader {
  std::string_view bytes;
  bool swapped = false;

  std::optional<uint32_t> Word(size_t at) const {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    uint32_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(bytes[at + i]);
    return swapped ? b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3] : b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0];
  }

  // The string of table entry `index`; plural forms after the first NUL are left out.
  std::optional<std::string_view> String(uint32_t table, uint32_t index) const {
    std::optional<uint32_t> length = Word(size_t{table} + size_t{index} * 8);
    std::optional<uint32_t> offset = Word(size_t{table} + size_t{index} * 8 + 4);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset <= *length) return std::nullopt;
    if (bytes[size_t{*offset} + *length] != '\0') return std::nullopt;
    std::string_view text = bytes.substr(*offset, *length);
    return text.substr(0, text.find('\0'));
  }
};

}  // namespace

std::string CatalogKey(std::string_view context, std::string_view text) {
  if (context.empty()) return std::string(text);
  return std::string(context) + kContextEnd + std::string(text);
}

std::optional<Catalog> Catalog::Read(std::string_view mo, std::string& error) {
  Reader reader{mo};
  std::optional<uint32_t> magic = reader.Word(0);
  if (mo.size() < kHeaderBytes || !magic || (*magic != kMagic && *magic != kMagicSwapped)) {
    error = "not a gettext catalog (.mo)";
    return std::nullopt;
  }
  reader.swapped = *magic == kMagicSwapped;
  uint32_t revision = *reader.Word(4);
  if (revision >> 16 > 1) {
    error = "a catalog of revision " + std::to_string(revision >> 16) + ", newer than this program reads";
    return std::nullopt;
  }
  uint32_t count = *reader.Word(8), originals = *reader.Word(12), translations = *reader.Word(16);
  if (count > mo.size() / 16) {
    error = "damaged: more strings than the file has room for";
    return std::nullopt;
  }
  Catalog catalog;
  for (uint32_t i = 0; i < count; ++i) {
    std::optional<std::string_view> original = reader.String(originals, i);
    std::optional<std::string_view> translation = reader.String(translations, i);
    if (!original || !translation) {
      error = "damaged: string " + std::to_string(i) + " lies outside the file";
      return std::nullopt;
    }
    // The empty text is the catalog's own header, never a text of the game.
    if (original->empty()) continue;
    catalog.entries_.emplace(*original, *translation);
  }
  return catalog;
}

const std::string* Catalog::Find(std::string_view context, std::string_view finnish) const {
  auto found = entries_.find(CatalogKey(context, finnish));
  return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace texts
