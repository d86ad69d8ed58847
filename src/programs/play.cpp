// PLAY: the animation player.
#include <string>

#include "platform/platform.h"
#include "programs/programs.h"

namespace programs {

int Play(const std::vector<std::string>& args, dos::Output& out) {
  if (args.empty()) {
    out.Line("PLAY: anna animaatiotiedoston nimi.");
    return 1;
  }
  const std::string& file = args[0];
  if (!platform::FileExists(file)) {
    out.Line("PLAY: " + file + ": tiedostoa ei löydy.");
    return 1;
  }
  out.Line("PLAY: " + file + ": tätä animaatiomuotoa ei tueta.");
  return 1;
}

}  // namespace programs
