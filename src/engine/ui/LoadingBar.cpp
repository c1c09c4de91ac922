// LoadingBar: the picture cropped to the filled fraction of the content box.
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace eng::ui {

// Shows a picture cut off at a percentage of its width. The initialisers load the picture, which
// sizes the widget, and then store the percentage; draw works out the visible strip afresh from
// the current size, percentage and direction, so changing one of them needs no further call.
LoadingBar* LoadingBar::create() {
    return createWith<LoadingBar>();
}

LoadingBar* LoadingBar::create(const std::string& textureName, float percentage) {
    return create(textureName, TextureResType::LOCAL, percentage);
}

LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percentage) {
    auto* bar = new (std::nothrow) LoadingBar();
    if (bar && bar->init(textureName, type, percentage)) {
        bar->autorelease();
        return bar;
    }
    delete bar;
    return nullptr;
}

bool LoadingBar::init() {
    // The qualified call bypasses virtual dispatch, so a subclass's override of the longer init is
    // not run from here.
    return LoadingBar::init("", TextureResType::LOCAL, 0.f);
}

bool LoadingBar::init(const std::string& textureName, TextureResType type, float percentage) {
    if (!Widget::init()) return false;
    loadTexture(textureName, type);
    setPercent(percentage);
    return true;
}

void LoadingBar::loadTexture(const std::string& textureName, TextureResType type) {
    // The box is resized only when the load reports success; otherwise it keeps its former size.
    if (mPicture.load(textureName, type)) setContentSize(mPicture.getOriginalSize());
}

void LoadingBar::setPercent(float percent) {
    // NaN becomes 0 too: std::clamp would pass it through.
    mPercent = percent > 0.f ? std::min(percent, 100.f) : 0.f;
}

void LoadingBar::draw(DrawContext& context, const AffineTransform& world) {
    float filled = mContentSize.width * mPercent / 100.f;
    if (filled <= 0.f) return;
    // For a width of 200 at 25 percent the strip is 50 wide, starting at 0 for LEFT and at 150 for
    // RIGHT.
    float left = mDirection == Direction::LEFT ? 0.f : mContentSize.width - filled;
    Rect keep(left, 0.f, filled, mContentSize.height);
    mPicture.draw(context.list, world, mContentSize, keep, {mDisplayedColor, mDisplayedOpacity}, this);
}

} // namespace eng::ui
