// The parts front ends share never see the program above them: this must not compile.
#include "frontend/common/front_end.h"
#include "app/session.h"

void Probe() {}
