// Sprite: the quad of a frame, placed by its trim offset inside the original picture.
#include "engine/scene/Sprite.h"

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <iterator>

namespace eng {

// Shows a texture, or a rectangle of it, as one quad in the draw list. Files, frames and textures
// all end in showFrame(), which stores the texture, rectangle, trim offset and original size and
// marks the cached quad dirty. draw() rebuilds that quad through updateLocalQuad() only when
// needed and otherwise just transforms its corners. The sprite holds its own references to the
// texture and, when one was given, to the frame; choosing a texture or rectangle directly drops
// the frame.
Sprite* Sprite::create() {
    return createWith<Sprite>();
}

Sprite* Sprite::create(const std::string& filename) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(filename)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithFile(filename, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    if (!frame) {
        // Like a missing picture file, a missing frame is worth one line: it is usually a typo.
        log("Missing sprite frame: %s", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithSpriteFrame(frame)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Checked here because the next line reads the texture's size.
    if (!texture) return nullptr;
    return createWithTexture(texture, {{}, texture->getContentSize()});
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite && sprite->initWithTexture(texture, rect)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance().addImage(filename);
    return initWithTexture(texture, {{}, texture->getContentSize()});
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    return initWithTexture(TextureCache::getInstance().addImage(filename), rect);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect) {
    if (!texture) return false;
    init();
    // Without a frame there is no trim: the offset is zero and the original size equals the
    // rectangle, so the picture fills the content size.
    showFrame(texture, rect, false, {}, rect.size);
    return true;
}

Sprite::~Sprite() {
    if (mFrame) mFrame->release();
    if (mTexture) mTexture->release();
}

// Common end of every picture change. The new texture is retained before the old one is released,
// and the same texture leaves the count alone. A null texture is accepted: the rectangle and size
// are still stored, and draw() shows nothing.
void Sprite::showFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& original) {
    if (texture != mTexture) {
        if (texture) texture->retain();
        if (mTexture) mTexture->release();
        mTexture = texture;
    }
    mRect = rect;
    mRotated = rotated;
    mOffset = offset;
    mQuadDirty = true;
    setContentSize(original);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    if (frame != mFrame) {
        // Retained first, as releasing the old frame may destroy it. The old texture survives
        // that, since mTexture keeps its own reference until showFrame() replaces it.
        frame->retain();
        if (mFrame) mFrame->release();
        mFrame = frame;
    }
    showFrame(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(),
              frame->getOriginalSize());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) return;
    // The picture no longer comes from a frame, so the frame is dropped; otherwise
    // getSpriteFrame() and isFrameDisplayed() would still report it.
    if (mFrame) {
        mFrame->release();
        mFrame = nullptr;
    }
    showFrame(texture, {{}, texture->getContentSize()}, false, {}, texture->getContentSize());
}

void Sprite::setTexture(const std::string& filename) {
    setTexture(TextureCache::getInstance().addImage(filename));
}

// Keeps the texture and changes only the part shown. The content size becomes the rectangle's
// size, so anything placed relative to the old size may need moving.
void Sprite::setTextureRect(const Rect& rect) {
    if (mFrame) {
        mFrame->release();
        mFrame = nullptr;
    }
    showFrame(mTexture, rect, false, {}, rect.size);
}

// Computes the node-space box and texture coordinates that draw() reuses. For an original size of
// 100 by 80, a rectangle of 60 by 40 and an offset of (10, -5), the box runs from (30, 15) to (90,
// 55). Flipped in x, it starts at 10 instead of 30, so the trimmed margins are mirrored along with
// the picture. It needs a texture, which draw() checks first.
void Sprite::updateLocalQuad() {
    // The trimmed rectangle sits inside the original size, shifted by the frame's offset.
    float offsetX = mFlippedX ? -mOffset.x : mOffset.x;
    float offsetY = mFlippedY ? -mOffset.y : mOffset.y;
    float left = (mContentSize.width - mRect.size.width) * 0.5f + offsetX;
    float bottom = (mContentSize.height - mRect.size.height) * 0.5f + offsetY;
    float right = left + mRect.size.width;
    float top = bottom + mRect.size.height;
    mLocalBottomLeft = {left, bottom};
    mLocalTopRight = {right, top};
    DrawQuad texture;
    DrawList::setTextureRect(texture, mRect, mTexture->getContentSize(), mRotated, mFlippedX, mFlippedY);
    std::copy(std::begin(texture.uv), std::end(texture.uv), std::begin(mLocalUv));
    mQuadDirty = false;
    // The texture coordinates depend on the texture's size, so the version they were computed for
    // is kept; draw() rebuilds the quad when it differs.
    mQuadTextureVersion = mTexture->getVersion();
}

// A different content size moves the picture but does not stretch it, because the quad keeps the
// rectangle's size: widening the node from 100 to 200 shifts the left edge by 50.
void Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    mQuadDirty = true;
}

void Sprite::draw(DrawContext& context, const AffineTransform& world) {
    // This test must come before push(), which adds the quad to the list at once.
    if (!mTexture || mDisplayedOpacity == 0) return;
    if (mQuadDirty || mQuadTextureVersion != mTexture->getVersion()) updateLocalQuad();
    // Written in place: the list is the only copy of the quad.
    DrawQuad& quad = context.list.push();
    quad.corners[0] = world.apply(mLocalBottomLeft);
    // The box is stored as two opposite corners, and the other two are put together from them. All
    // four are transformed, since a rotated node no longer gives an axis-aligned box.
    quad.corners[1] = world.apply({mLocalTopRight.x, mLocalBottomLeft.y});
    quad.corners[2] = world.apply({mLocalBottomLeft.x, mLocalTopRight.y});
    quad.corners[3] = world.apply(mLocalTopRight);
    for (int i = 0; i < 4; ++i)
        quad.uv[i] = mLocalUv[i];
    quad.color = {mDisplayedColor, mDisplayedOpacity};
    quad.blend = mBlend;
    quad.texture = mTexture;
    quad.owner = this;
}

} // namespace eng
