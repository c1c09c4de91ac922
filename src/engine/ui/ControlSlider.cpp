// ControlSlider: the track and its filled bar sit centred in the slider's box; the thumb's centre
// runs from the box's left edge (minimum) to its right edge (maximum).
#include "engine/ui/ControlSlider.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace eng {

// Builds a slider from three sprites and turns a finger's touches into a value between two limits.
// The listener made in initWithSprites passes touch points to dragTo, which gets a value from
// valueForLocation and stores it through setValue; layoutThumb then places the thumb and fills the
// bar from mValue. The range setters join that path at setValue, so they redraw without calling
// the callback. Initialisation has to succeed before a setter is used, because layoutThumb uses
// mThumb and mProgress unchecked.
ControlSlider* ControlSlider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    ControlSlider* slider = new (std::nothrow) ControlSlider();
    if (slider && slider->initWithSprites(track, progress, thumb)) {
        slider->autorelease();
        return slider;
    }
    delete slider;
    return nullptr;
}

ControlSlider* ControlSlider::create(const std::string& trackFile, const std::string& progressFile,
                                     const std::string& thumbFile) {
    return create(Sprite::create(trackFile), Sprite::create(progressFile), Sprite::create(thumbFile));
}

bool ControlSlider::initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!track || !progress || !thumb) return false;
    mProgress = ProgressTimer::create(progress);
    if (!mProgress) return false;
    setAnchorPoint({0.5f, 0.5f});
    Size trackSize = track->getContentSize();
    // The track alone gives the width, the taller picture the height: a 200x10 track with a 30x40
    // thumb makes a 200x40 box.
    Size size{trackSize.width, std::max(trackSize.height, thumb->getContentSize().height)};
    setContentSize(size);
    Vec2 centre{size.width * 0.5f, size.height * 0.5f};

    mTrack = track;
    mTrack->setAnchorPoint({0.5f, 0.5f});
    mTrack->setPosition(centre);
    addChild(mTrack, 0);
    mProgress->setType(ProgressTimer::Type::Bar);
    mProgress->setMidpoint({0.f, 0.5f});
    mProgress->setBarChangeRate({1.f, 0.f});
    mProgress->setPosition(centre);
    addChild(mProgress, 1);
    mThumb = thumb;
    mThumb->setAnchorPoint({0.5f, 0.5f});
    addChild(mThumb, 2);
    layoutThumb();

    auto* listener = EventListenerTouchOneByOne::create();
    if (!listener) return false;
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* touch, Event*) {
        // Returning false leaves the touch unclaimed, so no move or lift of it reaches this
        // slider.
        if (!mEnabled || !isVisibleInTree() || !touchInside(touch)) return false;
        mDragging = true;
        dragTo(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [this](Touch* touch, Event*) {
        if (mDragging) dragTo(touch->getLocation());
    };
    listener->onTouchEnded = [this](Touch* touch, Event*) {
        if (!mDragging) return;
        // Cleared before the last dragTo, so a callback run from it already sees isDragging() as
        // false.
        mDragging = false;
        dragTo(touch->getLocation());
    };
    // A cancelled touch keeps the value last reached; nothing is rolled back.
    listener->onTouchCancelled = [this](Touch*, Event*) { mDragging = false; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ControlSlider::setMinimumValue(float value) {
    mMinimum = value;
    // Keeps the minimum no greater than the maximum, which std::clamp in setValue requires. With
    // range 0 to 1 and value 0, a new minimum of 5 gives range 5 to 5 and value 5.
    mMaximum = std::max(mMaximum, value);
    setValue(mValue);
}

void ControlSlider::setMaximumValue(float value) {
    mMaximum = value;
    mMinimum = std::min(mMinimum, value);
    setValue(mValue);
}

void ControlSlider::setValue(float value) {
    mValue = std::clamp(value, mMinimum, mMaximum);
    layoutThumb();
}

void ControlSlider::setEnabled(bool enabled) {
    mEnabled = enabled;
    // Ends a drag in progress, so the rest of that touch no longer moves the thumb.
    if (!enabled) mDragging = false;
}

void ControlSlider::layoutThumb() {
    float range = mMaximum - mMinimum;
    // An empty range would divide by zero, so it puts the thumb at the left end. With range 10 to
    // 30, value 15 gives 0.25: x = 50 in a box 200 wide, and a bar at 25 percent.
    float fraction = range > 0.f ? (mValue - mMinimum) / range : 0.f;
    mThumb->setPosition({fraction * mContentSize.width, mContentSize.height * 0.5f});
    mProgress->setPercentage(fraction * 100.f);
}

float ControlSlider::valueForLocation(const Vec2& worldPoint) const {
    float x = convertToNodeSpace(worldPoint).x;
    // The inverse of layoutThumb's mapping. A finger beyond either end counts as being at that
    // end.
    float fraction = mContentSize.width > 0.f ? std::clamp(x / mContentSize.width, 0.f, 1.f) : 0.f;
    return mMinimum + fraction * (mMaximum - mMinimum);
}

bool ControlSlider::touchInside(const Touch* touch) const {
    // Half a thumb of slack at each end, so a thumb resting at either end can still be grabbed.
    float slack = mThumb->getContentSize().width * 0.5f;
    Rect box{-slack, 0.f, mContentSize.width + 2.f * slack, mContentSize.height};
    return box.containsPoint(convertToNodeSpace(touch->getLocation()));
}

void ControlSlider::dragTo(const Vec2& worldPoint) {
    float value = valueForLocation(worldPoint);
    // A finger moving past an end, or straight up and down, yields the same value and so no
    // callback.
    if (value == mValue) return;
    setValue(value);
    if (mOnValueChanged) {
        // The extra reference and the copied function let the callback remove the slider or
        // replace mOnValueChanged while it runs.
        RefPtr<ControlSlider> keepAlive(this);
        ValueChangedCallback callback = mOnValueChanged;
        callback(this, mValue);
    }
}

} // namespace eng
