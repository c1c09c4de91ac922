// The current host.
#include "state/Host.h"

namespace {
// Holds one unowned Host pointer, null until setCurrent() sets it.
Host* gCurrent = nullptr;
}

Host* Host::current() {
    return gCurrent;
}
void Host::setCurrent(Host* host) {
    gCurrent = host;
}
