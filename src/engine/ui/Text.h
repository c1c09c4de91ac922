// A text widget: a label in a font and size, optionally in a text area with alignment. Its
// content size is the label's, so a touch-enabled text is hit where its text (or area) is.
#pragma once

#include "engine/render/TextLayout.h"
#include "engine/ui/Widget.h"

#include <string>

namespace eng {
class Label;
}

namespace eng::ui {

class Text : public Widget {
public:
    static Text* create();
    // `fontName` is a font file or a system family name; empty is the default sans.
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;
    virtual bool init(const std::string& text, const std::string& fontName, float fontSize);

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    // A zero area means the text's own size; a width alone wraps lines to it.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const;
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const;

    // The label that draws the text; a child of this widget with its corner at the origin.
    Label* getVirtualRenderer() const { return mLabel; }

    Text() = default;

private:
    void syncSize();

    Label* mLabel = nullptr;
};

} // namespace eng::ui
