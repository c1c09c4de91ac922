// Labels: content size from the text layout with and without a box, the one quad they draw with
// their own texture, no pixels on the headless backend, and pixels drawn at the backend's text
// scale only when the text changed.
#include "engine/scene/Label.h"

#include "engine/assets/Texture2D.h"
#include "engine/backend/headless/HeadlessRenderBackend.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "engine/ui/MenuItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace eng;
using eng::testing::Stage;

namespace {

// Checks labels against an independent run of the text layout, so the expected sizes follow the
// font and are not fixed numbers. The tests that look only at sizes, quads and colours keep the
// stage's own backend, while those that read pixels put a `PixelBackend` on the director before
// the scene runs. They then change the label through its setters, run frames by hand and read back
// its quads, its texture and the texture's version. All of them load the font from the path below,
// so it has to be installed.
const std::string kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Lays the text out with the style a label should build from the same arguments. A box side of 0
// leaves that side to the text: {60, 0} wraps at 60 and lets the height grow.
Size layoutSize(const std::string& text, float size, Size box, TextHAlignment h = TextHAlignment::Left) {
    TextLayout layout;
    TextStyle style;
    style.fontSize = size;
    style.box = box;
    style.hAlign = h;
    layout.layout(*FontCache::getInstance().getFont(kFont), text, style);
    return layout.getContentSize();
}

// Asks for pixels at twice the design resolution, as a large window would.
class PixelBackend : public HeadlessRenderBackend {
public:
    bool needsPixels() const override { return true; }
    // A scale other than 1 shows whether rounding comes after scaling: a width of 20.3 units needs
    // ceil(40.6) = 41 pixels, not 2 * 21 = 42.
    float textScale() const override { return 2.f; }
};

} // namespace

TEST(Label, ContentSizeIsTheLayoutsWithAndWithoutABox) {
    Stage stage;
    struct Case {
        const char* text;
        Size box;
        TextHAlignment h;
    };
    const Case cases[] = {
        {"Hello", {}, TextHAlignment::Left},
        {"two\nlines", {}, TextHAlignment::Left},
        {"Hello", {200, 100}, TextHAlignment::Center},
        {"a longer text that wraps inside a narrow box", {80, 0}, TextHAlignment::Right},
        {"", {}, TextHAlignment::Left},
        {"", {50, 40}, TextHAlignment::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Label* label = Label::createWithTTF(c.text, kFont, 20, c.box, c.h);
        ASSERT_NE(label, nullptr);
        Size expected = layoutSize(c.text, 20, c.box, c.h);
        EXPECT_EQ(label->getContentSize(), expected);
        // A side given in the box is the content size on that axis whatever the text needs, so the
        // empty string in {50, 40} still measures 50 by 40.
        if (c.box.width > 0) {
            EXPECT_EQ(label->getContentSize().width, c.box.width);
        }
        if (c.box.height > 0) {
            EXPECT_EQ(label->getContentSize().height, c.box.height);
        }
        EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    }

    Label* label = Label::createWithTTF("Hi", kFont, 20);
    // No frame runs between these setters and the checks, so each getter must already see the new
    // layout.
    label->setString("Hello there");
    EXPECT_EQ(label->getContentSize(), layoutSize("Hello there", 20, {}));
    label->setSystemFontSize(30);
    EXPECT_EQ(label->getContentSize(), layoutSize("Hello there", 30, {}));
    label->setDimensions(60, 0);
    EXPECT_EQ(label->getContentSize(), layoutSize("Hello there", 30, {60, 0}));
    // The equality above would also hold if label and layout both ignored the width; growing
    // taller than the single line shows that the text really broke.
    EXPECT_GT(label->getContentSize().height, layoutSize("Hello there", 30, {}).height) << "wrapped";
}

TEST(Label, DrawsOneTintedQuadWithASizeOnlyTextureHeadless) {
    Stage stage;
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("Score 120", kFont, 24);
    label->setPosition({400, 240});
    label->setTextColor({255, 128, 0, 255});
    label->setColor({128, 255, 255});
    label->setOpacity(128);
    scene->addChild(label);
    stage.run(scene);

    std::vector<DrawQuad> quads = stage.quadsOf(label);
    ASSERT_EQ(quads.size(), 1u);
    Size size = label->getContentSize();
    // The default anchor is the middle, so the position is the centre of the quad. A label of 100
    // by 20 would span (350, 230) to (450, 250), with corner 0 at the bottom left and corner 3 at
    // the top right.
    Vec2 bottomLeft{400 - size.width / 2, 240 - size.height / 2};
    EXPECT_TRUE(quads[0].corners[0].equals(bottomLeft));
    EXPECT_TRUE(quads[0].corners[3].equals(bottomLeft + Vec2(size.width, size.height)));
    EXPECT_EQ(quads[0].texture, label->getTexture());
    // Worked per channel: red 255 * 128 / 255 = 128, green 128 * 255 / 255 = 128, blue 0, alpha
    // 255 * 128 / 255 = 128.
    EXPECT_EQ(quads[0].color, Color4B(128, 128, 0, 128)) << "text colour times node colour and opacity";

    Texture2D* texture = label->getTexture();
    EXPECT_FALSE(texture->hasPixels());
    // The texture reports its size even without pixels, with fractions of a unit rounded up.
    EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(std::ceil(size.width)));
    EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(std::ceil(size.height)));

    label->setString("");
    stage.frame();
    EXPECT_TRUE(stage.quadsOf(label).empty()) << "no text, nothing drawn";
}

TEST(Label, PixelsAreDrawnAtTheTextScaleOnlyWhenTheTextChanges) {
    PixelBackend pixels; // outlives the stage's director
    Stage stage;
    // Set before the scene runs, so the label's first picture is already made for this backend.
    stage.director()->setRenderBackend(&pixels);
    Scene* scene = Scene::create();
    Label* label = Label::createWithTTF("Ab", kFont, 20);
    scene->addChild(label);
    stage.run(scene);

    Texture2D* texture = label->getTexture();
    Size size = label->getContentSize();
    ASSERT_TRUE(texture->hasPixels());
    EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(std::ceil(size.width * 2)));
    EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(std::ceil(size.height * 2)));
    const std::vector<uint8_t>& rgba = texture->getPixels();
    uint8_t maxAlpha = 0;
    // Pixels are four bytes each with alpha last, so alpha sits at 3, 7, 11 and so on.
    for (size_t i = 3; i < rgba.size(); i += 4)
        maxAlpha = std::max(maxAlpha, rgba[i]);
    EXPECT_GT(maxAlpha, 200) << "glyph ink";
    EXPECT_EQ(rgba[0], 255) << "white, tinted when drawn";

    // The version tells whether the picture was made again. Text colour and position belong to the
    // quad, so changing them must leave it alone.
    unsigned version = texture->getVersion();
    label->setString("Ab");
    label->setTextColor({10, 20, 30, 255});
    label->setPosition({100, 100});
    stage.frame();
    EXPECT_EQ(texture->getVersion(), version) << "same text, colour and place: nothing redrawn";
    label->setString("Abc");
    stage.frame();
    // The second frame catches a label that redraws every frame, which would raise the version by
    // 2.
    stage.frame();
    EXPECT_EQ(texture->getVersion(), version + 1) << "drawn once for the new text";
}

TEST(Label, InkBelowTheLineBoxIsDrawnBelowTheContent) {
    PixelBackend pixels;
    Stage stage;
    stage.director()->setRenderBackend(&pixels);
    Scene* scene = Scene::create();
    // At 15 units on a 2x backend, hinting drops some of this font's descenders below its line.
    Label* label = Label::createWithTTF("g _ y j p Q |", kFont, 15);
    // With the anchor at the origin the content box starts exactly at y = 100, so anything lower
    // is ink outside it.
    label->setAnchorPoint({0.f, 0.f});
    label->setPosition({100, 100});
    scene->addChild(label);
    stage.run(scene);

    std::vector<DrawQuad> quads;
    // The quads come from the last frame of the backend installed above, narrowed to those the
    // label owns.
    for (const DrawQuad& quad : pixels.lastFrame().quads())
        if (quad.owner == label) quads.push_back(quad);
    ASSERT_EQ(quads.size(), 1u);
    Texture2D* texture = label->getTexture();
    Size size = label->getContentSize();
    // The right-hand side is the height the content box alone would need in pixels.
    ASSERT_GT(texture->getPixelsHigh(), static_cast<int>(std::ceil(size.height * 2))) << "room for the ink";
    // The content box keeps its place; the picture reaches below it, at one pixel per half unit.
    EXPECT_LT(quads[0].corners[0].y, 100.f);
    EXPECT_NEAR(quads[0].corners[2].y, 100.f + size.height, 1e-3f);
    // For example, a content height of 18 with a picture of 38 rows gives a quad 19 units tall,
    // from y = 99 to y = 118.
    EXPECT_NEAR((quads[0].corners[2].y - quads[0].corners[0].y) * 2.f, texture->getPixelsHigh(), 1e-3f);
    // The picture's rows run from the top down, so v = 1 at the lower corner is its last row.
    EXPECT_FLOAT_EQ(quads[0].uv[0].y, 1.f);
    // The bottom row of the picture holds ink: nothing was cut there.
    const std::vector<uint8_t>& rgba = texture->getPixels();
    int width = texture->getPixelsWide();
    int bottomRow = texture->getPixelsHigh() - 1;
    int inked = 0;
    // Counts the pixels with non-zero alpha in the last row; the cast makes the index arithmetic
    // run in size_t.
    for (int x = 0; x < width; ++x)
        inked += rgba[(static_cast<size_t>(bottomRow) * width + x) * 4 + 3] > 0;
    EXPECT_GT(inked, 0);
}

TEST(MenuItemFont, FitsItsLabelAndGreysWhenDisabled) {
    Stage stage;
    MenuItemFont::setFontName(kFont);
    MenuItemFont* item = MenuItemFont::create("Play");
    // The font name is static and would carry over into later items, so it is cleared as soon as
    // this one exists. The size check below shows that the item keeps the font it was created
    // with.
    MenuItemFont::setFontName("");
    auto* label = dynamic_cast<Label*>(item->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(item->getContentSize(), layoutSize("Play", MenuItemFont::getFontSize(), {}));
    item->setString("Play again");
    // The item has to take over the label's new size when its string changes.
    EXPECT_EQ(item->getContentSize(), label->getContentSize());
    item->setEnabled(false);
    // The disabled state shows only as the label's node colour here, and enabling the item must
    // bring white back.
    EXPECT_EQ(label->getColor(), item->getDisabledColor());
    item->setEnabled(true);
    EXPECT_EQ(label->getColor(), Color3B::WHITE);
}
