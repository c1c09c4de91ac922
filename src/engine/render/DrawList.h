// What a frame draws: textured quads in design units, in draw order. Visiting the running
// scene fills the list; a backend renders it (the headless one only keeps it for tests).
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace eng {

class Texture2D;

enum class BlendMode : uint8_t {
    Alpha,    // src * a + dst * (1 - a): ordinary pictures
    Additive, // src * a + dst: glowing particles
    Multiply, // src * dst + dst * (1 - a), src already multiplied by its alpha: darkening particles
};

// Corners are bottom-left, bottom-right, top-left, top-right in design units (y up).
// uv are texture coordinates of the same corners, (0, 0) being the texture's top-left pixel.
// A null texture draws a plain quad of `color` (coloured layers).
struct DrawQuad {
    Vec2 corners[4];
    Vec2 uv[4];
    Color4B color;
    BlendMode blend = BlendMode::Alpha;
    const Texture2D* texture = nullptr;
    // Draw-order index of the node that made the quad, so tests can tell who drew what.
    const void* owner = nullptr;
};

class DrawList {
public:
    // Keeps the storage, so a steady frame neither allocates nor initialises quads.
    void clear() { mCount = 0; }
    void add(const DrawQuad& quad) { push() = quad; }
    // A quad at the end for the caller to fill in place; it holds whatever the slot held last
    // frame, so the caller sets every field.
    DrawQuad& push() {
        if (mCount == mQuads.size()) mQuads.emplace_back();
        return mQuads[mCount++];
    }
    std::span<const DrawQuad> quads() const { return {mQuads.data(), mCount}; }
    size_t size() const { return mCount; }

    // Fills uv for the texture sub-rectangle `rect` (pixels, top-left origin) of a texture of
    // size `texSize`; `rotated` means the rectangle holds the picture turned 90 degrees clockwise.
    static void setTextureRect(DrawQuad& quad, const Rect& rect, Size texSize, bool rotated,
                               bool flipX = false, bool flipY = false);

private:
    std::vector<DrawQuad> mQuads;
    size_t mCount = 0;
};

} // namespace eng
