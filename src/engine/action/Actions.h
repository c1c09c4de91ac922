// The interval and instant actions the game builds its timed behaviour from, and the eases.
#pragma once

#include "engine/action/Action.h"
#include "engine/core/Math.h"

#include <functional>
#include <vector>

namespace eng {

// MoveTo builds on this class and inherits update(), so a change to how the offset is applied here
// reaches both.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

protected:
    // Protected because MoveTo plays through the inherited update(): the distance to a fixed
    // position depends on where the target stands, which is known only once the action starts.
    Vec2 mDelta;
    Vec2 mStart;
    Vec2 mPrevious;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    // Hides MoveBy::init, which takes the same parameters: the Vec2 is a position here and an
    // offset there.
    bool init(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    // Without this override MoveBy::clone() would run and the copy would have no mEnd. The
    // narrower return type spares a caller holding a MoveTo the cast.
    MoveTo* clone() const override;

private:
    Vec2 mEnd;
};

class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;

protected:
    Vec2 mDelta;
    float mHeight = 0.f;
    int mJumps = 1;
    Vec2 mStart;
    Vec2 mPrevious;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    // init() takes a scale for each axis, so a uniform scale of 2 is the same request as 2 and 2
    // here.
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override;

protected:
    float mEndX = 1.f, mEndY = 1.f;
    float mStartX = 1.f, mStartY = 1.f;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    // The per-frame work is ScaleTo's, since update() is not overridden; what sets this class
    // apart has to be settled at the start, when the target's own scale is known.
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;

private:
    // Kept apart from the inherited mEndX and mEndY, so working out the end scales for one run
    // does not overwrite the factors the next run needs.
    float mByX = 1.f, mByY = 1.f;
};

// Turns the short way round to the target angle (degrees, clockwise).
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateTo* clone() const override;

private:
    float mEnd = 0.f;
    float mStart = 0.f;
    // The signed turn from mStart to the end angle. Going the short way from 350 to 10 is a turn
    // of 20, not of -340.
    float mDiff = 0.f;
};

// Unlike the move and scale pairs, this shares no code with RotateTo: a relative turn is not
// shortened, so 720 can mean two full turns.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;

private:
    float mBy = 0.f;
    float mStart = 0.f;
};

class FadeTo : public ActionInterval {
public:
    // The opacity is a byte, 0 to 255. A larger integer wraps on conversion: 256 arrives as 0.
    static FadeTo* create(float duration, uint8_t opacity);
    bool init(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

protected:
    uint8_t mTo = 255;
    uint8_t mFrom = 255;
};

// Adds no start or update of its own, so a fade in runs exactly as a FadeTo does, from whatever
// start value FadeTo takes. FadeOut is built the same way.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    bool init(float duration, const Color3B& color);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override;

private:
    Color3B mTo;
    Color3B mFrom;
};

// Overrides neither startWithTarget() nor update(): its duration is its whole effect, which makes
// it a gap between the steps of a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

// Runs its actions one after another; time a finished step did not use goes to the next.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::vector<FiniteTimeAction*> actions);
    // Each argument must be a pointer that converts to FiniteTimeAction*, so interval and instant
    // actions mix freely. A bare nullptr does not compile, and the list needs no terminator. The
    // vector built here selects the overload above, so the call does not recurse.
    template <class... A> static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    // Steps need their own stop() when the sequence is cut short: Animate, for one, puts the
    // sprite's original frame back there.
    void stop() override;
    void update(float t) override;
    // Takes a time in the unit of the duration, where update() takes a fraction of it. The time is
    // a double, so a short step late in a long sequence keeps its precision.
    void updateAt(double time) override;
    // Steps carry the state of a run, such as MoveBy's mStart and mPrevious, so one step object
    // cannot serve two sequences playing at once.
    Sequence* clone() const override;

private:
    // The step running (null between steps), and when it started and ends in the sequence's time:
    // a frame inside it goes straight to it.
    FiniteTimeAction* mCurrentAction = nullptr;
    // With steps of 0.5 and 1.0, the second has start 0.5 and end 1.5, and a sequence time of 0.7
    // is 0.2 into it.
    double mCurrentStart = 0;
    double mCurrentEnd = 0;
    // An index into mActions. It keeps the place in the list while mCurrentAction is null.
    size_t mCurrent = 0;
    // In playing order. The pointers are raw, so destroying the vector gives nothing back; that is
    // left to the destructor.
    std::vector<FiniteTimeAction*> mActions;
};

// Runs its actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::vector<FiniteTimeAction*> actions);
    template <class... A> static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double time) override;
    Spawn* clone() const override;

private:
    std::vector<FiniteTimeAction*> mActions;
    // Runs parallel to mActions, one flag for each, because actions of different length end at
    // different times: beside one of 1.0, an action of 0.3 is over for the last 0.7. A
    // vector<bool> packs its flags, so an element does not bind to bool&.
    std::vector<bool> mFinished;
};

class Repeat : public ActionInterval {
public:
    // The count is unsigned, so a negative number turns into a huge one instead of meaning
    // endless; RepeatForever is the class for that.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAt(double time) override;
    Repeat* clone() const override;

private:
    FiniteTimeAction* mInner = nullptr;
    unsigned mTimes = 1;
    // Lets a long frame be split at loop ends: with an inner length of 0.5, going from 0.4 to 1.1
    // passes two of them, at 0.5 and 1.0.
    unsigned mDoneLoops = 0;
};

class RepeatForever : public ActionInterval {
public:
    // Asks for an ActionInterval where Repeat accepts any FiniteTimeAction, since an endless loop
    // needs an inner action that takes up time.
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    // Progress has to come in through here, from the raw frame time, because updateAt() does
    // nothing and isDone() stays false.
    bool step(double dt) override;
    // Without an end it has no state to show at a time of its own.
    void updateAt(double) override {}
    RepeatForever* clone() const override;
    ActionInterval* getInnerAction() const { return mInner; }

private:
    ActionInterval* mInner = nullptr;
};

// Changes the rate at which an inner action's progress advances.
class ActionEase : public ActionInterval {
public:
    bool initWithAction(ActionInterval* action);
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    // The curve bends the fraction of the duration, so this is overridden and updateAt() is not.
    void update(float t) override;
    ActionInterval* getInnerAction() const { return mInner; }

protected:
    // Maps plain progress to eased progress. The result may leave the range 0 to 1, so an inner
    // action must cope with that: Animate, for one, shows its first frame below 0 and its last
    // from 1 on.
    virtual float ease(float t) const = 0;
    ActionInterval* mInner = nullptr;
};

// Overshoots the target, then settles on it.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;

protected:
    // Passes 1 on the way and comes back to it, which is the overshoot the inner action sees.
    float ease(float t) const override;
};

// Pulls back first, then goes to the target.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;

protected:
    float ease(float t) const override;
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;

protected:
    float ease(float t) const override;
};

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    bool init(std::function<void()> fn);
    CallFunc* clone() const override;

protected:
    void execute() override;

private:
    // Lives as long as the action, and so do values captured by copy. An object captured by
    // pointer or reference is not kept alive by it.
    std::function<void()> mFn;
};

// A callback that is handed the action's target.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    bool init(std::function<void(Node*)> fn);
    CallFuncN* clone() const override;

protected:
    void execute() override;

private:
    // Getting the node as an argument saves capturing it, so one callback can serve clones running
    // on different nodes.
    std::function<void(Node*)> mFn;
};

class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);
    RemoveSelf* clone() const override;

protected:
    void execute() override;

private:
    bool mCleanup = true;
};

// The instant counterpart of MoveTo: it has a position but no duration.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    bool init(const Vec2& position);
    Place* clone() const override;

protected:
    void execute() override;

private:
    Vec2 mPosition;
};

// Flips a sprite horizontally (or vertically); nothing on other nodes.
class FlipX : public ActionInstant {
public:
    // The flag is the wanted state rather than a request to toggle, so running the action again
    // does not undo it.
    static FlipX* create(bool flipped);
    bool init(bool flipped);
    FlipX* clone() const override;

protected:
    void execute() override;

private:
    bool mFlipped = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flipped);
    bool init(bool flipped);
    FlipY* clone() const override;

protected:
    void execute() override;

private:
    bool mFlipped = false;
};

class Show : public ActionInstant {
public:
    static Show* create();
    // There is nothing to store and nothing that can fail; it gives creation the same init step
    // the other actions have.
    bool init() { return true; }
    Show* clone() const override;

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;

protected:
    void execute() override;
};

} // namespace eng
