#pragma once
// Placeholder until the sound driver lands.
#include <cstdint>
#include <string_view>
namespace sound {
void PlayWave(std::string_view file, int32_t rate);
}
