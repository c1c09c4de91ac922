// Rectangle union, colour conversion and affine transform composition.
#include "engine/core/Math.h"

#include <algorithm>

namespace eng {

// Implements the parts of the value types that need more than a line. The colour constants are
// plain data. The rectangle and transform code reduces shapes to their minimum and maximum edges,
// then rebuilds an origin and size from them.
const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::RED{255, 0, 0};
const Color3B Color3B::GREEN{0, 255, 0};
const Color3B Color3B::BLUE{0, 0, 255};
const Color3B Color3B::YELLOW{255, 255, 0};
const Color3B Color3B::ORANGE{255, 127, 0};
const Color3B Color3B::GRAY{166, 166, 166};

// An empty rectangle still counts as a place: {10, 10, 5, 5} joined with a default Rect gives {0,
// 0, 15, 15}.
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

static uint8_t toByte(float v) {
    // Clamping comes first because converting an out-of-range float to a byte is undefined. Adding
    // 0.5 rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, which truncates to 255.
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

Color4B Color4F::toColor4B() const {
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A zero determinant means the plane is flattened and cannot be undone, so callers get
    // identity rather than a division by zero.
    if (det == 0.f) return identity();
    float inv = 1.f / det;
    // Scale 2 with tx 10 has determinant 4, so the inverse has scale 0.5 and tx -5: 3 maps to 16
    // and back to 3.
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// All four corners are needed because rotation can make any of them extreme. A quarter turn (a=0,
// b=1, c=-1, d=0) takes {0, 0, 4, 2} to {-2, 0, 2, 4}.
Rect AffineTransform::applyToRect(const Rect& r) const {
    Vec2 p[4] = {apply({r.getMinX(), r.getMinY()}), apply({r.getMaxX(), r.getMinY()}),
                 apply({r.getMinX(), r.getMaxY()}), apply({r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

} // namespace eng
