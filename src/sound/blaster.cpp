// SPDX-FileCopyrightText: 2026 The Tolvio 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the card from BLASTER and talking to its DSP by polling.
#include <locale>
#include <sstream>
#include <string>

#include "platform/platform.h"
#include "sound/card.h"
#include "sound/sound.h"

namespace sound {

int16_t BasePort = 0;
int16_t DmaChannel = 0;

namespace {

// Status reads before a wait gives up: about half a second of port time.
constexpr int kStatusReadsBeforeGivingUp = 65'536;
constexpr int kResetSettleReads = 4;
constexpr uint8_t kResetStart = 1, kResetEnd = 0;
constexpr int kBasePortDigits = 3;

bool g_no_answer = false;
bool g_no_answer_reported = false;

void NoteNoAnswer() {
  g_no_answer = true;
  if (g_no_answer_reported) return;
  g_no_answer_reported = true;
  platform::Print("Sound Blaster ei vastaa.");
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Up to three hexadecimal digits from `at`; 0 when there is none.
int16_t ReadHex(const std::string& text, size_t at) {
  int value = 0;
  for (size_t i = at; i < text.size() && i < at + kBasePortDigits; ++i) {
    int digit = HexDigit(text[i]);
    if (digit < 0) break;
    value = value * 16 + digit;
  }
  return static_cast<int16_t>(value);
}

// The one decimal digit at `at`; 0 when it is no digit or the text has ended.
int16_t ReadDigit(const std::string& text, size_t at) {
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return 0;
  return static_cast<int16_t>(text[at] - '0');
}

}  // namespace

void ResetDriver() {
  BasePort = 0;
  DmaChannel = 0;
  g_no_answer = false;
  g_no_answer_reported = false;
  ForgetSampleBuffer();
}

bool DspStoppedAnswering() { return g_no_answer; }

void ForgetDspSilence() {
  g_no_answer = false;
  g_no_answer_reported = false;
}

int16_t ParseBlaster(int16_t& dma_channel, int16_t& base_port, int16_t& irq_number) {
  std::optional<std::string> blaster = platform::GetEnv("BLASTER");
  if (!blaster || blaster->empty()) {
    platform::Print("BLASTER-ympäristömuuttujaa ei ole asetettu.");
    return kFalse;
  }
  const std::string& text = *blaster;
  // Every position counts, not just the starts of fields; the last of a letter wins.
  for (size_t i = 0; i < text.size(); ++i) {
    switch (text[i]) {
      case 'A': base_port = ReadHex(text, i + 1); break;
      case 'I': irq_number = ReadDigit(text, i + 1); break;
      case 'D': dma_channel = ReadDigit(text, i + 1); break;
      default: break;
    }
  }
  return kTrue;
}

int16_t ResetDsp() {
  platform::Out(CardPort(kDspReset), kResetStart);
  for (int i = 0; i < kResetSettleReads; ++i) platform::In(CardPort(kDspReset));
  platform::Out(CardPort(kDspReset), kResetEnd);
  uint8_t status = platform::In(CardPort(kDspReadStatus));
  uint8_t answer = platform::In(CardPort(kDspReadData));
  return ((status & kDspStatusBit) && answer == kDspResetAnswer) ? kTrue : kFalse;
}

void WriteDsp(int16_t value) {
  for (int reads = 0; reads < kStatusReadsBeforeGivingUp; ++reads) {
    if ((platform::In(CardPort(kDspWriteStatus)) & kDspStatusBit) == 0) {
      platform::Out(CardPort(kDspWrite), static_cast<uint8_t>(value & 0xFF));
      return;
    }
  }
  NoteNoAnswer();
}

int16_t ReadDsp() {
  for (int reads = 0; reads < kStatusReadsBeforeGivingUp; ++reads) {
    if (platform::In(CardPort(kDspReadStatus)) & kDspStatusBit) {
      return platform::In(CardPort(kDspReadData));
    }
  }
  NoteNoAnswer();
  return 0;
}

void SetSpeaker(int16_t on) { WriteDsp(on != 0 ? kDspSpeakerOn : kDspSpeakerOff); }

float DspVersion() {
  WriteDsp(kDspGetVersion);
  int16_t major = ReadDsp();
  int16_t minor = ReadDsp();
  // Read back as the text "major.minor", so 4 and 5 give 4.5 and 4 and 13 give 4.13.
  std::string text = std::to_string(major) + "." + std::to_string(minor);
  // Parsed the same in every locale, as the run time's VAL did.
  std::istringstream in(text);
  in.imbue(std::locale::classic());
  float version = 0;
  in >> version;
  return version;
}

}  // namespace sound
