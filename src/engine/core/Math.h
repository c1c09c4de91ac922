// Value types of the design surface: points, sizes, rectangles, colours and 2D affine transforms.
// Units are design units; y grows upwards; rotations are in degrees, clockwise.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// Small copyable values for 2D geometry and colour, with most of the arithmetic inline. Rect is
// built from a Vec2 and a Size and derives its far edges on demand, while AffineTransform maps
// points and, through their corners, rectangles. Byte colours are for storage and float colours
// convert to them with clamping. Nothing here allocates or validates its input, and the defaulted
// comparisons are exact, so computed floats need a tolerance instead.
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
    // The tolerance applies to each axis on its own, and the limit itself passes. Points that
    // differ by nearly eps on both axes are therefore equal although their distance is about 1.4
    // eps.
    bool equals(Vec2 o, float eps = 1e-4f) const {
        return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps;
    }
};
using Point = Vec2;

// An extent without a position. Negative values are kept as given.
struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
};

// Stored as origin and size, so moving the origin moves every edge. A negative size is not
// normalised: the maximum edge then lies below the minimum and containsPoint() finds no point
// inside.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float getMinX() const { return origin.x; }
    float getMaxX() const { return origin.x + size.width; }
    float getMidX() const { return origin.x + size.width * 0.5f; }
    float getMinY() const { return origin.y; }
    float getMaxY() const { return origin.y + size.height; }
    float getMidY() const { return origin.y + size.height * 0.5f; }
    // Both edges are included, so a point on the border shared by two adjacent rectangles lies in
    // both, and a zero-sized rectangle still contains its origin.
    bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Two boxes are apart when one ends before the other starts on some axis; the result negates
    // that. Touching counts as meeting: {0, 0, 10, 10} and {10, 0, 5, 5} intersect because 10 < 10
    // is false.
    bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
};

// Opaque colour, white unless set.
struct Color3B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, since the type is still incomplete inside its own body; the values are
    // defined in the source file.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY;
};

struct Color4B {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
    // Not explicit, so a Color3B can be passed where a Color4B is expected and becomes fully
    // opaque.
    constexpr Color4B(Color3B c, uint8_t aa = 255) : r(c.r), g(c.g), b(c.b), a(aa) {}
    constexpr bool operator==(const Color4B&) const = default;
};

// Channels may leave the 0 to 1 range while colours are being computed; toColor4B() clamps them at
// the end.
struct Color4F {
    float r = 1.f;
    float g = 1.f;
    float b = 1.f;
    float a = 1.f;

    constexpr Color4F() = default;
    constexpr Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
    constexpr bool operator==(const Color4F&) const = default;
    Color4B toColor4B() const;
};

// Maps (x, y) to (a*x + c*y + tx, b*x + d*y + ty).
struct AffineTransform {
    // The pair (a, b) is where the x axis unit vector lands and (c, d) is where the y axis one
    // lands, before the translation. The defaults leave points unchanged.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The transform that applies `this` first, then `outer`.
    AffineTransform then(const AffineTransform& o) const {
        // Order matters. Scale 2 followed by a translation of 10 gives tx 10, but the translation
        // followed by the scale gives tx 20, because the offset is scaled too.
        return {a * o.a + b * o.c, a * o.b + b * o.d,          c * o.a + d * o.c,
                c * o.b + d * o.d, tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
    }
    // Yields identity when the determinant is exactly zero, so a collapsed transform cannot be
    // told from a real identity by the result.
    AffineTransform inverse() const;
    // The box that holds the transformed rectangle.
    Rect applyToRect(const Rect& r) const;
    bool operator==(const AffineTransform&) const = default;
};

constexpr float kPi = 3.14159265358979323846f;
// Neither conversion wraps: 720 degrees becomes four pi, so full turns are kept.
inline float degreesToRadians(float deg) {
    return deg * kPi / 180.f;
}
inline float radiansToDegrees(float rad) {
    return rad * 180.f / kPi;
}

} // namespace eng
