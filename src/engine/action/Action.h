// Actions change a node over time. Interval actions map elapsed time to progress t in [0, 1];
// instant ones act once. Time is exact: elapsed time is kept in double precision and a finished
// step of a sequence hands the time it did not use to the next step.
#pragma once

#include "engine/core/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual void startWithTarget(Node* target);
    // Called once when the action finishes or is stopped.
    virtual void stop();
    virtual bool isDone() const = 0;
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Sets progress t in [0, 1].
    virtual void update(float t) { (void)t; }
    virtual Action* clone() const = 0;

    Node* getTarget() const { return mTarget; }
    Node* getOriginalTarget() const { return mOriginalTarget; }
    void setTag(int tag) { mTag = tag; }
    int getTag() const { return mTag; }

protected:
    Action() = default;
    Node* mTarget = nullptr;
    Node* mOriginalTarget = nullptr;
    int mTag = INVALID_TAG;
};

// An action with a known duration (zero for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return mDuration; }
    void setDuration(float duration) { mDuration = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float mDuration = 0.f;
};

class ActionInterval : public FiniteTimeAction {
public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override { return mElapsed >= mDuration; }
    void step(float dt) override;
    ActionInterval* clone() const override = 0;
    // Seconds since start; may pass the duration by the part of the last frame left over.
    double getElapsed() const { return mElapsed; }

protected:
    double mElapsed = 0;
    bool mFirstTick = true;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return mDone; }
    void step(float dt) override;
    void update(float t) override;
    ActionInstant* clone() const override = 0;

protected:
    // The one thing an instant action does.
    virtual void execute() = 0;
    bool mDone = false;
};

} // namespace eng
