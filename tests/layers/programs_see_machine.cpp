// The programs reach the machine through the platform only: this must not compile.
#include "platform/platform.h"
#include "machine/vga.h"

void Probe() { platform::Cls(); }
