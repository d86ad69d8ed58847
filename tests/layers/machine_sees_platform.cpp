// A machine file may not call the platform above it: this must not compile.
#include "machine/clock.h"
#include "platform/platform.h"

void Probe() { platform::Cls(); }
