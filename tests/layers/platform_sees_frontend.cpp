// The platform is the game's interface and knows nothing of front ends: this must not compile.
#include "platform/platform.h"
#include "frontend/records/recorder.h"

void Probe() {}
