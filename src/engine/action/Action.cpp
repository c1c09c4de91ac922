// Base stepping of interval and instant actions.
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {

// The original target outlives stop(), which clears only mTarget. ActionManager::removeAction
// relies on it to find the node's list.
void Action::startWithTarget(Node* target) {
    mTarget = target;
    mOriginalTarget = target;
}

void Action::stop() { mTarget = nullptr; }

bool ActionInterval::initWithDuration(float duration) {
    mDuration = std::max(0.f, duration);
    mElapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0;
    mFirstTick = true;
}

// A zero duration gives t = 1 at the first step. Elapsed time isn't capped, so RepeatForever can
// read the surplus.
void ActionInterval::step(float dt) {
    mFirstTick = false;
    mElapsed += dt;
    float t = mDuration > 0 ? static_cast<float>(std::min(1.0, mElapsed / mDuration)) : 1.f;
    update(std::max(0.f, t));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mDone = false;
}

void ActionInstant::step(float) { update(1.f); }

void ActionInstant::update(float) {
    if (mDone) return;
    // Set before execute(), so a nested update can't run the action twice.
    mDone = true;
    execute();
}

} // namespace eng
