// Shut-down shared by the desktop and headless hosts.
#include "engine/backend/EngineShutdown.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/store/UserDefault.h"

namespace eng {

void shutDownEngine() {
    Director* director = Director::getInstance();
    if (!director->isEnded()) {
        // The end takes effect in a frame of its own, whose frame-end hooks still run.
        director->end();
        director->startAnimation();
        director->mainLoop(0.f);
    }
    // Values set after the last frame (by a background hook, say) are committed too.
    UserDefault::flushIfOpen();
    AudioEngine::getInstance().end();
    Director::destroyInstance();
}

} // namespace eng
