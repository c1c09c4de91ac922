// Text: a widget around a label child; the widget's size follows the label's.
#include "engine/ui/Text.h"

#include "engine/scene/Label.h"

namespace eng::ui {

// Forwards text, font, colour, area and alignment to one child label, then copies the label's
// content size to the widget after the changes that can alter it. That size is the box touches are
// tested against, so a setter that skipped the copy would leave a stale touch area. init() must
// succeed before the other setters and getters, which use the label directly.
Text* Text::create() {
    return createWith<Text>();
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* widget = new (std::nothrow) Text();
    if (widget && widget->init(text, fontName, fontSize)) {
        // Only an initialised widget goes to the autorelease pool; one that failed was never
        // handed over and is deleted directly.
        widget->autorelease();
        return widget;
    }
    delete widget;
    return nullptr;
}

bool Text::init() {
    // The qualified call bypasses an override of the three-argument init() in a subclass.
    return Text::init("", "", 20.f);
}

bool Text::init(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Widget::init()) return false;
    // A repeated init() updates the existing label instead of adding a second child; colour,
    // alignment and area stay as they were.
    if (!mLabel) {
        mLabel = Label::createWithSystemFont(text, fontName, fontSize);
        if (!mLabel) return false;
        mLabel->setAnchorPoint({0.f, 0.f});
        addChild(mLabel);
    } else {
        mLabel->setString(text);
        mLabel->setFontName(fontName);
        mLabel->setSystemFontSize(fontSize);
    }
    syncSize();
    return true;
}

void Text::syncSize() {
    setContentSize(mLabel->getContentSize());
}

void Text::setString(const std::string& text) {
    mLabel->setString(text);
    syncSize();
}

const std::string& Text::getString() const {
    return mLabel->getString();
}

void Text::setFontSize(float size) {
    mLabel->setSystemFontSize(size);
    syncSize();
}

float Text::getFontSize() const {
    return mLabel->getSystemFontSize();
}

void Text::setFontName(const std::string& name) {
    mLabel->setFontName(name);
    syncSize();
}

const std::string& Text::getFontName() const {
    return mLabel->getFontName();
}

void Text::setTextColor(const Color4B& color) {
    // No syncSize() here, since colour has no part in the content size.
    mLabel->setTextColor(color);
}

const Color4B& Text::getTextColor() const {
    return mLabel->getTextColor();
}

void Text::setTextAreaSize(const Size& size) {
    mLabel->setDimensions(size.width, size.height);
    syncSize();
}

Size Text::getTextAreaSize() const {
    return mLabel->getDimensions();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    mLabel->setHorizontalAlignment(alignment);
    syncSize();
}

TextHAlignment Text::getTextHorizontalAlignment() const {
    return mLabel->getHorizontalAlignment();
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    mLabel->setVerticalAlignment(alignment);
    syncSize();
}

TextVAlignment Text::getTextVerticalAlignment() const {
    return mLabel->getVerticalAlignment();
}

} // namespace eng::ui
