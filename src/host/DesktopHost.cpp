// Answers go through a one-shot timer of the engine's own (null target, never paused). A timer
// made during the scheduler's pass (actions, updates, timers) starts with the next frame, and one
// made after it or between frames (a touch) runs in the next frame's pass; so a button's answer
// comes in the frame after its call.
#include "host/DesktopHost.h"

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"
#include "flow/LSAdHandler.h"

#include <algorithm>
#include <array>
#include <string>

namespace {
constexpr std::array<int, 7> kAnsweredCodes = {101, 102, 703, 801, 802, 901, 902};
}

bool DesktopHost::answers(int code) {
    return std::find(kAnsweredCodes.begin(), kAnsweredCodes.end(), code) != kAnsweredCodes.end();
}

void DesktopHost::playerStatus(int code) {
    if (mVerbose) eng::log("host: status %d", code);
    if (!answers(code)) return;
    // The callback holds only the code, so the host may go away before it runs.
    std::string key = "host.answer." + std::to_string(mAnswerCount++);
    eng::Director::getInstance()->getScheduler()->schedule(
        nullptr, [code](float) { delayMessage(code); }, 0.f, 0, 0.f, key);
}

void DesktopHost::vibrate(long long ms) {
    if (mVerbose) eng::log("host: vibrate %lld ms", ms);
}

void DesktopHost::cancelVibrate() {
    if (mVerbose) eng::log("host: cancel vibrate");
}
