// Lays UTF-8 text out in lines for a label: explicit line breaks, word wrap to a box width,
// alignment in the box, and the content size the label reports. Then draws it into pixels.
// Layout is in design units, independent of the pixel scale the text is later drawn at.
#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Font;
class FontFace;

enum class TextHAlignment : uint8_t { Left, Center, Right };
enum class TextVAlignment : uint8_t { Top, Center, Bottom };

struct TextStyle {
    float fontSize = 12.f; // design units per em
    // A width above 0 wraps lines to it; a height above 0 fixes the height. A zero side takes the
    // text's own extent, and alignment on that side is then relative to the widest line / the text.
    Size box;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// Coordinates are design units from the top-left of the content box, y growing downwards
// (the order of the rows of the bitmap).
struct PlacedGlyph {
    FontFace* face = nullptr;
    uint32_t index = 0;
    Vec2 pen;          // glyph origin on the baseline
    float advance = 0; // design units
};

struct TextLine {
    uint32_t firstGlyph = 0;
    uint32_t glyphCount = 0;
    float x = 0.f;     // left end after alignment
    float top = 0.f;   // top of the line box; the baseline is top + ascender
    float width = 0.f; // sum of advances, without the spaces dropped at a wrap
};

// Pixels of a laid-out text, rows top to bottom. RGBA is straight alpha: white with the glyph
// coverage as alpha, so a label tints it with its colour. Alpha-only holds the coverage bytes.
struct TextBitmap {
    int width = 0;
    int height = 0;
    int bytesPerPixel = 4; // 4 (RGBA8) or 1 (A8)
    std::vector<uint8_t> pixels;
    // Whole pixels added beyond the content box (rounded up to whole pixels) on each side for ink
    // that reaches past it: a hinted descender or underscore below the last line, an overhang.
    int padLeft = 0;
    int padTop = 0;
    int padRight = 0;
    int padBottom = 0;
    // Design size the pixels cover: the content size rounded up to whole pixels, plus the pads.
    Size getDesignSize(float scale) const { return {width / scale, height / scale}; }
};

class TextLayout {
public:
    // Replaces the previous layout; storage is reused, so a warm relayout does not allocate.
    // A font size of zero or less gives no lines (the content size is then the box, or 0 x 0).
    void layout(Font& font, std::string_view utf8, const TextStyle& style);

    Size getContentSize() const { return mContentSize; }
    const std::vector<PlacedGlyph>& getGlyphs() const { return mGlyphs; }
    const std::vector<TextLine>& getLines() const { return mLines; }
    float getFontSize() const { return mFontSize; }
    float getLineHeight() const { return mLineHeight; }
    float getAscender() const { return mAscender; }

    // Draws the glyphs at `scale` pixels per design unit into ceil(content size * scale) pixels,
    // grown by the pads for glyph ink past the content box (up to half an em a side; beyond that
    // it is clipped). An empty content size gives a 0 x 0 bitmap.
    void rasterize(float scale, TextBitmap& out) const;
    void rasterizeAlpha(float scale, TextBitmap& out) const;

private:
    struct Item {
        char32_t cp = 0;
        FontFace* face = nullptr;
        uint32_t index = 0;
        float advance = 0.f;
    };

    void layoutParagraph(size_t begin, size_t end, float wrapWidth);
    void emit(size_t begin, size_t end);
    void finishLine();

    std::vector<char32_t> mCodepoints;
    std::vector<Item> mItems;
    std::vector<PlacedGlyph> mGlyphs;
    std::vector<TextLine> mLines;
    Size mContentSize;
    float mFontSize = 0.f;
    float mLineHeight = 0.f;
    float mAscender = 0.f;
    float mPenX = 0.f; // while laying out: the pen on the current line
    uint32_t mLineStart = 0;
};

} // namespace eng
