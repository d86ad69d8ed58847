#include "dream/state.h"

#include "dream/scenes.h"

namespace dream {

State& Dream() {
  static State state;
  return state;
}

void ResetDream() {
  Dream() = State{};
  ForgetBuildingChoices();
}

}  // namespace dream
