// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "waves/wave_file.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace waves {
namespace {

// Turns a sound into a complete WAVE image in memory, then writes it to disk in one call. Samples
// are converted before the header is built, because two header fields depend on the final data
// length.
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBitsPerSample = 8;
constexpr int kFormatChunkSize = 16;

// Shifting out the low byte first gives RIFF's little-endian order on any host.
void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

std::string EncodeWave(const Sound& sound) {
  std::string data;
  data.reserve(sound.samples.size() + 1);
  for (float s : sound.samples) {
    double v = std::clamp(static_cast<double>(s), -1.0, 1.0);
    // Scaling by 127 around 128 maps -1 to 1, 0 to 128 and 1 to 255.
    data.push_back(static_cast<char>(std::clamp<long>(std::lround(128.0 + 127.0 * v), 0, 255)));
  }
  if (data.size() % 2) data.push_back(static_cast<char>(128));

  std::string out;
  out += "RIFF";
  // The RIFF size leaves out its own tag and size field, 8 bytes: three samples pad to 4, giving
  // 40.
  PutU32(out, static_cast<uint32_t>(kWaveHeaderSize - 8 + data.size()));
  out += "WAVE";
  out += "fmt ";
  PutU32(out, kFormatChunkSize);
  PutU16(out, kFormatPcm);
  PutU16(out, kChannels);
  PutU32(out, static_cast<uint32_t>(sound.rate));
  PutU32(out, static_cast<uint32_t>(sound.rate * kChannels * kBitsPerSample / 8));
  PutU16(out, kChannels * kBitsPerSample / 8);
  PutU16(out, kBitsPerSample);
  out += "data";
  PutU32(out, static_cast<uint32_t>(data.size()));
  return out + data;
}

void WriteWave(const std::string& path, const Sound& sound) {
  std::string bytes = EncodeWave(sound);
  // Binary mode keeps sample bytes equal to 10 from being expanded to CR LF on Windows.
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, as the stream stays in a failed state.
  if (!file) throw std::runtime_error(path + ": cannot write");
}

}  // namespace waves
