// MenuItem, MenuItemLabel and MenuItemFont.
#include "engine/ui/MenuItem.h"

#include "engine/scene/Label.h"

namespace eng {

namespace {
// Holds the state and callback of a pressable item, plus the text items built on it. The base
// class only records enabled and selected and runs the callback; MenuItemLabel adds a zoom and a
// disabled colour, saving the label's own scale and colour to put back later. Those saved values
// are right only if taken on a real change of state, so its overrides compare with the base's
// flags before calling the base to update them. Font items read shared defaults once, when made.
constexpr float kLabelPressZoom = 1.2f;

// The static lives inside the function, so it is set up on first use, and the returned reference
// lets setFontSize write to it.
float& defaultFontSize() {
    static float size = 32.f;
    return size;
}

std::string& defaultFontName() {
    static std::string name;
    return name;
}
} // namespace

MenuItem* MenuItem::create() {
    return createWith<MenuItem>();
}

MenuItem* MenuItem::create(const MenuCallback& callback) {
    MenuItem* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const MenuCallback& callback) {
    setAnchorPoint({0.5f, 0.5f});
    mCallback = callback;
    mEnabled = true;
    mSelected = false;
    return true;
}

void MenuItem::activate() {
    // An item without a callback can still be pressed; activating it does nothing.
    if (!mEnabled || !mCallback) return;
    RefPtr<MenuItem> keepAlive(this);
    // A copy, so the callback may replace or clear the item's callback while it runs.
    MenuCallback callback = mCallback;
    callback(this);
}

void MenuItem::selected() {
    mSelected = true;
}

void MenuItem::unselected() {
    mSelected = false;
}

void MenuItem::setEnabled(bool enabled) {
    mEnabled = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // In the item's own space the box starts at (0, 0), so the item's scale and position are
    // already accounted for.
    Vec2 local = convertToNodeSpace(worldPoint);
    return Rect({}, mContentSize).containsPoint(local);
}

MenuItemLabel* MenuItemLabel::create(Node* label, const MenuCallback& callback) {
    MenuItemLabel* item = new (std::nothrow) MenuItemLabel();
    if (item && item->initWithLabel(label, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, const MenuCallback& callback) {
    if (!label) return false;
    // Runs before setLabel, which reads mEnabled to decide whether to tint the label.
    initWithCallback(callback);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    // Null is ignored, so an item that has a label cannot lose it here. Setting the same label
    // again must not go on, as it would be removed and its tinted colour saved as its own.
    if (!label || label == mLabel) return;
    if (mLabel) removeChild(mLabel, true);
    mLabel = label;
    mLabel->setAnchorPoint({0.f, 0.f});
    mLabel->setPosition({0.f, 0.f});
    // Saved before the tint below, so enabling the item later brings back the new label's own
    // colour.
    mColorBackup = mLabel->getColor();
    if (!mEnabled) mLabel->setColor(mDisabledColor);
    addChild(mLabel);
    fitToLabel();
}

void MenuItemLabel::fitToLabel() {
    if (mLabel) setContentSize(mLabel->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(mLabel)) {
        label->setString(text);
        fitToLabel();
    }
}

void MenuItemLabel::setDisabledColor(const Color3B& color) {
    mDisabledColor = color;
    if (!mEnabled && mLabel) mLabel->setColor(color);
}

void MenuItemLabel::selected() {
    if (!mEnabled) return;
    // Only the first call of a press saves the scale. A second would take the zoomed 1.2 for the
    // resting scale and grow the item to 1.44.
    if (!mSelected) {
        mRestingScale = getScale();
        setScale(mRestingScale * kLabelPressZoom);
    }
    MenuItem::selected();
}

void MenuItemLabel::unselected() {
    // Has to come before the base call clears mSelected. It does not check mEnabled, so an item
    // disabled while pressed still returns to its resting scale.
    if (mSelected) setScale(mRestingScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // Acts only on a change: disabling twice would save the grey as the label's own colour and
    // lose the real one.
    if (enabled != mEnabled && mLabel) {
        if (enabled) {
            mLabel->setColor(mColorBackup);
        } else {
            mColorBackup = mLabel->getColor();
            mLabel->setColor(mDisabledColor);
        }
    }
    MenuItem::setEnabled(enabled);
}

MenuItemFont* MenuItemFont::create(const std::string& text, const MenuCallback& callback) {
    MenuItemFont* item = new (std::nothrow) MenuItemFont();
    if (item && item->initWithString(text, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemFont::initWithString(const std::string& text, const MenuCallback& callback) {
    // The defaults are copied into the label here, so changing them later leaves existing items as
    // they are.
    Label* label = Label::createWithSystemFont(text, defaultFontName(), defaultFontSize());
    return initWithLabel(label, callback);
}

void MenuItemFont::setFontSize(float size) {
    defaultFontSize() = size;
}
float MenuItemFont::getFontSize() {
    return defaultFontSize();
}
void MenuItemFont::setFontName(const std::string& name) {
    defaultFontName() = name;
}
const std::string& MenuItemFont::getFontName() {
    return defaultFontName();
}

void MenuItemFont::setFontSizeObj(float size) {
    if (auto* label = dynamic_cast<Label*>(mLabel)) {
        label->setSystemFontSize(size);
        // The new size changes the text's extent, and the item's box, used for hit tests, has to
        // follow.
        fitToLabel();
    }
}

void MenuItemFont::setFontNameObj(const std::string& name) {
    if (auto* label = dynamic_cast<Label*>(mLabel)) {
        label->setFontName(name);
        fitToLabel();
    }
}

} // namespace eng
