// A horizontal slider: a track picture, its filled part (a left-to-right bar up to the value) and a
// thumb the finger drags. A touch that starts on the slider moves the thumb to the finger and
// follows it until it lifts; each change made that way calls the value-changed callback.
#pragma once

#include "engine/scene/Node.h"

#include <functional>
#include <string>

namespace eng {

class ProgressTimer;
class Sprite;
class Touch;

class ControlSlider : public Node {
public:
    using ValueChangedCallback = std::function<void(ControlSlider* sender, float value)>;

    // Null when any sprite is null.
    static ControlSlider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    static ControlSlider* create(const std::string& trackFile, const std::string& progressFile,
                                 const std::string& thumbFile);
    bool initWithSprites(Sprite* track, Sprite* progress, Sprite* thumb);

    // The range; setting one end past the other moves the other along. The value is kept inside it.
    void setMinimumValue(float value);
    float getMinimumValue() const { return mMinimum; }
    void setMaximumValue(float value);
    float getMaximumValue() const { return mMaximum; }
    // Clamped to the range. Does not call the callback (only the finger does).
    void setValue(float value);
    float getValue() const { return mValue; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return mEnabled; }
    void setValueChangedCallback(ValueChangedCallback callback) { mOnValueChanged = std::move(callback); }

    // The value the thumb would take under a point in world space.
    float valueForLocation(const Vec2& worldPoint) const;
    bool isDragging() const { return mDragging; }

    Sprite* getBackgroundSprite() const { return mTrack; }
    ProgressTimer* getProgressTimer() const { return mProgress; }
    Sprite* getThumbSprite() const { return mThumb; }

private:
    bool touchInside(const Touch* touch) const;
    void dragTo(const Vec2& worldPoint);
    void layoutThumb();

    Sprite* mTrack = nullptr;
    ProgressTimer* mProgress = nullptr;
    Sprite* mThumb = nullptr;
    float mMinimum = 0.f;
    float mMaximum = 1.f;
    float mValue = 0.f;
    bool mEnabled = true;
    bool mDragging = false;
    ValueChangedCallback mOnValueChanged;
};

} // namespace eng
