// Panel: background drawing and clipping of the subtree's quads to the panel's box.
#include "engine/ui/Panel.h"

#include <algorithm>

namespace eng::ui {

// Draws a box behind its children and optionally cuts the subtree to that box. With clipping on,
// visit gathers the subtree's quads in a private list, crops them in local space and passes the
// survivors to the caller's list in their original order. A clipping panel inside another
// therefore hands its already cut quads to the outer one, which cuts them again.
Panel* Panel::create() {
    return createWith<Panel>();
}

bool Panel::init() {
    if (!Widget::init()) return false;
    setAnchorPoint({0.f, 0.f});
    return true;
}

void Panel::setBackGroundColor(const Color3B& color) {
    mBackColor = color;
    mColorType = BackGroundColorType::SOLID;
}

void Panel::setBackGroundImage(const std::string& name, TextureResType type) {
    mBackImage.load(name, type);
}

void Panel::draw(DrawContext& context, const AffineTransform& world) {
    if (mColorType == BackGroundColorType::SOLID && mBackOpacity > 0 && mDisplayedOpacity > 0) {
        DrawQuad quad;
        quad.corners[0] = world.apply({0.f, 0.f});
        quad.corners[1] = world.apply({mContentSize.width, 0.f});
        quad.corners[2] = world.apply({0.f, mContentSize.height});
        quad.corners[3] = world.apply({mContentSize.width, mContentSize.height});
        // Both opacities run from 0 to 255, and the product is computed as int before dividing:
        // 128 and 128 give 16384 / 255 = 64.
        auto opacity = static_cast<uint8_t>(mBackOpacity * mDisplayedOpacity / 255);
        quad.color = Color4B(mBackColor, opacity);
        quad.owner = this;
        context.list.add(quad);
    }
    mBackImage.draw(context.list, world, mContentSize, {mDisplayedColor, mDisplayedOpacity}, this);
}

void Panel::visit(DrawContext& context, const AffineTransform& parentTransform, bool parentDirty) {
    if (!mClipping || !isVisible()) {
        Widget::visit(context, parentTransform, parentDirty);
        return;
    }
    // The list is a member reused on each visit, so the previous frame's quads must go first.
    mClipped.clear();
    DrawContext inner{mClipped};
    Widget::visit(inner, parentTransform, parentDirty);
    // The box is cut in the panel's own space, where it is axis-aligned whatever turns the panel.
    AffineTransform toWorld = getNodeToParentTransform().then(parentTransform);
    AffineTransform toLocal = toWorld.inverse();
    Rect box({}, mContentSize);
    // Each quad is copied, so moving its corners to local space and back leaves the gathered list
    // untouched.
    for (DrawQuad quad : mClipped.quads()) {
        for (Vec2& corner : quad.corners)
            corner = toLocal.apply(corner);
        if (isAxisAligned(quad)) {
            if (!cropQuad(quad, box)) continue;
        } else {
            float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
            for (const Vec2& c : quad.corners) {
                minX = std::min(minX, c.x);
                maxX = std::max(maxX, c.x);
                minY = std::min(minY, c.y);
                maxY = std::max(maxY, c.y);
            }
            // A turned quad can't be cropped by cropQuad, so it passes uncut if its bounding box
            // meets the panel's box.
            if (!box.intersectsRect({minX, minY, maxX - minX, maxY - minY})) continue;
        }
        for (Vec2& corner : quad.corners)
            corner = toWorld.apply(corner);
        context.list.add(quad);
    }
}

} // namespace eng::ui
