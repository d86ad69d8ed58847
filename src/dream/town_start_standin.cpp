// Stand-in for the town episode's start while the town is still being built; the
// real one, when linked in, takes its place.
#include "platform/platform.h"
#include "town/state.h"

namespace town {

[[gnu::weak]] void EpisodeStart() { platform::EndProgram(0); }

}  // namespace town
