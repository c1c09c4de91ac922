// Greedy line breaking: words break at spaces, CJK text between any two characters (but not
// before closing or after opening punctuation), and a word wider than the box by character.
#include "engine/render/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/FontFace.h"
#include "engine/render/Utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Slack for float sums of advances when comparing against the box width, in design units.
constexpr float kFitSlack = 0.01f;
// Largest bitmap side in pixels; more than any screen needs, little enough to never exhaust memory.
constexpr int kMaxBitmapSide = 8192;

// Code points that allow a line break beside them without a space. Full-width punctuation falls in
// these ranges too, so canBreakBetween checks the punctuation lists first.
bool isCjk(char32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0xA4CF) ||
           (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x3FFFF);
}

bool noBreakBefore(char32_t cp) {
    static constexpr std::u32string_view kClosing = U",.;:!?)]}%、。，．；：？！）］｝」』】》〉〕…・ー";
    return kClosing.find(cp) != std::u32string_view::npos;
}

bool noBreakAfter(char32_t cp) {
    static constexpr std::u32string_view kOpening = U"([{（［｛「『【《〈〔";
    return kOpening.find(cp) != std::u32string_view::npos;
}

// One CJK neighbour is enough: a break is allowed inside "中文" and "a中", but not inside "ab", nor
// in "中，" because the comma may not start a line.
bool canBreakBetween(char32_t before, char32_t after) {
    if (noBreakBefore(after) || noBreakAfter(before)) return false;
    return isCjk(before) || isCjk(after);
}

// Characters that draw nothing and take no room; tabs were turned into spaces before.
bool isSkipped(char32_t cp) {
    // The newline is exempt because layout ends paragraphs on it. A carriage return is dropped, so
    // CR LF counts as one break.
    return (cp < 0x20 && cp != '\n') || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFEFF;
}

int pixelExtent(float designLength, float scale) {
    // The small subtraction absorbs float noise: 100.0004 pixels give 100, not 101.
    float pixels = std::ceil(designLength * scale - 1e-3f);
    // Written as a negation so that NaN also yields 0.
    if (!(pixels > 0.f)) return 0;
    if (pixels > static_cast<float>(kMaxBitmapSide)) {
        log("Text bitmap of %.0f pixels clipped to %d", pixels, kMaxBitmapSide);
        return kMaxBitmapSide;
    }
    return static_cast<int>(pixels);
}

} // namespace

// Works in three passes: text becomes measured items, each paragraph is broken into lines with
// pens relative to the line start, and then alignment moves the pens into the content box.
// Alignment has to come last because it needs the widest line and the number of lines.
void TextLayout::layout(Font& font, std::string_view utf8, const TextStyle& style) {
    mCodepoints.clear();
    mItems.clear();
    mGlyphs.clear();
    mLines.clear();
    mFontSize = style.fontSize;
    mLineHeight = mFontSize > 0.f ? font.getLineHeight(mFontSize) : 0.f;
    mAscender = mFontSize > 0.f ? font.getAscender(mFontSize) : 0.f;
    mPenX = 0.f;
    mLineStart = 0;

    if (mFontSize > 0.f) decodeUtf8(utf8, mCodepoints);
    for (char32_t cp : mCodepoints) {
        // Must precede isSkipped, which would otherwise drop the tab as a control character.
        if (cp == '\t') cp = ' ';
        if (isSkipped(cp)) continue;
        Item item{cp};
        if (cp != '\n') {
            const Font::Glyph& glyph = font.glyph(cp);
            item.face = glyph.face;
            item.index = glyph.index;
            item.advance = glyph.advance * mFontSize;
        }
        mItems.push_back(item);
    }

    // An infinite width lets the same comparisons serve text that does not wrap.
    float wrapWidth = style.box.width > 0.f ? style.box.width : std::numeric_limits<float>::infinity();
    if (!mItems.empty()) {
        size_t begin = 0;
        // Runs one past the last item to close the final paragraph. "a\n" therefore gives the
        // ranges [0,1) and [2,2), that is, two lines, the second empty.
        for (size_t i = 0; i <= mItems.size(); ++i) {
            if (i == mItems.size() || mItems[i].cp == '\n') {
                layoutParagraph(begin, i, wrapWidth);
                begin = i + 1;
            }
        }
    }

    float textWidth = 0.f;
    for (const TextLine& line : mLines)
        textWidth = std::max(textWidth, line.width);
    float textHeight = mLineHeight * static_cast<float>(mLines.size());
    mContentSize.width = style.box.width > 0.f ? style.box.width : textWidth;
    mContentSize.height = style.box.height > 0.f ? style.box.height : textHeight;

    float top = 0.f;
    // In a box 100 high, text 40 high starts at 30 when centred and at 60 at the bottom. Text
    // taller than the box gets a negative top, and rasterising clips what sticks out.
    if (style.vAlign == TextVAlignment::Center) top = (mContentSize.height - textHeight) * 0.5f;
    if (style.vAlign == TextVAlignment::Bottom) top = mContentSize.height - textHeight;
    for (TextLine& line : mLines) {
        float spare = mContentSize.width - line.width;
        line.x = style.hAlign == TextHAlignment::Center  ? spare * 0.5f
                 : style.hAlign == TextHAlignment::Right ? spare
                                                         : 0.f;
        line.top = top;
        for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            mGlyphs[g].pen.x += line.x;
            mGlyphs[g].pen.y = top + mAscender;
        }
        top += mLineHeight;
    }
}

// Lays out items [begin, end), which hold no newline, and adds at least one line even for an empty
// range. With advances of 10 and a width of 50, "ab cde" needs 20 + 10 + 30 = 60, so "ab" closes a
// line of width 20 and "cde" starts the next.
void TextLayout::layoutParagraph(size_t begin, size_t end, float wrapWidth) {
    // Spaces are held back until the next word: they are drawn if it fits on the line and
    // dropped at a wrap, so a wrapped line neither ends nor starts with them. Leading spaces of
    // a paragraph are kept when the first word fits after them.
    size_t spaceBegin = begin;
    size_t spaceEnd = begin;
    float spaceWidth = 0.f;
    float limit = wrapWidth + kFitSlack;

    size_t i = begin;
    while (i < end) {
        size_t j = i + 1;
        if (mItems[i].cp == ' ') {
            while (j < end && mItems[j].cp == ' ')
                ++j;
            spaceBegin = i;
            spaceEnd = j;
            spaceWidth = 0.f;
            for (size_t k = i; k < j; ++k)
                spaceWidth += mItems[k].advance;
            i = j;
            continue;
        }
        // A word ends at a space or at the first allowed CJK break. It holds at least one item, so
        // the loop always advances.
        while (j < end && mItems[j].cp != ' ' && !canBreakBetween(mItems[j - 1].cp, mItems[j].cp))
            ++j;
        float wordWidth = 0.f;
        for (size_t k = i; k < j; ++k)
            wordWidth += mItems[k].advance;

        if (mPenX + spaceWidth + wordWidth <= limit) {
            emit(spaceBegin, spaceEnd);
            emit(i, j);
        } else {
            // Without this test, leading spaces that do not fit together with the first word would
            // leave an empty line above it.
            if (mGlyphs.size() > mLineStart) finishLine();
            if (wordWidth <= limit) {
                emit(i, j);
            } else {
                // A word wider than the box is split by character from the start of a line. A line
                // takes one glyph even if that glyph alone is too wide, so a tiny box still makes
                // progress. With advances of 10 and a width of 25, "abcd" becomes "ab" and "cd".
                for (size_t k = i; k < j; ++k) {
                    if (mGlyphs.size() > mLineStart && mPenX + mItems[k].advance > limit) finishLine();
                    emit(k, k + 1);
                }
            }
        }
        // Forgets the spaces just used or dropped, because the next CJK word may follow with none
        // and would emit them again.
        spaceBegin = spaceEnd = j;
        spaceWidth = 0.f;
        i = j;
    }
    // Trailing spaces that fit count towards the line width, so they shift centred and
    // right-aligned text.
    if (mPenX + spaceWidth <= limit) emit(spaceBegin, spaceEnd);
    finishLine();
}

void TextLayout::emit(size_t begin, size_t end) {
    for (size_t k = begin; k < end; ++k) {
        const Item& item = mItems[k];
        // The pen is relative to the line start with y at 0; layout adds the line offset and sets
        // the baseline afterwards.
        mGlyphs.push_back({item.face, item.index, {mPenX, 0.f}, item.advance});
        mPenX += item.advance;
    }
}

// Closes the glyphs added since mLineStart as one line, possibly empty. x and top stay 0 until
// layout aligns the lines.
void TextLayout::finishLine() {
    uint32_t count = static_cast<uint32_t>(mGlyphs.size()) - mLineStart;
    mLines.push_back({mLineStart, count, 0.f, 0.f, mPenX});
    mLineStart = static_cast<uint32_t>(mGlyphs.size());
    mPenX = 0.f;
}

void TextLayout::rasterizeAlpha(float scale, TextBitmap& out) const {
    out.bytesPerPixel = 1;
    out.padLeft = out.padTop = out.padRight = out.padBottom = 0;
    int contentWidth = scale > 0.f ? pixelExtent(mContentSize.width, scale) : 0;
    int contentHeight = scale > 0.f ? pixelExtent(mContentSize.height, scale) : 0;
    if (contentWidth == 0 || contentHeight == 0) contentWidth = contentHeight = 0;

    // Glyphs are hinted at the pixel size, so ink may reach a pixel or two past the line box
    // (the last line's descenders and underscores at 10-16 px): the picture grows to hold it.
    float pixelSize = mFontSize * scale;
    auto origin = [&](const PlacedGlyph& glyph, const GlyphBitmap& bitmap) {
        return std::pair<int, int>(static_cast<int>(std::lround(glyph.pen.x * scale)) + bitmap.left,
                                   static_cast<int>(std::lround(glyph.pen.y * scale)) - bitmap.top);
    };
    if (contentWidth > 0) {
        int margin = static_cast<int>(std::ceil(pixelSize * 0.5f));
        for (const PlacedGlyph& glyph : mGlyphs) {
            if (glyph.face == nullptr) continue;
            const GlyphBitmap& bitmap = glyph.face->bitmap(glyph.index, pixelSize);
            if (bitmap.coverage.empty()) continue;
            auto [x0, y0] = origin(glyph, bitmap);
            out.padLeft = std::max(out.padLeft, -x0);
            out.padTop = std::max(out.padTop, -y0);
            out.padRight = std::max(out.padRight, x0 + bitmap.width - contentWidth);
            out.padBottom = std::max(out.padBottom, y0 + bitmap.height - contentHeight);
        }
        for (int* pad : {&out.padLeft, &out.padTop, &out.padRight, &out.padBottom})
            *pad = std::min(*pad, margin);
        out.padLeft = std::min(out.padLeft, kMaxBitmapSide - contentWidth);
        out.padRight = std::min(out.padRight, kMaxBitmapSide - contentWidth - out.padLeft);
        out.padTop = std::min(out.padTop, kMaxBitmapSide - contentHeight);
        out.padBottom = std::min(out.padBottom, kMaxBitmapSide - contentHeight - out.padTop);
    }
    out.width = contentWidth > 0 ? contentWidth + out.padLeft + out.padRight : 0;
    out.height = contentHeight > 0 ? contentHeight + out.padTop + out.padBottom : 0;
    out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    if (out.pixels.empty()) return;

    for (const PlacedGlyph& glyph : mGlyphs) {
        if (glyph.face == nullptr) continue;
        const GlyphBitmap& bitmap = glyph.face->bitmap(glyph.index, pixelSize);
        if (bitmap.coverage.empty()) continue;
        auto [x0, y0] = origin(glyph, bitmap);
        x0 += out.padLeft;
        y0 += out.padTop;
        int xBegin = std::max(0, -x0);
        int xEnd = std::min(bitmap.width, out.width - x0);
        int yBegin = std::max(0, -y0);
        int yEnd = std::min(bitmap.height, out.height - y0);
        for (int y = yBegin; y < yEnd; ++y) {
            const uint8_t* src = bitmap.coverage.data() + static_cast<size_t>(y) * bitmap.width;
            uint8_t* dst = out.pixels.data() + static_cast<size_t>(y0 + y) * out.width + x0;
            // Neighbouring glyphs may overlap by a pixel; the larger coverage keeps both edges clean.
            for (int x = xBegin; x < xEnd; ++x)
                dst[x] = std::max(dst[x], src[x]);
        }
    }
}

void TextLayout::rasterize(float scale, TextBitmap& out) const {
    rasterizeAlpha(scale, out);
    // Taken before the resize, while one byte still stands for one pixel. The coverage then
    // occupies the first quarter of the buffer and is expanded in place.
    size_t count = out.pixels.size();
    out.bytesPerPixel = 4;
    out.pixels.resize(count * 4);
    // Back to front so each coverage byte is read before its slot is overwritten.
    for (size_t i = count; i-- > 0;) {
        uint8_t alpha = out.pixels[i];
        uint8_t* rgba = out.pixels.data() + i * 4;
        rgba[0] = rgba[1] = rgba[2] = 255;
        rgba[3] = alpha;
    }
}

} // namespace eng
