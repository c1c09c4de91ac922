// Design-surface mapping of the view.
#include "engine/core/View.h"

#include <algorithm>

namespace eng {

// Creates the named view and converts between window pixels and design units. The scale is worked
// out afresh from the frame size, design size and policy on each call, so changing any of them
// takes effect at once.
View* View::create(const std::string& name) {
    return createWith<View>(name);
}

bool View::init(const std::string& name) {
    mName = name;
    return true;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    // getScale() divides by these, so a non-positive size is dropped whole, leaving the old size
    // and policy in place.
    if (width <= 0 || height <= 0) return;
    mDesignSize = {width, height};
    mPolicy = policy;
}

// For a 1600x720 frame and an 800x480 design the axis scales are 2 and 1.5. ShowAll uses 1.5 for
// both, so everything fits; NoBorder uses 2, so the frame is filled.
Vec2 View::getScale() const {
    float sx = mFrameSize.width / mDesignSize.width;
    float sy = mFrameSize.height / mDesignSize.height;
    switch (mPolicy) {
    case ResolutionPolicy::ExactFit:
        return {sx, sy};
    case ResolutionPolicy::ShowAll:
        return {std::min(sx, sy), std::min(sx, sy)};
    case ResolutionPolicy::NoBorder:
        return {std::max(sx, sy), std::max(sx, sy)};
    }
    return {sx, sy};
}

Vec2 View::frameToDesign(Vec2 pixel) const {
    Vec2 scale = getScale();
    // Letterboxing policies centre the design surface in the frame.
    float offsetX = (mFrameSize.width - mDesignSize.width * scale.x) * 0.5f;
    // Negative under NoBorder when the design overflows: (720 - 480 * 2) / 2 = -120 pixels are cut
    // off at the top.
    float offsetY = (mFrameSize.height - mDesignSize.height * scale.y) * 0.5f;
    float x = (pixel.x - offsetX) / scale.x;
    float y = (pixel.y - offsetY) / scale.y;
    // Pixels count down from the top, design units up from the bottom.
    return {x, mDesignSize.height - y};
}

} // namespace eng
