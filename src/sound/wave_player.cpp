#include "sound/sound.h"
namespace sound {
void PlayWave(std::string_view, int32_t) {}
}
