#include "dream/state.h"

namespace dream {

State& Dream() {
  static State state;
  return state;
}

}  // namespace dream
