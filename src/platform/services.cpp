#include "platform/services.h"

namespace platform {
namespace {
Services g_services;
}

void Attach(const Services& services) { g_services = services; }
void Detach() { g_services = {}; }
const Services& Attached() { return g_services; }

}  // namespace platform
