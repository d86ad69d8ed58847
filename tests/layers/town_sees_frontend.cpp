// A game file sees the platform only, never a front end: this must not compile.
#include "platform/platform.h"
#include "frontend/common/front_end.h"

void Probe() { platform::Cls(); }
