// The current host.
#include "flow/Host.h"

namespace {
// Not owned; null until a host is set, so callers test it.
Host* gCurrent = nullptr;
}

Host* Host::current() {
    return gCurrent;
}
void Host::setCurrent(Host* host) {
    gCurrent = host;
}
