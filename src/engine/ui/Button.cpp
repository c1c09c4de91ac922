// Button: the picture of the current state, and the title label child.
#include "engine/ui/Button.h"

#include "engine/scene/Label.h"

#include <cassert>

namespace eng::ui {

Button* Button::create() {
    return createWith<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    // The nothrow form gives null when memory runs out, hence the test. Only a button whose init()
    // succeeded is autoreleased; a failed one is deleted here, and deleting null does nothing.
    auto* button = new (std::nothrow) Button();
    if (button && button->init(normal, pressed, disabled, type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init() {
    // The qualified name bypasses virtual dispatch, so a subclass's override of the four-argument
    // init() is not called from here.
    return Button::init("", "", "", TextureResType::LOCAL);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    // Only the normal picture sets the size, and only when load() succeeds. A size set by hand is
    // therefore lost when another normal picture is loaded. The call is virtual and also recentres
    // the title.
    if (mNormal.load(name, type)) setContentSize(mNormal.getOriginalSize());
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    // The content size is left alone, so pressing a button never changes its box, whatever the
    // size of this picture.
    mPressed.load(name, type);
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    mDisabled.load(name, type);
}

// A state without a loaded picture falls back to the normal one. That one may itself be unloaded,
// so callers can get an empty picture.
const Picture& Button::shownPicture() const {
    switch (getDisplayState()) {
    case DisplayState::Pressed:
        return mPressed.isLoaded() ? mPressed : mNormal;
    case DisplayState::Disabled:
        return mDisabled.isLoaded() ? mDisabled : mNormal;
    case DisplayState::Normal:
        break;
    }
    return mNormal;
}

Texture2D* Button::getShownTexture() const {
    return shownPicture().getTexture();
}

void Button::draw(DrawContext& context, const AffineTransform& world) {
    // The picture is chosen anew on each draw, so a change of state needs no update of its own.
    shownPicture().draw(context.list, world, mContentSize, displayColor(mDisabled.isLoaded()), this);
}

void Button::setContentSize(const Size& size) {
    Widget::setContentSize(size);
    // Loading pictures in init() gets here before any title exists, hence the test. A size of 100
    // by 40 puts the title at (50, 20).
    if (mTitle) mTitle->setPosition(size.width * 0.5f, size.height * 0.5f);
}

// The setters go through here and so create the label, while the getters read mTitle directly and
// never do. The position is set here because earlier size changes had no title to move.
Label* Button::title() {
    if (!mTitle) {
        mTitle = Label::createWithSystemFont("", "", 14.f);
        assert(mTitle);
        mTitle->setPosition(mContentSize.width * 0.5f, mContentSize.height * 0.5f);
        addChild(mTitle);
    }
    return mTitle;
}

void Button::setTitleText(const std::string& text) {
    title()->setString(text);
}

std::string Button::getTitleText() const {
    return mTitle ? mTitle->getString() : std::string();
}

void Button::setTitleFontSize(float size) {
    title()->setSystemFontSize(size);
}

float Button::getTitleFontSize() const {
    // The fallback repeats the size given in title(); the two must change together, or the answer
    // would differ once the label exists.
    return mTitle ? mTitle->getSystemFontSize() : 14.f;
}

void Button::setTitleFontName(const std::string& name) {
    title()->setFontName(name);
}

std::string Button::getTitleFontName() const {
    return mTitle ? mTitle->getFontName() : std::string();
}

void Button::setTitleColor(const Color3B& color) {
    // The title is always made opaque, and getTitleColor() accordingly drops the alpha.
    title()->setTextColor(Color4B(color, 255));
}

Color3B Button::getTitleColor() const {
    if (!mTitle) return Color3B::WHITE;
    const Color4B& c = mTitle->getTextColor();
    return {c.r, c.g, c.b};
}

} // namespace eng::ui
