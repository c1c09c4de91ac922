// A picture on screen: a texture (or part of one, from a sprite frame) with flip, blend and the
// node's displayed colour and opacity. Its content size is the frame's original (untrimmed) size.
#pragma once

#include "engine/render/DrawList.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class SpriteFrame;
class Texture2D;

class Sprite : public Node {
public:
    static Sprite* create();
    // A missing file gives the stand-in picture (see TextureCache).
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // Null, with one log line naming the frame, when no frame of that name is in the frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    void setSpriteFrame(SpriteFrame* frame);
    // False (frame unchanged) when no frame of that name exists.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return mFrame; }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame && frame == mFrame; }
    // Shows the whole texture (or `rect` of it).
    void setTexture(Texture2D* texture);
    void setTexture(const std::string& filename);
    void setTextureRect(const Rect& rect);
    Texture2D* getTexture() const { return mTexture; }
    const Rect& getTextureRect() const { return mRect; }

    void setFlippedX(bool flipped) {
        mFlippedX = flipped;
        mQuadDirty = true;
    }
    void setFlippedY(bool flipped) {
        mFlippedY = flipped;
        mQuadDirty = true;
    }
    bool isFlippedX() const { return mFlippedX; }
    bool isFlippedY() const { return mFlippedY; }
    void setBlendMode(BlendMode mode) { mBlend = mode; }
    BlendMode getBlendMode() const { return mBlend; }

    void setContentSize(const Size& size) override;
    void draw(DrawContext& context, const AffineTransform& world) override;

private:
    void updateLocalQuad();
    void showFrame(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                   const Size& original);

    // What draw() reads every frame, in one cache line of its own (a node's lines are aligned): the
    // quad in node space (an axis-aligned box) with its texture coordinates, rebuilt when the
    // frame, the flip, the content size or the texture's size changes, so drawing only transforms
    // its corners.
    alignas(64) Texture2D* mTexture = nullptr;
    Vec2 mLocalBottomLeft;
    Vec2 mLocalTopRight;
    Vec2 mLocalUv[4];
    BlendMode mBlend = BlendMode::Alpha;
    bool mQuadDirty = true;
    unsigned mQuadTextureVersion = 0;

    SpriteFrame* mFrame = nullptr;
    Rect mRect;
    bool mRotated = false;
    bool mFlippedX = false;
    bool mFlippedY = false;
    Vec2 mOffset;
};

} // namespace eng
