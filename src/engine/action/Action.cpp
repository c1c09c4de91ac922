// Base stepping of interval and instant actions.
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
    mTarget = target;
    mOriginalTarget = target;
}

void Action::stop() {
    mTarget = nullptr;
}

void FiniteTimeAction::setDuration(double duration) {
    mDuration = std::max(0.0, duration);
    mInverseDuration = mDuration > 0 ? 1.0 / mDuration : 0.0;
}

bool ActionInterval::initWithDuration(double duration) {
    setDuration(duration);
    mElapsed = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0;
}

bool ActionInterval::step(double dt) {
    mElapsed += dt;
    updateAt(mElapsed);
    return mElapsed >= mDuration;
}

void ActionInterval::updateAt(double time) {
    update(time >= mDuration ? 1.f : static_cast<float>(std::max(0.0, time * mInverseDuration)));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mDone = false;
}

bool ActionInstant::step(double) {
    update(1.f);
    return true;
}

void ActionInstant::update(float) {
    if (mDone) return;
    mDone = true;
    execute();
}

void ActionInstant::updateAt(double) {
    update(1.f);
}

} // namespace eng
