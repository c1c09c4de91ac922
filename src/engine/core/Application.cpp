// The single application object.
#include "engine/core/Application.h"

#include <cassert>

namespace eng {

namespace {
// Tracks the live application object: the constructor registers it, asserting there is no other,
// and the destructor clears the pointer only if still its own.
Application* gApplication = nullptr;
}

GLContextAttrs Application::sAttrs;

Application::Application() {
    assert(!gApplication && "one application object");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this) gApplication = nullptr;
}

Application* Application::getInstance() {
    return gApplication;
}

} // namespace eng
