// SpriteFrame.
#include "engine/assets/SpriteFrame.h"

namespace eng {

// Builds a sprite frame that holds a reference on its texture from a successful init until
// destruction; a null texture makes init fail.
SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                 const Size& originalSize) {
    return createWith<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (!texture) return false;
    texture->retain();
    mTexture = texture;
    mRect = rect;
    mRotated = rotated;
    mOffset = offset;
    // An original size with a zero or negative side, such as 0x32, is replaced by the rect's size.
    mOriginalSize = originalSize.width > 0 && originalSize.height > 0 ? originalSize : rect.size;
    return true;
}

SpriteFrame::~SpriteFrame() {
    if (mTexture) mTexture->release();
}

} // namespace eng
