// Base stepping of interval and instant actions, and the storage every action lives in.
#include "engine/action/Action.h"

#include "engine/core/SizeClassPool.h"

#include <algorithm>

// A frame steps every running action, so actions are kept together, away from the nodes they
// move: stepping them then reads a few dense streams instead of hopping through the heap.

namespace eng {

namespace {
#ifndef ENG_POOLS_USE_HEAP
SizeClassPool& actionPool() {
    // Never destroyed: an action held by a static may be released after the pool would have gone.
    static SizeClassPool* pool = new SizeClassPool(16, 256);
    return *pool;
}
#endif
} // namespace

void* Action::operator new(std::size_t size) {
#ifdef ENG_POOLS_USE_HEAP
    return ::operator new(size);
#else
    return actionPool().allocate(size);
#endif
}

void* Action::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Action::operator delete(void* block, std::size_t size) noexcept {
#ifdef ENG_POOLS_USE_HEAP
    (void)size;
    ::operator delete(block);
#else
    actionPool().deallocate(block, size);
#endif
}

// The original target outlives stop(), which clears only mTarget. ActionManager::removeAction
// relies on it to find the node's list.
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
    // Set before execute(), so a nested update can't run the action twice.
    mDone = true;
    execute();
}

void ActionInstant::updateAt(double) {
    update(1.f);
}

} // namespace eng
