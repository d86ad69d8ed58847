// One front end never includes another's folder: this must not compile.
#include "frontend/common/front_end.h"
#include "frontend/terminal/terminal_caps.h"

void Probe() {}
