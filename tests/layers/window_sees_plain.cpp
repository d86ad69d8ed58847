// One front end never includes another's folder: this must not compile.
#include "frontend/common/front_end.h"
#include "frontend/plain/typed_keys.h"

void Probe() {}
