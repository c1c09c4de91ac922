// Text layout and rasterising: UTF-8 repair, line breaks, wrapping inside a box width,
// alignment in the box, content sizes and the pixels of the drawn glyphs.
#include "engine/render/TextLayout.h"

#include "engine/render/FontCache.h"
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

using namespace eng;

namespace {

// The tests add up float advances themselves, so widths and positions are compared within a
// hundredth of a unit and not bit for bit.
constexpr float kSlack = 0.01f;

// The cache is a static built on the first call and kept to the end of the run, so the reference
// and the face pointers compared below stay valid across tests. If the file is absent the cache
// hands out its default font, and the tests then measure that face instead.
Font& dejaVu() {
    static FontCache cache;
    return *cache.getFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

// Glyph advances are stored per unit of font size: an advance of 0.6 at size 20 adds 12. glyph()
// picks the face for each code point, so text that needs the fallback face is measured with that
// face's advances.
float advanceOf(const std::u32string& text, float size) {
    float width = 0.f;
    for (char32_t cp : text)
        width += dejaVu().glyph(cp).advance * size;
    return width;
}

TextLayout laidOut(std::string_view text, TextStyle style) {
    TextLayout layout;
    layout.layout(dejaVu(), text, style);
    return layout;
}

} // namespace

// Malformed input must not stop decoding: the good characters around it keep their places.
TEST(Utf8, BadBytesBecomeReplacementCharacters) {
    const char32_t R = kReplacementChar;
    struct Case {
        std::string bytes;
        std::u32string expected;
    };
    // A byte that cannot belong to a well-formed character costs one replacement each, so ED A0 80
    // gives three. A good start cut short costs one for the whole piece, so E4 BD before x gives
    // one. EF BF BD is the replacement character itself, properly encoded, and must come out once.
    // Some literals are split in two because a hex escape would otherwise swallow a following
    // letter such as b.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xE4\xBD\xA0\xF0\x9F\x98\x80", U"\u4F60\U0001F600"},
        {"\xEF\xBF\xBD", {R}},
        {"\xFF", {R}},
        {"a\x80"
         "b",
         {'a', R, 'b'}},
        {"\xC0\xAF", {R, R}},               // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},        // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}}, // above U+10FFFF
        {"\xE4\xBD"
         "x",
         {R, 'x'}},            // cut short inside the text: one replacement
        {"ab\xE4\xBD", U"ab"}, // cut short by the end: dropped
        {"\xF0\x9F\x98", U""},
    };
    for (const Case& c : cases) {
        // A new vector for each case keeps the result independent of what the previous case
        // decoded.
        std::vector<char32_t> out;
        decodeUtf8(c.bytes, out);
        EXPECT_EQ(std::u32string(out.begin(), out.end()), c.expected) << c.bytes;
    }
}

TEST(TextLayout, WithoutABoxTheContentIsTheTextsOwnBounds) {
    TextStyle style;
    style.fontSize = 20.f;
    TextLayout layout = laidOut("Hello", style);
    ASSERT_EQ(layout.getLines().size(), 1u);
    EXPECT_EQ(layout.getGlyphs().size(), 5u);
    EXPECT_NEAR(layout.getContentSize().width, advanceOf(U"Hello", 20.f), kSlack);
    EXPECT_FLOAT_EQ(layout.getContentSize().height, dejaVu().getLineHeight(20.f));
    EXPECT_GT(layout.getLineHeight(), 20.f);

    // Empty text has no lines at all, unlike a lone line break, which makes two empty ones.
    TextLayout empty = laidOut("", style);
    EXPECT_EQ(empty.getContentSize(), Size(0.f, 0.f));
    EXPECT_TRUE(empty.getLines().empty());
    // Once both sides of the box are set they are the content size, whatever the text measures,
    // even with no text.
    style.box = {120.f, 60.f};
    EXPECT_EQ(laidOut("", style).getContentSize(), Size(120.f, 60.f));
    EXPECT_EQ(laidOut("Hello", style).getContentSize(), Size(120.f, 60.f));
}

TEST(TextLayout, ChineseUsesTheFallbackFaceWithRealAdvances) {
    TextStyle style;
    style.fontSize = 22.f;
    TextLayout layout = laidOut("顾客来了！", style);
    ASSERT_EQ(layout.getGlyphs().size(), 5u);
    for (const PlacedGlyph& glyph : layout.getGlyphs()) {
        EXPECT_NE(glyph.face, dejaVu().getPrimaryFace());
        EXPECT_NE(glyph.index, 0u);
        // Half the font size is the floor for an ideograph's advance; a missing or zero advance
        // would fail here. Five glyphs above 11 also put the whole line above 55, which is checked
        // next.
        EXPECT_GT(glyph.advance, 11.f);
    }
    EXPECT_GT(layout.getContentSize().width, 55.f);
}

// A break ends one line and opens another, so the line count is the number of breaks plus one,
// even when the last line is empty: "a\n" gives lines of 1 and 0 glyphs. CR LF counts as a single
// break, a tab takes one glyph, and spaces at either end of an unwrapped line are kept.
TEST(TextLayout, LineBreaksStartNewLines) {
    struct Case {
        const char* text;
        std::vector<uint32_t> glyphsPerLine;
    };
    const Case cases[] = {
        {"ab\ncd", {2, 2}}, {"a\n\nb", {1, 0, 1}}, {"a\n", {1, 0}}, {"\n", {0, 0}},
        {"a\r\nb", {1, 1}}, {"a\tb", {3}},         {"  a ", {4}},
    };
    TextStyle style;
    style.fontSize = 16.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextLayout layout = laidOut(c.text, style);
        std::vector<uint32_t> counts;
        for (const TextLine& line : layout.getLines())
            counts.push_back(line.glyphCount);
        EXPECT_EQ(counts, c.glyphsPerLine);
        // Empty lines take their full height: "a\n\nb" is three line heights tall although only
        // two lines hold glyphs.
        EXPECT_FLOAT_EQ(layout.getContentSize().height, layout.getLineHeight() * counts.size());
        for (size_t i = 0; i < layout.getLines().size(); ++i) {
            EXPECT_FLOAT_EQ(layout.getLines()[i].top, layout.getLineHeight() * i);
        }
    }
}

TEST(TextLayout, WrappedLinesStayInsideTheBoxWidth) {
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"Serve the burger before the guest loses patience, then take the coins.", 120.f},
        {"Serve the burger before the guest loses patience, then take the coins.", 351.f},
        {"客人等得不耐烦之前把汉堡端上去，然后收钱。", 100.f},
        {"Mixed 中文 and English text, 混在一起 wraps fine.", 90.f},
        {"Supercalifragilisticexpialidocious", 60.f},
        {"Wide   spaces      between words", 50.f},
        {"WW", 5.f}, // narrower than one glyph: one glyph per line
    };
    TextStyle style;
    style.fontSize = 20.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Zero height leaves that side free, so only the width limits the text and the lines can
        // go on downwards.
        style.box = {c.width, 0.f};
        TextLayout layout = laidOut(c.text, style);
        EXPECT_GT(layout.getLines().size(), 1u);
        EXPECT_FLOAT_EQ(layout.getContentSize().width, c.width);
        for (const TextLine& line : layout.getLines()) {
            // A line always takes at least one glyph, or a box narrower than a glyph would never
            // make progress. Such a line may be wider than the box, so only lines with two or more
            // glyphs are held to it.
            if (line.glyphCount > 1) {
                EXPECT_LE(line.width, c.width + kSlack);
            }
            float sum = 0.f;
            // Each line is a contiguous run in the shared glyph array, starting at firstGlyph, and
            // its width is the sum of the advances in that run.
            for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
                sum += layout.getGlyphs()[g].advance;
            }
            EXPECT_NEAR(line.width, sum, kSlack);
        }
        // Only spaces at a wrap may be dropped: every other character is placed once.
        std::vector<char32_t> cps;
        decodeUtf8(c.text, cps);
        size_t ink = std::count_if(cps.begin(), cps.end(), [](char32_t cp) { return cp != ' '; });
        size_t placedInk = 0;
        for (const PlacedGlyph& glyph : layout.getGlyphs())
            placedInk += glyph.index != dejaVu().glyph(' ').index;
        EXPECT_EQ(placedInk, ink);
    }
}

TEST(TextLayout, WrapBreaksAtSpacesAndKeepsPunctuationWithItsCharacter) {
    TextStyle style;
    style.fontSize = 20.f;
    // One unit less than the whole text, so "world" no longer fits and the break must fall at the
    // space. Eleven characters become 5 + 5 glyphs because that space is dropped.
    style.box = {advanceOf(U"hello world", 20.f) - 1.f, 0.f};
    TextLayout words = laidOut("hello world", style);
    ASSERT_EQ(words.getLines().size(), 2u);
    EXPECT_EQ(words.getLines()[0].glyphCount, 5u);
    EXPECT_NEAR(words.getLines()[0].width, advanceOf(U"hello", 20.f), kSlack);
    EXPECT_EQ(words.getLines()[1].glyphCount, 5u);
    // Glyph 5 is the w: the dropped space neither stays in the array nor indents the second line.
    EXPECT_FLOAT_EQ(words.getGlyphs()[5].pen.x, 0.f);

    // Room for two and a half ideographs: the comma may not start a line, so it pulls 好 down.
    style.box = {advanceOf(U"你好", 20.f) + advanceOf(U"，", 20.f) * 0.5f, 0.f};
    TextLayout chinese = laidOut("你好，世界", style);
    std::vector<uint32_t> counts;
    for (const TextLine& line : chinese.getLines())
        counts.push_back(line.glyphCount);
    // The lines are 你, then 好 with its comma, then 世界. Adding 世 to the second line would make it
    // three characters wide, more than the two and a half that fit.
    EXPECT_EQ(counts, (std::vector<uint32_t>{1, 2, 2}));
}

TEST(TextLayout, LinesAreAlignedInTheBox) {
    const Size box{200.f, 100.f};
    TextStyle style;
    style.fontSize = 20.f;
    style.box = box;
    const float shortWidth = advanceOf(U"ab", 20.f);
    const float longWidth = advanceOf(U"abcd", 20.f);
    for (TextHAlignment h : {TextHAlignment::Left, TextHAlignment::Center, TextHAlignment::Right}) {
        for (TextVAlignment v : {TextVAlignment::Top, TextVAlignment::Center, TextVAlignment::Bottom}) {
            SCOPED_TRACE(testing::Message() << int(h) << "/" << int(v));
            style.hAlign = h;
            style.vAlign = v;
            TextLayout layout = laidOut("ab\nabcd", style);
            ASSERT_EQ(layout.getLines().size(), 2u);
            float textHeight = 2.f * layout.getLineHeight();
            float top = v == TextVAlignment::Top      ? 0.f
                        : v == TextVAlignment::Center ? (box.height - textHeight) / 2.f
                                                      : box.height - textHeight;
            // Each line is aligned by its own width, not as a block, so the short and the long
            // line start at different x unless aligned left.
            auto left = [&](float w) {
                return h == TextHAlignment::Left     ? 0.f
                       : h == TextHAlignment::Center ? (box.width - w) / 2.f
                                                     : box.width - w;
            };
            const TextLine& first = layout.getLines()[0];
            const TextLine& second = layout.getLines()[1];
            EXPECT_NEAR(first.x, left(shortWidth), kSlack);
            EXPECT_NEAR(second.x, left(longWidth), kSlack);
            EXPECT_NEAR(first.top, top, kSlack);
            EXPECT_NEAR(second.top, top + layout.getLineHeight(), kSlack);
            EXPECT_NEAR(layout.getGlyphs()[0].pen.x, first.x, kSlack);
            // The line break places no glyph, so glyph 2 is the c that opens the second line. The
            // pen's y is the baseline, one ascender below the line's top.
            EXPECT_NEAR(layout.getGlyphs()[2].pen.y, second.top + layout.getAscender(), kSlack);
            EXPECT_EQ(layout.getContentSize(), box);
        }
    }
}

TEST(TextLayout, InvalidUtf8DrawsReplacementGlyphs) {
    TextStyle style;
    style.fontSize = 12.f;
    TextLayout layout = laidOut("ok\xFF\xC3", style);
    // The lone 0xC3 at the end is a cut-off character and is dropped; 0xFF is replaced.
    ASSERT_EQ(layout.getGlyphs().size(), 3u);
    EXPECT_EQ(layout.getGlyphs()[2].index, dejaVu().glyph(kReplacementChar).index);
    // Index 0 is the missing-glyph box, so this shows that a real replacement glyph was found.
    EXPECT_NE(layout.getGlyphs()[2].index, 0u);
}

TEST(TextLayout, RasterCoversTheGlyphsAndIsSizedToTheContent) {
    for (float scale : {1.f, 1.5f, 2.f}) {
        SCOPED_TRACE(scale);
        TextStyle style;
        style.fontSize = 20.f;
        style.box = {100.f, 0.f};
        // One glyph from the primary face and one from the fallback, so both kinds are drawn.
        TextLayout layout = laidOut("H中", style);
        TextBitmap bitmap;
        layout.rasterize(scale, bitmap);
        Size content = layout.getContentSize();
        // Sizes are rounded up so that a part-covered last pixel is kept; the 100 unit width at
        // scale 1.5 gives 150 pixels.
        ASSERT_EQ(bitmap.width, static_cast<int>(std::ceil(content.width * scale)));
        ASSERT_EQ(bitmap.height, static_cast<int>(std::ceil(content.height * scale)));
        ASSERT_EQ(bitmap.pixels.size(), size_t(bitmap.width) * bitmap.height * 4);
        // Rows are packed without padding, four bytes to a pixel, with alpha in the fourth.
        auto alpha = [&](int x, int y) { return bitmap.pixels[(size_t(y) * bitmap.width + x) * 4 + 3]; };
        // Each glyph's cell, from its pen to its advance and from the cap height to the baseline.
        for (const PlacedGlyph& glyph : layout.getGlyphs()) {
            int inked = 0;
            int x0 = int(glyph.pen.x * scale), x1 = int((glyph.pen.x + glyph.advance) * scale);
            int y0 = int((glyph.pen.y - 14.f) * scale), y1 = int(glyph.pen.y * scale);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x)
                    inked += alpha(x, y) > 200;
            }
            // The least ink grows with the pixel area: 20 pixels at scale 1, 45 at 1.5 and 80 at
            // 2.
            EXPECT_GT(inked, 20 * scale * scale);
        }
        // Nothing right of the text, and white everywhere so the colour is a tint.
        int textRight = int(std::ceil((layout.getLines()[0].width + 1.f) * scale));
        for (int y = 0; y < bitmap.height; ++y) {
            for (int x = textRight; x < bitmap.width; ++x)
                ASSERT_EQ(alpha(x, y), 0) << x << "," << y;
        }
        for (size_t i = 0; i < bitmap.pixels.size(); i += 4)
            ASSERT_EQ(bitmap.pixels[i], 255);

        TextBitmap coverage;
        // The coverage form has the same width and height but one byte per pixel instead of four.
        layout.rasterizeAlpha(scale, coverage);
        EXPECT_EQ(coverage.bytesPerPixel, 1);
        EXPECT_EQ(coverage.pixels.size(), size_t(bitmap.width) * bitmap.height);
    }
    // An empty layout has no area; rasterising it must give a zero size and no pixels.
    TextBitmap none;
    laidOut("", TextStyle{}).rasterize(2.f, none);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
    EXPECT_TRUE(none.pixels.empty());
}

TEST(TextLayout, SmallTextKeepsItsDescendersAndUnderscores) {
    // Hinting may push an underscore or a descender a pixel below the line box; the picture
    // must still hold every glyph's ink. Spaces keep the glyphs apart, so ink adds up exactly.
    std::vector<std::string> fonts = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
        std::string(SNACKBAR_FIXTURE_DIR) + "/../../assets/fonts/SnackbarRound.ttf"};
    FontCache cache;
    int checked = 0;
    for (const std::string& file : fonts) {
        // Fonts that are not present are passed over; the count at the end fails the test if none
        // was.
        if (!std::ifstream(file).good()) continue;
        Font* font = cache.getFont(file);
        for (float size = 10.f; size <= 16.f; size += 1.f) {
            for (float scale : {1.f, 1.5f, 2.f}) {
                SCOPED_TRACE(file + " size " + std::to_string(size) + " scale " + std::to_string(scale));
                TextStyle style;
                style.fontSize = size;
                // Adds up the coverage of every pixel, so ink lost at an edge lowers the sum.
                auto inkOf = [&](std::string_view text, const TextStyle& how) {
                    TextLayout layout;
                    layout.layout(*font, text, how);
                    TextBitmap bitmap;
                    layout.rasterizeAlpha(scale, bitmap);
                    long sum = 0;
                    for (uint8_t v : bitmap.pixels)
                        sum += v;
                    return sum;
                };
                // Each glyph alone in the middle of a roomy box has nothing cut off.
                TextStyle roomy = style;
                // Four times the font size each way: at size 10 the glyph sits in the middle of 40
                // by 40 units.
                roomy.box = {size * 4.f, size * 4.f};
                roomy.hAlign = TextHAlignment::Center;
                roomy.vAlign = TextVAlignment::Center;
                const std::string text = "g _ y j p Q |";
                long expected = 0;
                for (char c : text) {
                    if (c != ' ') expected += inkOf(std::string(1, c), roomy);
                }
                // The sums agree only if nothing is cut off and a glyph gives the same coverage
                // wherever its pen lands. Drawing that varies with the pen's fraction of a pixel
                // could break this.
                EXPECT_EQ(inkOf(text, style), expected);
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 0);
}
