// ProgressTimer: the bar crop is a rectangle of the content box; it is intersected with the
// sprite's trimmed picture and its texture coordinates follow from the picture's own, so rotated
// and flipped frames crop correctly.
#include "engine/scene/ProgressTimer.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace eng {

// Draws the uncovered part of a held sprite as a single quad, and provides two interval actions
// that move the percentage over time. The setters clamp and store their values; draw() combines
// them with the sprite's current frame, flips, colour and blend mode on each call. The content
// size is the exception: it is copied in setSprite(), so a sprite resized later must be passed in
// again. The actions reach the timer through a cast and setPercentage(), so its clamping applies
// to them too.
ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    ProgressTimer* timer = new (std::nothrow) ProgressTimer();
    if (timer && timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    // A null sprite fails the init, which makes create() delete the new timer and return null.
    if (!sprite) return false;
    setAnchorPoint({0.5f, 0.5f});
    setSprite(sprite);
    return true;
}

ProgressTimer::~ProgressTimer() {
    if (mSprite) mSprite->release();
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite) return;
    if (sprite != mSprite) {
        // The new sprite is retained before the old one is released, so it survives even if the
        // old one held the last other reference to it.
        sprite->retain();
        if (mSprite) mSprite->release();
        mSprite = sprite;
    }
    // Runs for an unchanged sprite too, so passing the held sprite again refreshes the size.
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    mPercentage = std::clamp(percentage, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    mMidpoint = {std::clamp(midpoint.x, 0.f, 1.f), std::clamp(midpoint.y, 0.f, 1.f)};
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    mBarChangeRate = {std::clamp(rate.x, 0.f, 1.f), std::clamp(rate.y, 0.f, 1.f)};
}

void ProgressTimer::draw(DrawContext& context, const AffineTransform& world) {
    Texture2D* texture = mSprite ? mSprite->getTexture() : nullptr;
    if (!texture || mPercentage <= 0.f) return;
    // The sprite is not in the tree, so its own opacity is multiplied by this node's cascaded one:
    // 128 and 128 give 16384 / 255 = 64.
    uint8_t opacity = static_cast<uint8_t>(mSprite->getOpacity() * mDisplayedOpacity / 255);
    if (opacity == 0) return;

    // Where the sprite would draw its trimmed picture inside its content box (as Sprite::draw).
    const SpriteFrame* frame = mSprite->getSpriteFrame();
    bool rotated = frame && frame->isRotated();
    Vec2 offset = frame ? frame->getOffset() : Vec2();
    bool flipX = mSprite->isFlippedX();
    bool flipY = mSprite->isFlippedY();
    const Rect& rect = mSprite->getTextureRect();
    // The trimmed picture is centred in the box and then shifted by its offset, which a flip
    // mirrors. With a box 100 wide, a picture 60 wide and offset 5, left is 25, or 15 when
    // flipped.
    float left = (mContentSize.width - rect.size.width) * 0.5f + (flipX ? -offset.x : offset.x);
    float bottom = (mContentSize.height - rect.size.height) * 0.5f + (flipY ? -offset.y : offset.y);
    float right = left + rect.size.width;
    float top = bottom + rect.size.height;

    float x0 = left, x1 = right, y0 = bottom, y1 = top;
    if (mType == Type::Bar) {
        // Each axis shows 1 - rate * (1 - fraction) of the box, placed so the midpoint stays put.
        float fraction = mPercentage / 100.f;
        float shownX = 1.f - mBarChangeRate.x * (1.f - fraction);
        float shownY = 1.f - mBarChangeRate.y * (1.f - fraction);
        // At 25 % with rate 1, midpoint 0.5 and width 200, shownX is 0.25, minX is 0.5 * 0.75 *
        // 200 = 75 and the bar spans 75 to 125. Rate 0 gives shownX 1 and minX 0, the whole axis.
        float minX = mMidpoint.x * (1.f - shownX) * mContentSize.width;
        float minY = mMidpoint.y * (1.f - shownY) * mContentSize.height;
        x0 = std::max(left, minX);
        x1 = std::min(right, minX + shownX * mContentSize.width);
        y0 = std::max(bottom, minY);
        y1 = std::min(top, minY + shownY * mContentSize.height);
        // The percentage measures the content box, not the picture: if the picture starts at 20 of
        // 100, a bar at 10 % from the left has nothing to show yet.
        if (x1 <= x0 || y1 <= y0) return;
    }

    DrawQuad quad;
    DrawList::setTextureRect(quad, rect, texture->getContentSize(), rotated, flipX, flipY);
    // Texture coordinates are affine over the picture: from its bottom-left corner, one step per
    // picture width along bl->br and one per picture height along bl->tl.
    Vec2 origin = quad.uv[0];
    Vec2 alongX = quad.uv[1] - origin;
    Vec2 alongY = quad.uv[2] - origin;
    // Keeps uvAt() from dividing by zero for an empty picture; a bar has already returned above in
    // that case.
    float width = rect.size.width > 0 ? rect.size.width : 1.f;
    float height = rect.size.height > 0 ? rect.size.height : 1.f;
    auto uvAt = [&](float x, float y) {
        return origin + alongX * ((x - left) / width) + alongY * ((y - bottom) / height);
    };
    // Same corner order as the uv array: bottom-left, bottom-right, top-left, top-right.
    const Vec2 points[4] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = world.apply(points[i]);
        quad.uv[i] = uvAt(points[i].x, points[i].y);
    }
    const Color3B& tint = mSprite->getColor();
    quad.color = {static_cast<uint8_t>(tint.r * mDisplayedColor.r / 255),
                  static_cast<uint8_t>(tint.g * mDisplayedColor.g / 255),
                  static_cast<uint8_t>(tint.b * mDisplayedColor.b / 255), opacity};
    quad.blend = mSprite->getBlendMode();
    quad.texture = texture;
    quad.owner = this;
    context.list.add(quad);
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    return createWith<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
    initWithDuration(duration);
    // Stored unclamped: going from 50 to 150, the timer already reaches 100 at t = 0.5 and stays
    // there.
    mTo = percentage;
    return true;
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // The start value is read when the action starts, not when it is created, so the bar continues
    // from what it shows then.
    mFrom = timer ? timer->getPercentage() : 0.f;
}

void ProgressTo::update(float t) {
    // Linear between the ends: from 20 to 80, t = 0.25 sets 35.
    if (auto* timer = dynamic_cast<ProgressTimer*>(mTarget)) timer->setPercentage(mFrom + (mTo - mFrom) * t);
}

ProgressTo* ProgressTo::clone() const {
    // mFrom is not carried over because startWithTarget() reads it anew for the copy.
    return create(mDuration, mTo);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createWith<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    initWithDuration(duration);
    mFrom = fromPercentage;
    mTo = toPercentage;
    return true;
}

void ProgressFromTo::update(float t) {
    // The start is the value given to init(), so the first update moves the bar there whatever it
    // showed before.
    if (auto* timer = dynamic_cast<ProgressTimer*>(mTarget)) timer->setPercentage(mFrom + (mTo - mFrom) * t);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(mDuration, mFrom, mTo);
}

} // namespace eng
