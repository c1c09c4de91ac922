// The desktop loop. A windowed frame runs when a full animation interval has passed, with the real
// elapsed time (clamped, so a stall or a debugger pause does not fling the game forward); the
// offscreen loop steps exactly one interval per frame so screenshots are repeatable.
#include "engine/backend/sdl/SdlHost.h"

#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/backend/EngineShutdown.h"
#include "engine/backend/sdl/SdlMixerAudioBackend.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/store/UserDefault.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {

namespace {
constexpr double kMaxFrameSeconds = 0.25;
// While in the background the loop only waits for events, this long at a time.
constexpr int kBackgroundWaitMs = 100;
} // namespace

SdlHost::SdlHost() : SdlHost(Options{}) {}

SdlHost::SdlHost(const Options& options) : mOptions(options) {
    if (!mOptions.screenshotPath.empty()) mOptions.offscreen = true;
}

SdlHost::~SdlHost() = default;

int SdlHost::run(Application& app) {
    mApp = &app;
    mFramesRun = 0;
    if (mOptions.seed) Random::seed(*mOptions.seed);
    app.initGLContextAttrs();

    mNoDisplay = false;
    if (mOptions.offscreen) {
        mView = SdlView::createOffscreen(mOptions.width, mOptions.height);
    } else if (!SdlView::canShowWindows()) {
        // Running on regardless would show nothing and never end.
        mNoDisplay = true;
    } else {
        SdlView::WindowOptions window;
        window.title = mOptions.title;
        window.width = mOptions.width;
        window.height = mOptions.height;
        mView = SdlView::createWindow(window);
    }
    if (!mView) {
        mApp = nullptr;
        return 1;
    }
    Director* director = Director::getInstance();
    director->setRenderBackend(mView->getBackend());
    director->setOpenGLView(mView);

    AudioEngine& audio = AudioEngine::getInstance();
    audio.setPathResolver([](const std::string& path) {
        std::string full = FileUtils::getInstance().fullPathForFilename(path);
        // A missing file keeps its asset name, so the backend's log line names it.
        return full.empty() ? path : full;
    });
    if (mOptions.sound && !mOptions.offscreen) audio.setBackend(std::make_unique<SdlMixerAudioBackend>());

    int status = 0;
    if (!app.applicationDidFinishLaunching()) {
        log("The application did not launch");
        status = 1;
    } else if (mOptions.offscreen) {
        status = runOffscreen() ? 0 : 1;
    } else {
        runWindowed();
    }
    shutdown();
    mApp = nullptr;
    return status;
}

void SdlHost::runWindowed() {
    Director* director = Director::getInstance();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [ticksPerSecond] {
        return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond;
    };
    double last = seconds();
    // Frames are due on a fixed beat, so the rate holds at the interval on average (and lines up
    // with a display refresh of the same rate) rather than drifting by each frame's lateness.
    double due = last;
    while (!director->isEnded() && !mView->windowShouldClose()) {
        SDL_Event event{};
        while (SDL_PollEvent(&event))
            handleEvent(event);
        if (mView->windowShouldClose()) break;
        if (mInBackground || !director->isAnimating()) {
            SDL_WaitEventTimeout(nullptr, kBackgroundWaitMs);
            // Time spent away is not game time.
            last = due = seconds();
            continue;
        }
        double now = seconds();
        double interval = director->getAnimationInterval();
        if (now < due) {
            // Sleep most of the wait; the last millisecond is spent polling for accuracy.
            if (due - now > 0.002) SDL_Delay(static_cast<Uint32>((due - now - 0.001) * 1000.0));
            continue;
        }
        due = now - due > interval ? now + interval : due + interval;
        director->mainLoop(static_cast<float>(std::min(now - last, kMaxFrameSeconds)));
        last = now;
        ++mFramesRun;
        if (mOptions.frames > 0 && mFramesRun >= mOptions.frames) break;
    }
}

bool SdlHost::runOffscreen() {
    Director* director = Director::getInstance();
    const double interval = director->getAnimationInterval();
    long frames = mOptions.frames;
    bool screenshot = !mOptions.screenshotPath.empty();
    // The frame whose end is `screenshotAt` seconds in; at least one, so there is a picture.
    if (screenshot) frames = std::max(1L, std::lround(mOptions.screenshotAt / interval));
    while (!director->isEnded() && (frames <= 0 || mFramesRun < frames)) {
        director->mainLoop(static_cast<float>(interval));
        ++mFramesRun;
    }
    if (!screenshot) return true;
    if (mFramesRun < frames) log("Ended after %ld frames; the last frame is the screenshot", mFramesRun);
    return mView->saveFrame(mOptions.screenshotPath);
}

void SdlHost::handleEvent(const SDL_Event& event) {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    switch (event.type) {
    case SDL_QUIT:
        mView->requestClose();
        return;
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            mView->requestClose();
            return;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            mView->syncFrameSize();
            return;
        case SDL_WINDOWEVENT_MINIMIZED:
            enterBackground();
            return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            enterForeground();
            return;
        default:
            return;
        }
    case SDL_KEYDOWN:
        if (event.key.repeat != 0 || mInBackground) return;
        if (event.key.keysym.sym == SDLK_ESCAPE)
            dispatcher->dispatchCustomEvent(kBackKeyEvent);
        else if (event.key.keysym.sym == SDLK_F11)
            mView->toggleFullscreen();
        return;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button != SDL_BUTTON_LEFT || mMouseDown || mInBackground) return;
        mMouseDown = true;
        mLastTouch =
            mView->frameToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        dispatcher->touchBegan(0, mLastTouch);
        return;
    case SDL_MOUSEMOTION:
        if (!mMouseDown) return;
        mLastTouch =
            mView->frameToDesign({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
        dispatcher->touchMoved(0, mLastTouch);
        return;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT || !mMouseDown) return;
        mMouseDown = false;
        mLastTouch =
            mView->frameToDesign({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        dispatcher->touchEnded(0, mLastTouch);
        return;
    default:
        return;
    }
}

void SdlHost::enterBackground() {
    if (mInBackground || !mApp) return;
    mInBackground = true;
    if (mMouseDown) {
        mMouseDown = false;
        Director::getInstance()->getEventDispatcher()->touchCancelled(0, mLastTouch);
    }
    mApp->applicationDidEnterBackground();
    // Going away may be the last the program sees of the game: what it stored is committed now.
    UserDefault::flushIfOpen();
}

void SdlHost::enterForeground() {
    if (!mInBackground || !mApp) return;
    mInBackground = false;
    mApp->applicationWillEnterForeground();
}

void SdlHost::shutdown() {
    // The director's end frees the view, and with it the backend, renderer and window.
    mView = nullptr;
    shutDownEngine();
    // The host owns SDL for the process: what SDL started on the side (its message bus link,
    // drivers) goes too.
    SDL_Quit();
}

} // namespace eng
