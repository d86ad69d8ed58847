#include "town/state.h"

namespace town {

State& Town() {
  static State state;
  return state;
}

void ResetTown() { Town() = State{}; }

}  // namespace town
