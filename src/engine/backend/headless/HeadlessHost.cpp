// The headless run: same start-up order as the desktop host (view on the director before the
// application launches), fixed 1/60 s frames, the same orderly shut-down.
#include "engine/backend/headless/HeadlessHost.h"

#include "engine/backend/EngineShutdown.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/View.h"
#include "engine/scene/Director.h"

namespace eng {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(const Options& options) : mOptions(options) {}

HeadlessHost::~HeadlessHost() {
    // The director was given the address of a member of this host, so it must let go before that
    // member is destroyed. A backend set by someone else is left alone.
    if (Director* director = Director::getInstanceIfAlive())
        if (director->getRenderBackend() == &mBackend) director->setRenderBackend(nullptr);
}

int HeadlessHost::run(Application& app) {
    if (mOptions.seed) Random::seed(*mOptions.seed);
    Director* director = Director::getInstance();
    director->setRenderBackend(&mBackend);
    director->setOpenGLView(View::create("snackbar"));
    app.initGLContextAttrs();

    int status = 0;
    if (app.applicationDidFinishLaunching()) {
        for (mFramesRun = 0; mFramesRun < mOptions.frames && !director->isEnded(); ++mFramesRun)
            director->mainLoop(static_cast<float>(director->getAnimationInterval()));
    } else {
        log("The application did not launch");
        status = 1;
    }
    shutDownEngine();
    return status;
}

} // namespace eng
