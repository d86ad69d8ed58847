#include "programs/programs.h"
namespace programs {
int Packless(const std::vector<std::string>&, dos::Output&) { return 1; }
}
