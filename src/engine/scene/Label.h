// A text label: UTF-8 text in a font (a font file or a system family name) and size, optionally in
// a fixed box with alignment, tinted by its text colour and the node's colour and opacity.
// The content size follows the text at once; the pixels are drawn into the label's own texture
// only when the backend draws pixels, and only again when the text, font, size or box changed.
#pragma once

#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

#include <string>

namespace eng {

class Font;
class Texture2D;

class Label : public Node {
public:
    // `dimensions` of zero means no box: the label is as large as its text. A width alone wraps.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = {},
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    // A font file that cannot be found logs one line (in the font cache) and draws with the default sans.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = {}, TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // Empty text in the default sans at size 12.
    static Label* create();

    bool init() override;
    bool initWithFont(const std::string& text, const std::string& font, float fontSize,
                      const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);
    ~Label() override;

    void setString(const std::string& text);
    const std::string& getString() const { return mText; }
    // A font file or family name; both label kinds resolve names the same way.
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return mFontName; }
    void setSystemFontName(const std::string& font) { setFontName(font); }
    const std::string& getSystemFontName() const { return mFontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return mStyle.fontSize; }
    void setDimensions(float width, float height);
    Size getDimensions() const { return mStyle.box; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return mStyle.hAlign; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return mStyle.vAlign; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // Multiplied with the node's displayed colour and opacity when drawn.
    void setTextColor(const Color4B& color) { mTextColor = color; }
    const Color4B& getTextColor() const { return mTextColor; }

    const TextLayout& getTextLayout() const { return mLayout; }
    // The label's own picture, sized (and, with a pixel backend, drawn) at the last draw.
    Texture2D* getTexture() const { return mTexture; }

    void draw(DrawContext& context, const AffineTransform& world) override;

private:
    void relayout();
    void refreshTexture(float scale);

    std::string mText;
    std::string mFontName;
    Font* mFont = nullptr;
    TextStyle mStyle;
    Color4B mTextColor;
    TextLayout mLayout;
    Texture2D* mTexture = nullptr;
    // Set when the layout changed since the texture was last sized or drawn.
    bool mTextureStale = true;
    float mTextureScale = 0.f;
    // The texture's pixels beyond the content box for ink that reaches past it (see TextBitmap).
    int mPadLeft = 0;
    int mPadTop = 0;
    int mPadRight = 0;
    int mPadBottom = 0;
};

} // namespace eng
