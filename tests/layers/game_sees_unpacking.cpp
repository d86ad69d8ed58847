// The unpacker's file protocol is for the unpacker alone: this must not compile.
#include "platform/platform.h"
#include "platform/unpacking.h"

void Probe() { platform::BeginUnpacking(); }
