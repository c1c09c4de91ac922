// A progress display over a sprite: the bar type shows the part of the sprite that the percentage
// uncovers, growing from the midpoint along the axes the change rate selects. The sprite is held,
// not added as a child; its picture, colour, opacity and flips are used, its placement is not.
// ProgressTo / ProgressFromTo animate the percentage.
#pragma once

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return mSprite; }
    void setType(Type type) { mType = type; }
    Type getType() const { return mType; }
    // 0 to 100, clamped.
    void setPercentage(float percentage);
    float getPercentage() const { return mPercentage; }
    // Where the bar grows from, as a fraction of the content size on each axis, clamped to [0, 1]:
    // (0, y) fills from the left, (1, y) from the right, (0.5, y) outwards from the middle.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return mMidpoint; }
    // How much each axis follows the percentage, each in [0, 1]: (1, 0) is a horizontal bar,
    // (0, 1) a vertical one; an axis of 0 is always shown whole.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return mBarChangeRate; }

    // Radial progress is not cropped: above 0 % it draws the whole sprite (the game uses bars only).
    void draw(DrawContext& context, const AffineTransform& world) override;

private:
    Sprite* mSprite = nullptr;
    Type mType = Type::Radial;
    float mPercentage = 0.f;
    Vec2 mMidpoint{0.5f, 0.5f};
    Vec2 mBarChangeRate{1.f, 1.f};
};

// Moves a progress timer's percentage to a value over a duration; on any other node it does nothing.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percentage);
    bool init(float duration, float percentage);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override;

private:
    float mTo = 0.f;
    float mFrom = 0.f;
};

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    void update(float t) override;
    ProgressFromTo* clone() const override;

private:
    float mFrom = 0.f;
    float mTo = 0.f;
};

} // namespace eng
