// ImageView: one picture filling the content box.
#include "engine/ui/ImageView.h"

namespace eng::ui {

ImageView* ImageView::create() {
    return createWith<ImageView>();
}

ImageView* ImageView::create(const std::string& imageFileName, TextureResType type) {
    auto* view = new (std::nothrow) ImageView();
    if (view && view->init(imageFileName, type)) {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

bool ImageView::init() {
    return Widget::init();
}

bool ImageView::init(const std::string& imageFileName, TextureResType type) {
    // The base's set-up, not a subclass's no-argument init: each initialiser stands alone.
    if (!Widget::init()) return false;
    loadTexture(imageFileName, type);
    return true;
}

void ImageView::loadTexture(const std::string& imageFileName, TextureResType type) {
    if (mPicture.load(imageFileName, type)) setContentSize(mPicture.getOriginalSize());
}

void ImageView::draw(DrawContext& context, const AffineTransform& world) {
    mPicture.draw(context.list, world, mContentSize, {mDisplayedColor, mDisplayedOpacity}, this);
}

} // namespace eng::ui
