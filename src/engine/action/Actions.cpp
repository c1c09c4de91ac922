// The concrete actions. Moves and jumps are relative to where the node was at the previous step,
// so several of them can act on one node at once.
#include "engine/action/Actions.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// The arguments go on to T's init(), inherited ones included: FadeIn passes 255 to FadeTo::init().
template <class T, class... Args> T* makeAction(Args&&... args) {
    return createWith<T>(std::forward<Args>(args)...);
}
} // namespace

// Moves ------------------------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return makeAction<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    initWithDuration(duration);
    mDelta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = mPrevious = target->getPosition();
}

void MoveBy::update(float t) {
    if (!mTarget) return;
    // Whatever else moved the node since the last step is kept.
    Vec2 current = mTarget->getPosition();
    // Shifts the start by whatever moved the node in between. With a start of x = 0 and a delta of
    // 100, t = 0.5 gives 50; if another action then pushes the node to 60, the start becomes 10
    // and t = 0.75 gives 85.
    mStart += current - mPrevious;
    Vec2 next = t == 1.f ? mStart + mDelta : mStart + mDelta * t;
    mTarget->setPosition(next);
    mPrevious = next;
}

MoveBy* MoveBy::clone() const {
    return create(mDuration, mDelta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return makeAction<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    initWithDuration(duration);
    mEnd = position;
    return true;
}

// The delta is worked out at each start, not at creation, so a MoveTo inside a Sequence sets off
// from where the previous step left the node. From x = 20 to 100 it is 80. A push of 10 on the way
// is kept, as in MoveBy, and the node ends at 110.
void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    mDelta = mEnd - target->getPosition();
}

MoveTo* MoveTo::clone() const {
    return create(mDuration, mEnd);
}

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return makeAction<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    initWithDuration(duration);
    mDelta = delta;
    mHeight = height;
    // A count of 0 or less becomes one jump.
    mJumps = std::max(1, jumps);
    return true;
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = mPrevious = target->getPosition();
}

void JumpBy::update(float t) {
    if (!mTarget) return;
    Vec2 current = mTarget->getPosition();
    mStart += current - mPrevious;
    // Each jump is a parabola that peaks at `height` halfway through it.
    float frac = t >= 1.f ? 0.f : std::fmod(t * static_cast<float>(mJumps), 1.f);
    // With height 50 and 2 jumps, t = 0.25 gives frac 0.5 and y = 50 * 4 * 0.5 * 0.5 = 50, the top
    // of the first jump; t = 0.5 gives frac 0 and y = 0, the landing between the two.
    float y = mHeight * 4.f * frac * (1.f - frac);
    Vec2 next = t == 1.f ? mStart + mDelta : mStart + Vec2(mDelta.x * t, mDelta.y * t + y);
    mTarget->setPosition(next);
    mPrevious = next;
}

JumpBy* JumpBy::clone() const {
    return create(mDuration, mDelta, mHeight, mJumps);
}

// Scale and rotation ------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return makeAction<ScaleTo>(duration, scale, scale);
}
ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAction<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    initWithDuration(duration);
    mEndX = scaleX;
    mEndY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!mTarget) return;
    // Exactly 1 sets the end values free of rounding. A t above 1, as EaseBackOut produces, goes
    // on to the formula below and carries the scale past its end.
    if (t == 1.f) {
        mTarget->setScale(mEndX, mEndY);
        return;
    }
    mTarget->setScale(mStartX + (mEndX - mStartX) * t, mStartY + (mEndY - mStartY) * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(mDuration, mEndX, mEndY);
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    ScaleBy* action = makeAction<ScaleBy>(duration, scaleX, scaleY);
    if (action) {
        // Kept apart from mEndX and mEndY, which startWithTarget() overwrites on each run.
        action->mByX = scaleX;
        action->mByY = scaleY;
    }
    return action;
}

// The base call comes first because it reads the start scale. A node at 0.5 with a factor of 3
// ends at 1.5. Under Repeat the factor compounds, as each loop starts from the scale the last one
// reached.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    mEndX = mStartX * mByX;
    mEndY = mStartY * mByY;
}

ScaleBy* ScaleBy::clone() const {
    return create(mDuration, mByX, mByY);
}

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAction<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    initWithDuration(duration);
    mEnd = degrees;
    return true;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
    // Takes the shorter way round. From 350 to 10 the difference is -340, which becomes 20, so the
    // node turns forward and ends at 370, not 10. A difference of exactly 180 or -180 keeps its
    // direction.
    mDiff = std::fmod(mEnd - mStart, 360.f);
    if (mDiff > 180.f) mDiff -= 360.f;
    if (mDiff < -180.f) mDiff += 360.f;
}

void RotateTo::update(float t) {
    if (!mTarget) return;
    mTarget->setRotation(t == 1.f ? mStart + mDiff : mStart + mDiff * t);
}

RotateTo* RotateTo::clone() const {
    return create(mDuration, mEnd);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAction<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    initWithDuration(duration);
    mBy = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mStart = target->getRotation();
}

// The angle is not wrapped as in RotateTo, so 720 makes two turns. Each step writes from mStart,
// so a rotation set by others during the run is overwritten.
void RotateBy::update(float t) {
    if (mTarget) mTarget->setRotation(mStart + mBy * t);
}

RotateBy* RotateBy::clone() const {
    return create(mDuration, mBy);
}

// Opacity and colour ------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    return makeAction<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
    initWithDuration(duration);
    mTo = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFrom = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!mTarget) return;
    float value = static_cast<float>(mFrom) + (static_cast<float>(mTo) - static_cast<float>(mFrom)) * t;
    // An eased t can leave the range 0 to 1: from 0 to 255, t = 1.1 gives 280.5, which does not
    // fit a uint8_t, hence the clamp before the cast.
    mTarget->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value, 0.f, 255.f))));
}

FadeTo* FadeTo::clone() const {
    return create(mDuration, mTo);
}

// Fades from the opacity the node has at the start, not from 0, so a node already at 255 shows no
// change.
FadeIn* FadeIn::create(float duration) {
    return makeAction<FadeIn>(duration, uint8_t{255});
}
FadeIn* FadeIn::clone() const {
    return create(mDuration);
}
FadeOut* FadeOut::create(float duration) {
    return makeAction<FadeOut>(duration, uint8_t{0});
}
FadeOut* FadeOut::clone() const {
    return create(mDuration);
}

TintTo* TintTo::create(float duration, const Color3B& color) {
    return makeAction<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
    initWithDuration(duration);
    mTo = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFrom = target->getColor();
}

void TintTo::update(float t) {
    if (!mTarget) return;
    t = std::min(t, 1.f);
    auto mix = [t](uint8_t a, uint8_t b) {
        return static_cast<uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    mTarget->setColor({mix(mFrom.r, mTo.r), mix(mFrom.g, mTo.g), mix(mFrom.b, mTo.b)});
}

TintTo* TintTo::clone() const {
    return create(mDuration, mTo);
}

// Inside a Sequence its duration holds back the next step. A negative duration becomes 0 in
// setDuration().
DelayTime* DelayTime::create(float duration) {
    DelayTime* action = new (std::nothrow) DelayTime();
    if (!action) return nullptr;
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(mDuration);
}

// Composites ---------------------------------------------------------------------------------------

Sequence* Sequence::create(std::vector<FiniteTimeAction*> actions) {
    return makeAction<Sequence>(actions);
}

// Holds a reference to each step until the destructor releases it. Null entries are dropped, so a
// step that could not be created shortens the sequence.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    double total = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        mActions.push_back(action);
        total += action->getDuration();
    }
    initWithDuration(total);
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : mActions)
        action->release();
}

// No step is started here. updateAt() starts each one when its turn comes, so a MoveTo or FadeTo
// reads the node as the previous step left it. A null mCurrentAction means the step at mCurrent
// still has to be started.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mCurrent = 0;
    mCurrentStart = 0;
    mCurrentEnd = 0;
    mCurrentAction = nullptr;
}

// Only the running step needs stopping: earlier ones were stopped as they finished and later ones
// have not started. The base call clears mTarget, which updateAt() checks after finishing a step.
void Sequence::stop() {
    if (mCurrentAction) mCurrentAction->stop();
    mCurrentAction = nullptr;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateAt(t >= 1.f ? mDuration : t * mDuration);
}

void Sequence::updateAt(double time) {
    // Most frames fall inside the step already running.
    if (mCurrentAction && time < mCurrentEnd && time < mDuration) {
        mCurrentAction->updateAt(time - mCurrentStart);
        return;
    }
    // Finishes every step that the time has passed, then shows the one it falls in. With steps of
    // 0.3 s and 0.4 s, a first frame at 0.35 shows the first at 0.3, stops it and gives the second
    // a local time of 0.05. A step of zero length is started, run and stopped in one pass.
    while (mCurrent < mActions.size()) {
        FiniteTimeAction* action = mActions[mCurrent];
        if (!mCurrentAction) {
            action->startWithTarget(mOriginalTarget);
            mCurrentAction = action;
            mCurrentEnd = mCurrentStart + action->getDuration();
        }
        double duration = action->getDuration();
        // The test against mDuration makes the sequence's own end final: from there on the steps
        // left are finished, whatever mCurrentEnd says.
        if (time < mCurrentEnd && time < mDuration) {
            action->updateAt(time - mCurrentStart);
            return;
        }
        action->updateAt(duration);
        // A callback may have stopped the sequence; then nothing more of it runs.
        if (!mTarget) return;
        action->stop();
        mCurrentAction = nullptr;
        ++mCurrent;
        mCurrentStart += duration;
    }
}

// The steps are cloned too, because each holds the target and progress of its own run.
Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(mActions.size());
    for (FiniteTimeAction* action : mActions)
        copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::create(std::vector<FiniteTimeAction*> actions) {
    return makeAction<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    double longest = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        action->retain();
        mActions.push_back(action);
        // Children run side by side, so 0.2 s and 0.5 s last 0.5 s together.
        longest = std::max(longest, action->getDuration());
    }
    mFinished.assign(mActions.size(), false);
    initWithDuration(longest);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : mActions)
        action->release();
}

// All children start now and read the same state of the node. Two MoveBy children add up, since
// each keeps the other's shift; two ScaleTo children do not, as each writes an absolute scale.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mFinished.assign(mActions.size(), false);
    for (FiniteTimeAction* action : mActions)
        action->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < mActions.size(); ++i)
        if (!mFinished[i]) mActions[i]->stop();
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateAt(t >= 1.f ? mDuration : t * mDuration);
}

// At 0.3 s, an open child of 0.2 s is shown at its end, stopped and marked, while one of 0.5 s
// goes to 0.3. The mark keeps it from being run or stopped again. mTarget is checked after each
// child because a callback may have stopped the Spawn and, with it, the children left.
void Spawn::updateAt(double time) {
    bool end = time >= mDuration;
    for (size_t i = 0; i < mActions.size(); ++i) {
        if (mFinished[i]) continue;
        FiniteTimeAction* action = mActions[i];
        double duration = action->getDuration();
        if (!end && time < duration) {
            action->updateAt(time);
            if (!mTarget) return;
            continue;
        }
        action->updateAt(duration);
        if (!mTarget) return;
        action->stop();
        mFinished[i] = true;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : mActions)
        copies.push_back(action->clone());
    return create(copies);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeAction<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    action->retain();
    mInner = action;
    mTimes = std::max(1u, times);
    initWithDuration(action->getDuration() * mTimes);
    return true;
}

Repeat::~Repeat() {
    if (mInner) mInner->release();
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mDoneLoops = 0;
    mInner->startWithTarget(target);
}

void Repeat::stop() {
    // After the last loop the inner action has already been stopped and not restarted.
    if (mDoneLoops < mTimes) mInner->stop();
    ActionInterval::stop();
}

void Repeat::update(float t) {
    updateAt(t >= 1.f ? mDuration : t * mDuration);
}

// With a loop of 0.5 s, a time of 1.2 finishes the first two loops if they are still open and
// shows the third at 0.2. An inner action of zero length runs all its loops in a single call.
void Repeat::updateAt(double time) {
    double loop = mInner->getDuration();
    while (mDoneLoops < mTimes) {
        // Loop starts are multiples, not sums, so the last loop ends exactly at the duration.
        double start = loop * mDoneLoops;
        if (time < start + loop && time < mDuration) {
            mInner->updateAt(time - start);
            return;
        }
        mInner->updateAt(loop);
        if (!mTarget) return;
        mInner->stop();
        ++mDoneLoops;
        // The restart makes the inner action read the node afresh, so a MoveBy goes on from where
        // the last loop ended.
        if (mDoneLoops < mTimes) mInner->startWithTarget(mOriginalTarget);
    }
}

Repeat* Repeat::clone() const {
    return create(mInner->clone(), mTimes);
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return makeAction<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    mInner = action;
    return true;
}

RepeatForever::~RepeatForever() {
    if (mInner) mInner->release();
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void RepeatForever::stop() {
    mInner->stop();
    ActionInterval::stop();
}

// Returns false every time, so the action manager keeps the loop until it is removed.
bool RepeatForever::step(double dt) {
    bool loopDone = mInner->step(dt);
    // A long frame may span several loops; each gets the time the previous one left over. A
    // callback that stopped this action ends it here.
    for (int loops = 0; loopDone && mTarget && loops < 1000; ++loops) {
        // Read before the restart, which sets the elapsed time to 0. With a loop of 0.1 s and a
        // frame of 0.35 s the leftovers are 0.25, 0.15 and 0.05, and the last does not fill a
        // loop. After 1000 restarts the rest stays in the inner action's elapsed time for the next
        // frame.
        double over = mInner->getElapsed() - mInner->getDuration();
        mInner->stop();
        mInner->startWithTarget(mOriginalTarget);
        // A loop of zero length would be done again at once, so it is left here, restarted and
        // ready for the next frame.
        if (mInner->getDuration() <= 0) break;
        loopDone = mInner->step(over);
    }
    return false;
}

RepeatForever* RepeatForever::clone() const {
    return create(mInner->clone());
}

// Eases ---------------------------------------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    action->retain();
    mInner = action;
    initWithDuration(action->getDuration());
    return true;
}

ActionEase::~ActionEase() {
    if (mInner) mInner->release();
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end skips the curve, so rounding in ease() cannot leave the node slightly off.
    if (t >= 1.f) {
        mInner->updateAt(mInner->getDuration());
        return;
    }
    // Calls update(), not updateAt(), because ActionInterval::updateAt() limits progress to the
    // range 0 to 1 and would cut off the overshoot of the back eases.
    mInner->update(ease(t));
}

namespace {
constexpr float kBackOvershoot = 1.70158f;

// A null action makes initWithAction() fail; the new ease is then deleted and the result is null.
template <class Ease> Ease* makeEase(ActionInterval* action) {
    Ease* ease = new (std::nothrow) Ease();
    if (ease && ease->initWithAction(action)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}
} // namespace

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return makeEase<EaseBackOut>(action);
}
EaseBackOut* EaseBackOut::clone() const {
    return create(mInner->clone());
}
// Runs past the end and settles back. For t = 0.5 the shifted t is -0.5, and 0.25 * (2.70158 *
// -0.5 + 1.70158) + 1 is about 1.088, so a move of 100 stands near 109 halfway through.
float EaseBackOut::ease(float t) const {
    t -= 1.f;
    return t * t * ((kBackOvershoot + 1.f) * t + kBackOvershoot) + 1.f;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return makeEase<EaseBackIn>(action);
}
EaseBackIn* EaseBackIn::clone() const {
    return create(mInner->clone());
}
// Backs away before it sets off: t = 0.5 gives about -0.088, so a move of 100 then stands near -9.
float EaseBackIn::ease(float t) const {
    return t * t * ((kBackOvershoot + 1.f) * t - kBackOvershoot);
}

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return makeEase<EaseSineOut>(action);
}
EaseSineOut* EaseSineOut::clone() const {
    return create(mInner->clone());
}
// Fast at first and slow at the end: t = 0.5 gives about 0.707.
float EaseSineOut::ease(float t) const {
    return std::sin(t * kPi / 2.f);
}

// Instants ------------------------------------------------------------------------------------------

CallFunc* CallFunc::create(std::function<void()> fn) {
    return makeAction<CallFunc>(std::move(fn));
}
bool CallFunc::init(std::function<void()> fn) {
    mFn = std::move(fn);
    return true;
}
// An empty function is skipped, as calling it would throw. ActionInstant::update() lets this run
// once per start.
void CallFunc::execute() {
    if (mFn) mFn();
}
// The function is copied with its captures, so a captured pointer still names the same object when
// the clone runs on another node. CallFuncN is handed the running node instead.
CallFunc* CallFunc::clone() const {
    return create(mFn);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) {
    return makeAction<CallFuncN>(std::move(fn));
}
bool CallFuncN::init(std::function<void(Node*)> fn) {
    mFn = std::move(fn);
    return true;
}
void CallFuncN::execute() {
    if (mFn) mFn(mOriginalTarget);
}
CallFuncN* CallFuncN::clone() const {
    return create(mFn);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
    return makeAction<RemoveSelf>(cleanup);
}
bool RemoveSelf::init(bool cleanup) {
    mCleanup = cleanup;
    return true;
}
// This may drop the last reference others hold to the node; ActionManager::update() keeps it alive
// until its step is over.
void RemoveSelf::execute() {
    if (mOriginalTarget) mOriginalTarget->removeFromParentAndCleanup(mCleanup);
}
RemoveSelf* RemoveSelf::clone() const {
    return create(mCleanup);
}

Place* Place::create(const Vec2& position) {
    return makeAction<Place>(position);
}
bool Place::init(const Vec2& position) {
    mPosition = position;
    return true;
}
// A MoveBy running on the same node keeps this jump as an outside shift and goes on from the new
// place.
void Place::execute() {
    if (mOriginalTarget) mOriginalTarget->setPosition(mPosition);
}
Place* Place::clone() const {
    return create(mPosition);
}

FlipX* FlipX::create(bool flipped) {
    return makeAction<FlipX>(flipped);
}
bool FlipX::init(bool flipped) {
    mFlipped = flipped;
    return true;
}
// Sets the flip instead of toggling it, so a second run changes nothing. A node that is not a
// Sprite is left alone.
void FlipX::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(mOriginalTarget)) sprite->setFlippedX(mFlipped);
}
FlipX* FlipX::clone() const {
    return create(mFlipped);
}

FlipY* FlipY::create(bool flipped) {
    return makeAction<FlipY>(flipped);
}
bool FlipY::init(bool flipped) {
    mFlipped = flipped;
    return true;
}
void FlipY::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(mOriginalTarget)) sprite->setFlippedY(mFlipped);
}
FlipY* FlipY::clone() const {
    return create(mFlipped);
}

Show* Show::create() {
    return makeAction<Show>();
}
void Show::execute() {
    if (mOriginalTarget) mOriginalTarget->setVisible(true);
}
Show* Show::clone() const {
    return create();
}

Hide* Hide::create() {
    return makeAction<Hide>();
}
void Hide::execute() {
    if (mOriginalTarget) mOriginalTarget->setVisible(false);
}
Hide* Hide::clone() const {
    return create();
}

} // namespace eng
