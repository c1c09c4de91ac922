// A named part of a texture: the rectangle (texture pixels, top-left origin, the picture's own
// width and height), whether it is stored turned, and the trimmed offset inside the original size.
#pragma once

#include "engine/assets/Texture2D.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture2D* texture, const Rect& rect, bool rotated = false,
                               const Vec2& offset = {}, const Size& originalSize = {});
    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
              const Size& originalSize);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return mTexture; }
    const Rect& getRect() const { return mRect; }
    bool isRotated() const { return mRotated; }
    // From the centre of the original picture to the centre of the trimmed rectangle, y up.
    const Vec2& getOffset() const { return mOffset; }
    const Size& getOriginalSize() const { return mOriginalSize; }

private:
    Texture2D* mTexture = nullptr;
    Rect mRect;
    bool mRotated = false;
    Vec2 mOffset;
    Size mOriginalSize;
};

} // namespace eng
