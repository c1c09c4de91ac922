// Widget pictures: loading by file or frame, the stretched quad, and quad cropping.
#include "engine/ui/Picture.h"

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng::ui {

// Resolves a name to a texture and a region of it, then turns that region into one stretched,
// cropped quad. Loading records the region, its rotation and its trim data, and draw depends on
// these being set together. The cropping helpers work on corners and texture coordinates alone, so
// clipping panels use them as well.
bool Picture::load(const std::string& name, TextureResType type) {
    if (name.empty()) {
        clear();
        return false;
    }
    mName = name;
    mType = type;
    // Cleared up front because only a found frame sets these two; otherwise a file loaded after a
    // rotated, trimmed frame would inherit its layout.
    mRotated = false;
    mOffset = {};
    if (type == TextureResType::PLIST) {
        if (SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
            mTexture.reset(frame->getTexture());
            mRect = frame->getRect();
            mRotated = frame->isRotated();
            mOffset = frame->getOffset();
            mOriginal = frame->getOriginalSize();
            // A frame without a usable original size counts as untrimmed, which also keeps draw
            // from rejecting or dividing by a zero size.
            if (mOriginal.width <= 0 || mOriginal.height <= 0) mOriginal = mRect.size;
            return true;
        }
        log("No sprite frame named %s; showing the stand-in", name.c_str());
        mTexture.reset(TextureCache::getInstance().getStandIn());
    } else {
        mTexture.reset(TextureCache::getInstance().addImage(name));
    }
    // Reached for files and for missing frames: the whole texture is the picture. The texture must
    // not be null here.
    mRect = Rect({}, mTexture->getContentSize());
    mOriginal = mRect.size;
    return true;
}

void Picture::clear() {
    mName.clear();
    mTexture.reset();
    mRect = {};
    mRotated = false;
    mOffset = {};
    mOriginal = {};
}

void Picture::draw(DrawList& list, const AffineTransform& world, const Size& box, const Rect& keep,
                   Color4B color, const void* owner) const {
    if (!mTexture || color.a == 0 || mOriginal.width <= 0 || mOriginal.height <= 0) return;
    // A trimmed frame sits inside its original size, shifted by its offset; the whole is stretched.
    float sx = box.width / mOriginal.width;
    float sy = box.height / mOriginal.height;
    // The offset is measured between centres. A 60 x 40 region with offset (10, 0) in a 100 x 100
    // original, drawn in a 200 x 200 box, gets left = (20 + 10) * 2 = 60 and right = 60 + 120 =
    // 180.
    float left = ((mOriginal.width - mRect.size.width) * 0.5f + mOffset.x) * sx;
    float bottom = ((mOriginal.height - mRect.size.height) * 0.5f + mOffset.y) * sy;
    float right = left + mRect.size.width * sx;
    float top = bottom + mRect.size.height * sy;
    DrawQuad quad;
    quad.corners[0] = {left, bottom};
    quad.corners[1] = {right, bottom};
    quad.corners[2] = {left, top};
    quad.corners[3] = {right, top};
    DrawList::setTextureRect(quad, mRect, mTexture->getContentSize(), mRotated);
    // Cropping has to come before the world transform, since the quad is axis-aligned for certain
    // only in node space.
    if (!cropQuad(quad, keep)) return;
    for (Vec2& corner : quad.corners)
        corner = world.apply(corner);
    quad.color = color;
    quad.texture = mTexture.get();
    quad.owner = owner;
    list.add(quad);
}

// Mirrored or half-turned quads pass, but a quarter turn fails because corners 0 and 1 then differ
// in y.
bool isAxisAligned(const DrawQuad& q, float epsilon) {
    auto same = [epsilon](float a, float b) { return std::fabs(a - b) <= epsilon; };
    return same(q.corners[0].y, q.corners[1].y) && same(q.corners[2].y, q.corners[3].y) &&
           same(q.corners[0].x, q.corners[2].x) && same(q.corners[1].x, q.corners[3].x);
}

namespace {

// The part [s0, s1] of the unit parameter range along a -> b that lies within [lo, hi].
bool keptRange(float a, float b, float lo, float hi, float& s0, float& s1) {
    // A side of no length shows nothing, and would divide by zero below.
    if (a == b) return false;
    float sLo = (lo - a) / (b - a);
    float sHi = (hi - a) / (b - a);
    // A mirrored side runs backwards: from 110 to 10 within [0, 60] the limits come out as 1.1 and
    // 0.5, so they are swapped and the kept part is [0.5, 1].
    if (sLo > sHi) std::swap(sLo, sHi);
    s0 = std::max(0.f, sLo);
    s1 = std::min(1.f, sHi);
    return s0 < s1;
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

} // namespace

bool cropQuad(DrawQuad& quad, const Rect& keep) {
    const Vec2 c0 = quad.corners[0];
    float x1 = quad.corners[1].x;
    float y2 = quad.corners[2].y;
    float s0 = 0, s1 = 1, t0 = 0, t1 = 1;
    if (!keptRange(c0.x, x1, keep.getMinX(), keep.getMaxX(), s0, s1)) return false;
    if (!keptRange(c0.y, y2, keep.getMinY(), keep.getMaxY(), t0, t1)) return false;
    // A quad wholly inside is left exactly as it was, free of rounding from interpolation.
    if (s0 == 0 && s1 == 1 && t0 == 0 && t1 == 1) return true;
    // Copied because the loop overwrites the coordinates it interpolates between.
    const Vec2 uv[4] = {quad.uv[0], quad.uv[1], quad.uv[2], quad.uv[3]};
    // Blending all four corners, not just two, keeps rotated frames correct, where moving along x
    // may change v instead of u.
    auto uvAt = [&uv](float s, float t) { return lerp(lerp(uv[0], uv[1], s), lerp(uv[2], uv[3], s), t); };
    const float s[4] = {s0, s1, s0, s1};
    const float t[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        quad.corners[i] = {c0.x + (x1 - c0.x) * s[i], c0.y + (y2 - c0.y) * t[i]};
        quad.uv[i] = uvAt(s[i], t[i]);
    }
    return true;
}

} // namespace eng::ui
