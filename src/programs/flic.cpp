// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "programs/flic.h"

#include <algorithm>
#include <optional>

namespace programs {
namespace {

// Chunk types.
constexpr uint16_t kFrameChunk = 0xF1FA;
constexpr uint16_t kPrefixChunk = 0xF100;
constexpr uint16_t kColour256 = 4;
constexpr uint16_t kDeltaFlc = 7;
constexpr uint16_t kColour64 = 11;
constexpr uint16_t kDeltaFli = 12;
constexpr uint16_t kBlack = 13;
constexpr uint16_t kByteRun = 15;
constexpr uint16_t kCopy = 16;
constexpr uint16_t kPostageStamp = 18;

constexpr size_t kHeaderSize = 128;
constexpr size_t kChunkHeaderSize = 6;
constexpr size_t kFrameHeaderSize = 16;
constexpr int kDefaultSpeedMs = 70;

// A bounds-checked little-endian reader over one chunk.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // at_ never passes the size, so the subtraction cannot wrap, whereas at_ + n could for a huge n
  // taken from the file.
  bool Has(size_t n) const { return n <= bytes_.size() - at_; }
  std::optional<uint8_t> U8() {
    if (!Has(1)) return std::nullopt;
    return bytes_[at_++];
  }
  std::optional<uint16_t> U16() {
    if (!Has(2)) return std::nullopt;
    uint16_t v = static_cast<uint16_t>(bytes_[at_] | bytes_[at_ + 1] << 8);
    at_ += 2;
    return v;
  }
  // If the high half is missing, the low half has already been taken. The callers give up at a
  // failed read, so the position no longer matters then.
  std::optional<uint32_t> U32() {
    auto lo = U16();
    auto hi = lo ? U16() : std::nullopt;
    if (!hi) return std::nullopt;
    return static_cast<uint32_t>(*lo | (uint32_t{*hi} << 16));
  }
  std::optional<std::span<const uint8_t>> Bytes(size_t n) {
    if (!Has(n)) return std::nullopt;
    auto s = bytes_.subspan(at_, n);
    at_ += n;
    return s;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// Each packet skips some entries and then sets a run, and the index carries on between packets:
// skip 2, count 3 sets entries 2 to 4, and a following skip of 1 starts at 6. A count of 0 stands
// for 256.
bool DecodeColours(Reader& r, std::array<FlicColour, 256>& palette, bool six_bit) {
  auto packets = r.U16();
  if (!packets) return false;
  size_t index = 0;
  for (int p = 0; p < *packets; ++p) {
    auto skip = r.U8();
    auto count = skip ? r.U8() : std::nullopt;
    if (!count) return false;
    index += *skip;
    size_t n = *count == 0 ? 256 : *count;
    for (size_t i = 0; i < n; ++i) {
      auto rgb = r.Bytes(3);
      if (!rgb) return false;
      // Colours past the last entry are still read, to keep in step with the packets, but not
      // stored.
      if (index < palette.size()) {
        // Six-bit components are spread over the byte by a shift: 63 becomes 252.
        auto scale = [&](uint8_t v) { return static_cast<uint8_t>(six_bit ? (v & 63) << 2 : v); };
        palette[index] = {scale((*rgb)[0]), scale((*rgb)[1]), scale((*rgb)[2])};
      }
      ++index;
    }
  }
  return true;
}

// Paints every row in full, so it needs nothing from the frame before. A row ends when its width
// is reached, not by a count.
bool DecodeByteRun(Reader& r, std::span<uint8_t> pixels) {
  for (int y = 0; y < FlicDecoder::kHeight; ++y) {
    if (!r.U8()) return false;  // the old packet count, not trusted
    int x = 0;
    uint8_t* row = pixels.data() + y * FlicDecoder::kWidth;
    while (x < FlicDecoder::kWidth) {
      auto count = r.U8();
      if (!count) return false;
      auto n = static_cast<int8_t>(*count);
      // A positive count repeats one byte, a negative one copies that many: 05h 09h paints five
      // pixels of 9, and FDh (-3) copies the next three bytes. The delta decoders use the signs
      // the other way round.
      if (n >= 0) {
        auto value = r.U8();
        if (!value) return false;
        int run = std::min<int>(n, FlicDecoder::kWidth - x);
        std::fill_n(row + x, run, *value);
        x += n;
      } else {
        auto literal = r.Bytes(static_cast<size_t>(-n));
        if (!literal) return false;
        // Only the drawing is cut at the right edge. The literal bytes have been taken in full, so
        // the next row starts at the right place in the data.
        int run = std::min<int>(-n, FlicDecoder::kWidth - x);
        std::copy_n(literal->begin(), run, row + x);
        x += -n;
      }
    }
  }
  return true;
}

// Changes only the pixels the packets name and leaves the rest of the previous frame. The count at
// the start covers lines with packets; rows passed over by skip words are not in it.
bool DecodeDeltaFlc(Reader& r, std::span<uint8_t> pixels) {
  constexpr int W = FlicDecoder::kWidth, H = FlicDecoder::kHeight;
  auto lines = r.U16();
  if (!lines) return false;
  int y = 0;
  for (int line = 0; line < *lines; ++line) {
    // Opcode words before the packet count: line skips and the odd last byte.
    std::optional<uint16_t> word;
    for (;;) {
      word = r.U16();
      if (!word) return false;
      uint16_t kind = *word & 0xC000;
      // The word is a negative number and y moves down by its size: FFF6h is -10 and takes y from
      // 20 to 30.
      if (kind == 0xC000) {
        // Held at the bottom: below it nothing is drawn, and skips cannot add up past an int.
        y = std::min(y - static_cast<int16_t>(*word), H);
      } else if (kind == 0x8000) {
        // Sets the last pixel of the row and stays on it; the packet count is still to come.
        if (y >= 0 && y < H) pixels[y * W + W - 1] = static_cast<uint8_t>(*word & 0xFF);
      } else {
        // With the top bit clear the word is the packet count, which ends the opcodes for this
        // line.
        break;
      }
    }
    int x = 0;
    for (int p = 0; p < *word; ++p) {
      auto skip = r.U8();
      auto count = skip ? r.U8() : std::nullopt;
      if (!count) return false;
      x += *skip;
      auto n = static_cast<int8_t>(*count);
      // Works in pairs of pixels. A pair that starts in the last column writes only its first
      // byte, and x moves on even when nothing is drawn.
      auto put = [&](uint8_t a, uint8_t b) {
        if (y >= 0 && y < H && x >= 0 && x + 1 < W + 1) {
          if (x < W) pixels[y * W + x] = a;
          if (x + 1 < W) pixels[y * W + x + 1] = b;
        }
        x += 2;
      };
      // A positive count takes that many pairs from the data, a negative one repeats a single
      // pair: FEh (-2) with 5 and 6 writes 5, 6, 5, 6.
      if (n >= 0) {
        auto data = r.Bytes(static_cast<size_t>(n) * 2);
        if (!data) return false;
        for (int i = 0; i < n; ++i) put((*data)[2 * i], (*data)[2 * i + 1]);
      } else {
        auto data = r.Bytes(2);
        if (!data) return false;
        for (int i = 0; i < -n; ++i) put((*data)[0], (*data)[1]);
      }
    }
    ++y;
  }
  return true;
}

// Covers one unbroken band of rows, given by its first row and its height. Each row has its own
// packet count, 0 for a row that stays as it is, and the packets count single bytes, not pairs.
bool DecodeDeltaFli(Reader& r, std::span<uint8_t> pixels) {
  constexpr int W = FlicDecoder::kWidth, H = FlicDecoder::kHeight;
  auto first = r.U16();
  auto lines = first ? r.U16() : std::nullopt;
  if (!lines) return false;
  for (int line = 0; line < *lines; ++line) {
    int y = *first + line;
    auto packets = r.U8();
    if (!packets) return false;
    int x = 0;
    for (int p = 0; p < *packets; ++p) {
      auto skip = r.U8();
      auto count = skip ? r.U8() : std::nullopt;
      if (!count) return false;
      x += *skip;
      auto n = static_cast<int8_t>(*count);
      auto put = [&](uint8_t v) {
        // Rows and columns outside the picture are decoded but not drawn, so the data after them
        // is still read in step.
        if (y < H && x < W) pixels[y * W + x] = v;
        ++x;
      };
      if (n >= 0) {
        auto data = r.Bytes(static_cast<size_t>(n));
        if (!data) return false;
        for (uint8_t v : *data) put(v);
      } else {
        auto v = r.U8();
        if (!v) return false;
        for (int i = 0; i < -n; ++i) put(*v);
      }
    }
  }
  return true;
}

}  // namespace

// Keeps a view of the file and not a copy: the caller's bytes must stay in place for as long as
// NextFrame is called.
bool FlicDecoder::Open(std::span<const uint8_t> file, std::string& error) {
  file_ = file;
  Reader r(file);
  auto size = r.U32();
  auto magic = size ? r.U16() : std::nullopt;
  auto frames = magic ? r.U16() : std::nullopt;
  auto width = frames ? r.U16() : std::nullopt;
  auto height = width ? r.U16() : std::nullopt;
  auto depth = height ? r.U16() : std::nullopt;
  auto flags = depth ? r.U16() : std::nullopt;
  auto speed = flags ? r.U32() : std::nullopt;
  // Each read above depends on the one before, so an empty speed shows a shortage in any of them.
  // The full header size is needed too, for the offset bytes read further down.
  if (!speed || file.size() < kHeaderSize) {
    error = "tiedosto on liian lyhyt";
    return false;
  }
  if (*magic != kMagicFlc) {
    error = "ei ole FLC-animaatio";
    return false;
  }
  if (*width != kWidth || *height != kHeight || (*depth != 8 && *depth != 0)) {
    error = "vain 320x200-kokoiset 256-väriset animaatiot käyvät";
    return false;
  }
  frames_ = *frames;
  // The delay between frames in milliseconds; 0 or more than ten seconds is taken as unusable and
  // replaced by the default.
  speed_ms_ = *speed == 0 || *speed > 10'000 ? kDefaultSpeedMs : static_cast<int>(*speed);
  position_ = kHeaderSize;
  // An offset to the first frame, when the header gives one, skips the prefix chunks.
  uint32_t oframe1 = file[80] | file[81] << 8 | file[82] << 16 | static_cast<uint32_t>(file[83]) << 24;
  // An offset that points into the header or past the end is ignored, and reading starts right
  // after the header.
  if (oframe1 >= kHeaderSize && oframe1 < file.size()) position_ = oframe1;
  frame_index_ = 0;
  return true;
}

// Decodes onto what the buffers already hold, so the caller must pass the same pixels and palette
// from frame to frame. On failure they may be partly changed.
bool FlicDecoder::NextFrame(std::span<uint8_t> pixels, std::array<FlicColour, 256>& palette,
                            bool& palette_changed, std::string& error) {
  palette_changed = false;
  if (pixels.size() < static_cast<size_t>(kWidth * kHeight)) {
    error = "kuvapuskuri on liian pieni";
    return false;
  }
  for (;;) {
    Reader r(file_.subspan(std::min(position_, file_.size())));
    auto size = r.U32();
    auto type = size ? r.U16() : std::nullopt;
    // A size of at least the chunk header makes every turn of the loop move forward, and one
    // within the remaining bytes keeps position_ inside the file.
    if (!type || *size < kChunkHeaderSize || *size > file_.size() - position_) {
      error = "ruutu " + std::to_string(frame_index_ + 1) + " on katkennut";
      // Comes after the message, which still needs the old index. A damaged frame body further
      // down leaves the index alone, and as position_ is already past that chunk, the next call
      // goes on with the one after it.
      frame_index_ = frames_;
      return false;
    }
    std::span<const uint8_t> chunk = file_.subspan(position_, *size);
    position_ += *size;
    if (*type == kPrefixChunk) continue;
    if (*type != kFrameChunk) {
      error = "tuntematon lohko ruudussa " + std::to_string(frame_index_ + 1);
      frame_index_ = frames_;
      return false;
    }
    ++frame_index_;
    Reader frame(chunk);
    frame.Bytes(kChunkHeaderSize);
    auto subchunks = frame.U16();
    // Passes over the rest of the frame header: 16 bytes less the 6 of the chunk header and the 2
    // just read leaves 8.
    if (!subchunks || !frame.Bytes(kFrameHeaderSize - kChunkHeaderSize - 2)) {
      error = "ruutu " + std::to_string(frame_index_) + " on vaurioitunut";
      return false;
    }
    for (int c = 0; c < *subchunks; ++c) {
      auto sub_size = frame.U32();
      auto sub_type = sub_size ? frame.U16() : std::nullopt;
      std::optional<std::span<const uint8_t>> body;
      // The size includes the sub-chunk's own header, so 10 means 4 bytes of body. A size below 6
      // would wrap in the subtraction; it leaves the body empty and counts as damage.
      if (sub_type && *sub_size >= kChunkHeaderSize) body = frame.Bytes(*sub_size - kChunkHeaderSize);
      if (!body) {
        error = "ruutu " + std::to_string(frame_index_) + " on vaurioitunut";
        return false;
      }
      // With a reader of its own a decoder cannot run into the next sub-chunk, and bytes it leaves
      // unread do not shift the ones that follow.
      Reader data(*body);
      bool ok = true;
      switch (*sub_type) {
        // The flag is set even when decoding fails, because some entries may have been replaced by
        // then.
        case kColour256: ok = DecodeColours(data, palette, false), palette_changed = true; break;
        case kColour64: ok = DecodeColours(data, palette, true), palette_changed = true; break;
        case kByteRun: ok = DecodeByteRun(data, pixels); break;
        case kDeltaFlc: ok = DecodeDeltaFlc(data, pixels); break;
        case kDeltaFli: ok = DecodeDeltaFli(data, pixels); break;
        case kBlack: std::fill_n(pixels.begin(), kWidth * kHeight, 0); break;
        case kCopy: {
          auto raw = data.Bytes(kWidth * kHeight);
          ok = raw.has_value();
          if (ok) std::copy(raw->begin(), raw->end(), pixels.begin());
          break;
        }
        case kPostageStamp:
        default: break;  // nothing to show
      }
      if (!ok) {
        error = "ruutu " + std::to_string(frame_index_) + " on vaurioitunut";
        return false;
      }
    }
    return true;
  }
}

}  // namespace programs
