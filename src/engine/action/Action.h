// Actions change a node over time. Interval actions map elapsed time to progress t in [0, 1];
// instant ones act once. Time is exact: elapsed time is kept in double precision down the whole
// chain of composites, and a finished step of a sequence hands the time it did not use to the next.
#pragma once

#include "engine/core/Ref.h"

#include <cstddef>
#include <new>

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Actions live in a pool of their own (see Action.cpp).
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, std::size_t size) noexcept;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped; a stopped action does nothing more,
    // even in the middle of a step that stopped it from one of its own callbacks.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds; true once the action is done.
    virtual bool step(double dt) = 0;
    // Sets progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual Action* clone() const = 0;

    Node* getTarget() const { return mTarget; }
    Node* getOriginalTarget() const { return mOriginalTarget; }
    // Between startWithTarget and stop.
    bool isRunning() const { return mTarget != nullptr; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }

protected:
    Action() = default;
    // First, so it fills the space after the reference count and the fields a step reads fit in
    // fewer cache lines.
    int mTag = INVALID_TAG;
    Node* mTarget = nullptr;
    Node* mOriginalTarget = nullptr;
};

// An action with a known duration (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    double getDuration() const { return mDuration; }
    void setDuration(double duration);
    // Shows the state `time` seconds after the start; a time at or past the duration is the end.
    // Composites hand their children local times through this, so no time goes through a float.
    virtual void updateAt(double time) = 0;
    FiniteTimeAction* clone() const override = 0;

protected:
    double mDuration = 0;
    // 1 / duration, so stepping divides nothing (0 for instant actions).
    double mInverseDuration = 0;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(double duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return mElapsed >= mDuration; }
    bool step(double dt) override;
    void updateAt(double time) override;
    ActionInterval* clone() const override = 0;
    // Seconds since start; may pass the duration by the part of the last frame left over.
    double getElapsed() const { return mElapsed; }

protected:
    double mElapsed = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return mDone; }
    bool step(double dt) override;
    void update(float t) override;
    void updateAt(double time) override;
    ActionInstant* clone() const override = 0;

protected:
    // The one thing an instant action does.
    virtual void execute() = 0;
    bool mDone = false;
};

} // namespace eng
