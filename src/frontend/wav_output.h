#pragma once
// Placeholder until the wave writer lands.
#include <string>

#include "machine/audio.h"

namespace frontend {
class WavOutput : public machine::AudioSink {
 public:
  explicit WavOutput(const std::string&) {}
  bool Ok() const { return true; }
  void Samples(machine::Micros, int, std::span<const int16_t>) override {}
};
}  // namespace frontend
