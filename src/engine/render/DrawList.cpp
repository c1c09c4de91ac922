// Texture coordinates for sheet frames, including the rotated ones.
#include "engine/render/DrawList.h"

#include <utility>

namespace eng {

void DrawList::setTextureRect(DrawQuad& quad, const Rect& rect, Size texSize, bool rotated, bool flipX,
                              bool flipY) {
    float w = texSize.width > 0 ? texSize.width : 1.f;
    float h = texSize.height > 0 ? texSize.height : 1.f;
    float left = rect.origin.x / w;
    float top = rect.origin.y / h;
    // A rotated frame occupies a width x height box of the sheet turned on its side.
    float right = (rect.origin.x + (rotated ? rect.size.height : rect.size.width)) / w;
    float bottom = (rect.origin.y + (rotated ? rect.size.width : rect.size.height)) / h;

    // Picture corners: bl, br, tl, tr.
    Vec2 bl{left, bottom}, br{right, bottom}, tl{left, top}, tr{right, top};
    if (rotated) {
        // Stored turned 90 degrees clockwise: the picture's top edge runs down the sheet's right side.
        bl = {left, top};
        br = {left, bottom};
        tl = {right, top};
        tr = {right, bottom};
    }
    if (flipX) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flipY) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    quad.uv[0] = bl;
    quad.uv[1] = br;
    quad.uv[2] = tl;
    quad.uv[3] = tr;
}

} // namespace eng
