// The SDL render backend on an offscreen software surface: what lands on which pixel for colour
// layers, placed and tinted sprites, turned sheet frames and the two blend modes; batching;
// re-upload of changed textures; labels in both scripts; render textures drawn from the scene.
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlView.h"

#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

using namespace eng;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;

// Builds the pixels as four bytes each in the order red, green, blue, alpha, the layout
// Texture2D::create is given throughout these tests.
Texture2D* solidTexture(int width, int height, Color4B color) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; ++i)
        rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
    return Texture2D::create(width, height, std::move(rgba), "solid");
}

// Calls `paint` row by row from y 0, which is the top row of the picture, so `paint` counts y
// downwards, unlike the scene.
Texture2D* paintedTexture(int width, int height, const std::function<Color4B(int x, int y)>& paint) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color4B c = paint(x, y);
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
        }
    return Texture2D::create(width, height, std::move(rgba), "painted");
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 2) {
    // A channel may differ by up to and including the tolerance, which leaves room for rounding in
    // the blending: with 2, a value of 126 passes for 128 and 125 does not. Alpha is held to the
    // same limit.
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
               << int(actual.a) << "), want (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ", " << int(expected.a) << ")";
    return ::testing::AssertionSuccess();
}

// What a pixel holds when nothing has been drawn on it: the frame is cleared to opaque black.
const Color4B kBlack{0, 0, 0, 255};

// Draws a scene through a stage into an offscreen view and reads the result back. A test adds
// nodes to mScene, calls show once, and then looks at pixels with at.
class SdlRenderBackendTest : public ::testing::Test {
protected:
    // The director gets both the view and its backend before a test creates any nodes, so the
    // first frame already draws onto this surface.
    void SetUp() override {
        mView = SdlView::createOffscreen(kWidth, kHeight);
        ASSERT_NE(mView, nullptr);
        mStage.director()->setOpenGLView(mView);
        mStage.director()->setRenderBackend(mView->getBackend());
        mScene = Scene::create();
    }

    // Starts mScene and copies the drawn frame into mFrame. A test that changes the scene later
    // calls mStage.frame and readPixels itself, since the scene is already running. A failed
    // ASSERT in here leaves this helper but not the test that called it.
    void show() {
        mStage.run(mScene);
        ASSERT_TRUE(mView->readPixels(mFrame, mFrameWidth, mFrameHeight));
        ASSERT_EQ(mFrameWidth, kWidth);
        ASSERT_EQ(mFrameHeight, kHeight);
    }

    // The pixel under a design point (y up); the design surface is the frame, one unit a pixel.
    Color4B at(float x, float y) const {
        // Truncation picks the pixel that contains the point, so tests aim at centres such as 0.5.
        // The point (0.5, 0.5) is column 0 of row 479, the last row, because the frame is stored
        // top row first.
        int column = static_cast<int>(x);
        int row = kHeight - 1 - static_cast<int>(y);
        const uint8_t* p = &mFrame[(static_cast<size_t>(row) * kWidth + static_cast<size_t>(column)) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    SdlRenderBackend& backend() const { return *mView->getBackend(); }

    eng::testing::Stage mStage;
    SdlView* mView = nullptr;
    Scene* mScene = nullptr;
    // A copy of the last frame that was read, four bytes a pixel. It does not follow the view, so
    // at gives old pixels until readPixels is called again.
    std::vector<uint8_t> mFrame;
    int mFrameWidth = 0;
    int mFrameHeight = 0;
};

TEST_F(SdlRenderBackendTest, ColourLayerFillsItsBoxOnly) {
    mScene->addChild(LayerColor::create({200, 30, 40, 255}, 400.f, 240.f));
    show();
    // The probes lie half a pixel inside and outside the edges at x 400 and y 240, so a box that
    // is off by a single pixel fails.
    EXPECT_TRUE(near(at(0.5f, 0.5f), {200, 30, 40, 255}));
    EXPECT_TRUE(near(at(399.5f, 239.5f), {200, 30, 40, 255}));
    EXPECT_TRUE(near(at(400.5f, 100.f), kBlack));
    EXPECT_TRUE(near(at(100.f, 240.5f), kBlack));
    EXPECT_TRUE(near(at(799.5f, 479.5f), kBlack));
}

TEST_F(SdlRenderBackendTest, SpriteSitsOnItsBoxWithTintAndOpacity) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 10, {255, 255, 255, 255}));
    sprite->setPosition(100, 100);
    sprite->setColor({255, 128, 0});
    mScene->addChild(sprite);
    Sprite* faint = Sprite::createWithTexture(solidTexture(10, 10, {255, 255, 255, 255}));
    faint->setPosition(300, 300);
    // Half opacity over black: 255 * 128 / 255 = 128 in each colour, while the frame itself stays
    // opaque.
    faint->setOpacity(128);
    mScene->addChild(faint);
    show();

    // Centred on (100, 100): x from 90 to 110, y from 95 to 105.
    for (auto [x, y] : {std::pair{90.5f, 95.5f}, {109.5f, 104.5f}, {100.f, 100.f}})
        EXPECT_TRUE(near(at(x, y), {255, 128, 0, 255})) << x << ", " << y;
    // Four points half a pixel beyond each side of the box, where the black ground has to show.
    for (auto [x, y] : {std::pair{89.5f, 100.f}, {110.5f, 100.f}, {100.f, 94.5f}, {100.f, 105.5f}})
        EXPECT_TRUE(near(at(x, y), kBlack)) << x << ", " << y;
    EXPECT_TRUE(near(at(300.f, 300.f), {128, 128, 128, 255}));
}

TEST_F(SdlRenderBackendTest, SheetFramesShowUprightTurnedOrNotAndFlipped) {
    // The picture is 20 x 10 with four coloured quarters. The sheet holds it once as it is, at
    // (0, 0), and once turned a quarter clockwise in a 10 x 20 box at (24, 0), where picture
    // pixel (px, py) sits at sheet pixel (24 + 9 - py, px).
    const Color4B red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    // Takes picture pixels with py counted from the top: red and blue above, green and white
    // below. Four different colours tell every turn and flip apart.
    auto quarter = [&](int px, int py) {
        bool left = px < 10;
        if (py < 5) return left ? red : blue;
        return left ? green : white;
    };
    Texture2D* sheet = paintedTexture(40, 24, [&](int x, int y) {
        if (x < 20 && y < 10) return quarter(x, y);
        // The turned copy solved for the picture pixel: px is the sheet's y, and py is 9 - (x -
        // 24). Sheet pixel (33, 0) gives (0, 0), so the picture's top left lies at the top right
        // of the turned box.
        if (x >= 24 && x < 34 && y < 20) return quarter(y, 9 - (x - 24));
        // Magenta fills the rest of the sheet and is not one of the expected colours, so sampling
        // outside a frame shows up.
        return Color4B{255, 0, 255, 255};
    });
    struct Case {
        bool rotated;
        bool flipX;
        bool flipY;
    };
    const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false},
                          {true, true, false},   {false, false, true}, {true, true, true}};
    float x = 40.f;
    for (const Case& c : cases) {
        // A turned frame's rect still gives the picture's own size, 20 x 10, although it takes up
        // 10 x 20 on the sheet. Just the origin is a sheet position.
        Rect rect = c.rotated ? Rect{24, 0, 20, 10} : Rect{0, 0, 20, 10};
        Sprite* sprite =
            Sprite::createWithSpriteFrame(SpriteFrame::create(sheet, rect, c.rotated, {}, {20, 10}));
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        sprite->setPosition(x, 200);
        mScene->addChild(sprite);
        // Boxes 20 wide at a spacing of 60 do not touch, so a probe cannot land on a neighbour.
        x += 60.f;
    }
    show();

    // Walks the same positions again, in step with the cases; both loops have to advance x by the
    // same amount.
    x = 40.f;
    for (const Case& c : cases) {
        // Box: x - 10 .. x + 10, y 195..205; unflipped, the picture's top is the box's top.
        auto expect = [&](float dx, float dy, bool left, bool top) {
            // A flipped sprite shows the opposite half at the same place: with flipX alone, the
            // probe at the upper left expects blue instead of red.
            if (c.flipX) left = !left;
            if (c.flipY) top = !top;
            Color4B want = top ? (left ? red : blue) : (left ? green : white);
            EXPECT_TRUE(near(at(x + dx, 200.f + dy), want))
                << "rotated " << c.rotated << " flipX " << c.flipX << " flipY " << c.flipY << " at " << dx
                << ", " << dy;
        };
        // Offsets of 8 and 3 in a box reaching 10 and 5 from its centre fall well inside a
        // quarter, away from blended edges.
        expect(-8.f, 3.f, true, true);
        expect(8.f, 3.f, false, true);
        expect(-8.f, -3.f, true, false);
        expect(8.f, -3.f, false, false);
        x += 60.f;
    }
}

TEST_F(SdlRenderBackendTest, BlendModes) {
    struct Case {
        BlendMode mode;
        uint8_t opacity;
        // Alpha mixes by opacity and additive adds the scaled sprite to the ground. At opacity
        // 128, about half, red is 50 / 2 + 100 / 2 = 75 for alpha and 100 + 50 / 2 = 125 for
        // additive.
        Color4B expected;
    };
    // Over a (100, 50, 0) ground, a (50, 100, 200) sprite.
    const Case cases[] = {
        {BlendMode::Alpha, 255, {50, 100, 200, 255}},
        {BlendMode::Additive, 255, {150, 150, 200, 255}},
        {BlendMode::Alpha, 128, {75, 75, 100, 255}},
        {BlendMode::Additive, 128, {125, 100, 100, 255}},
    };
    // The ground is added first, so the sprites are drawn over it and have something to blend
    // with.
    mScene->addChild(LayerColor::create({100, 50, 0, 255}));
    float x = 50.f;
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 20, {50, 100, 200, 255}));
        sprite->setBlendMode(c.mode);
        sprite->setOpacity(c.opacity);
        sprite->setPosition(x, 100.f);
        mScene->addChild(sprite);
        x += 50.f;
    }
    show();
    x = 50.f;
    for (const Case& c : cases) {
        EXPECT_TRUE(near(at(x, 100.f), c.expected)) << "sprite at x " << x;
        x += 50.f;
    }
}

TEST_F(SdlRenderBackendTest, BatchesRunsOfOneTextureAndBlend) {
    Texture2D* shared = solidTexture(4, 4, {255, 255, 255, 255});
    mScene->addChild(LayerColor::create({10, 10, 10, 255}));
    for (int i = 0; i < 100; ++i) {
        Sprite* sprite = Sprite::createWithTexture(shared);
        // Every sprite has its own place and angle, so the count below shows that neither splits a
        // batch.
        sprite->setPosition(static_cast<float>(5 + i * 7), 240.f);
        sprite->setRotation(static_cast<float>(i * 9));
        mScene->addChild(sprite);
    }
    // Same texture as the hundred before it but another blend mode, which alone must start a new
    // batch.
    Sprite* glow = Sprite::createWithTexture(shared);
    glow->setBlendMode(BlendMode::Additive);
    mScene->addChild(glow);
    show();
    // The layer, the hundred sprites, the additive one.
    EXPECT_EQ(backend().lastBatchCount(), 3u);
}

TEST_F(SdlRenderBackendTest, ChangedPixelsAreUploadedAgainAndGoneTexturesFreed) {
    // The test holds its own reference, so it decides when the texture goes away, apart from the
    // sprite that shows it.
    RefPtr<Texture2D> texture(solidTexture(8, 8, {255, 0, 0, 255}));
    Sprite* sprite = Sprite::createWithTexture(texture.get());
    sprite->setPosition(50, 50);
    mScene->addChild(sprite);
    show();
    EXPECT_TRUE(near(at(50.f, 50.f), {255, 0, 0, 255}));
    EXPECT_EQ(backend().uploadedTextureCount(), 1u);

    std::vector<uint8_t> blue;
    for (int i = 0; i < 16 * 16; ++i)
        blue.insert(blue.end(), {0, 0, 255, 255});
    texture->updatePixels(16, 16, std::move(blue));
    // The picture grew from 8 to 16 pixels a side and the sprite is given the new rect to match.
    // It then covers 42 to 58 instead of 46 to 54, which is why the probe at 57.5 has to be blue.
    sprite->setTextureRect({0, 0, 16, 16});
    mStage.frame();
    ASSERT_TRUE(mView->readPixels(mFrame, mFrameWidth, mFrameHeight));
    EXPECT_TRUE(near(at(50.f, 50.f), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(57.5f, 57.5f), {0, 0, 255, 255}));
    // Still one: the new pixels replace the uploaded copy instead of standing beside it.
    EXPECT_EQ(backend().uploadedTextureCount(), 1u);

    // The sprite and the test both give up the texture, and the frame drawn after that is where
    // the backend lets go of its copy.
    sprite->removeFromParent();
    texture.reset();
    mStage.frame();
    EXPECT_EQ(backend().uploadedTextureCount(), 0u);
}

TEST_F(SdlRenderBackendTest, TextureWithoutPixelsIsSkippedWithOneLogLine) {
    Texture2D* sizeOnly = Texture2D::create(10, 10, {}, "size-only");
    // Two sprites over two frames give four occasions to complain about the same texture, and one
    // log line is allowed.
    for (int i = 0; i < 2; ++i) {
        Sprite* sprite = Sprite::createWithTexture(sizeOnly);
        sprite->setPosition(40.f + 40.f * static_cast<float>(i), 40.f);
        mScene->addChild(sprite);
    }
    show();
    mStage.frame();
    EXPECT_TRUE(near(at(40.f, 40.f), kBlack));
    EXPECT_EQ(mStage.log().count("size-only"), 1u);
}

TEST_F(SdlRenderBackendTest, LabelsPutInkInTheirBoxInBothScripts) {
    const char* texts[] = {"Serve the burger", "请把汉堡端上去"};
    float y = 120.f;
    std::vector<Label*> labels;
    for (const char* text : texts) {
        Label* label = Label::createWithSystemFont(text, "sans", 24.f);
        label->setPosition(400, y);
        mScene->addChild(label);
        labels.push_back(label);
        // The labels stand at y 120 and 320, far enough apart to be examined separately.
        y += 200.f;
    }
    show();
    for (Label* label : labels) {
        Rect box = label->getBoundingBox();
        ASSERT_GT(box.size.width, 24.f) << label->getString();
        // Counts the bright pixels of this label inside its bounding box and beside it, going over
        // the whole frame.
        int ink = 0;
        int outside = 0;
        for (int py = 0; py < kHeight; ++py)
            for (int px = 0; px < kWidth; ++px) {
                Color4B c = at(static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f);
                // Pixels whose channels average below 128 are left out, so the faint smoothed rims
                // of glyphs count neither as ink nor as a spill.
                if (c.r + c.g + c.b < 128 * 3) continue;
                float dy = static_cast<float>(py) - label->getPositionY();
                // Each label is examined within 60 units of its centre, here 60 to 180 and 260 to
                // 380, so the bands do not overlap.
                if (dy < -60.f || dy > 60.f) continue; // the other label's band
                if (box.containsPoint({static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f}))
                    ++ink;
                else
                    ++outside;
            }
        // Glyph strokes cover a good part of the box, and nothing is drawn beside it.
        EXPECT_GT(ink, static_cast<int>(box.size.width * box.size.height * 0.05f)) << label->getString();
        EXPECT_EQ(outside, 0) << label->getString();
    }
}

TEST_F(SdlRenderBackendTest, TextScaleFollowsTheStretch) {
    EXPECT_FLOAT_EQ(backend().textScale(), 1.f);
    RefPtr<SdlView> wide(SdlView::createOffscreen(1600, 600));
    // The larger of the two scales wins: 1600 / 800 = 2 against 600 / 480 = 1.25.
    ASSERT_TRUE(wide);
    // 1600 x 600 shows the 800 x 480 design at 2 x 1.25.
    EXPECT_FLOAT_EQ(wide->getBackend()->textScale(), 2.f);
}

TEST_F(SdlRenderBackendTest, RenderTextureHoldsTheSceneBottomRowFirst) {
    // Red fills the lower half and blue the upper, so a picture stored upside down is told apart
    // by its first row.
    mScene->addChild(LayerColor::create({255, 0, 0, 255}, 800.f, 240.f));
    LayerColor* top = LayerColor::create({0, 0, 255, 255}, 800.f, 240.f);
    top->setPosition(0, 240);
    mScene->addChild(top);
    show();

    // Held by reference because it is used again in a second scene after the first has been
    // replaced.
    RefPtr<RenderTexture> still(RenderTexture::create(kWidth, kHeight));
    ASSERT_TRUE(still->renderScene(mScene));
    const Texture2D* texture = still->getTexture();
    ASSERT_EQ(texture->getPixelsWide(), kWidth);
    ASSERT_EQ(texture->getPixelsHigh(), kHeight);
    const std::vector<uint8_t>& pixels = texture->getPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(kWidth * kHeight * 4));
    // Indexes the rows as they are stored, without the turn that at makes, since the order of the
    // rows is what is being checked.
    auto texel = [&](int x, int row) {
        const uint8_t* p = &pixels[(static_cast<size_t>(row) * kWidth + static_cast<size_t>(x)) * 4];
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(texel(10, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(near(texel(10, kHeight - 1), {0, 0, 255, 255}));

    // Its own sprite shows the picture upright, here over the bottom-left quarter at half size.
    Scene* second = Scene::create();
    // At half scale the picture is 400 x 240, and centred on (200, 120) it covers x 0 to 400 and y
    // 0 to 240, with red and blue meeting at y 120.
    still->setScale(0.5f);
    still->setPosition(200, 120);
    second->addChild(still.get());
    mScene = second;
    mStage.director()->replaceScene(second);
    mStage.frame();
    ASSERT_TRUE(mView->readPixels(mFrame, mFrameWidth, mFrameHeight));
    EXPECT_TRUE(near(at(100.f, 60.f), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(100.f, 180.f), {0, 0, 255, 255}));
    // The first scene had blue here, so black shows both that the picture ends at its box and that
    // the old scene is no longer drawn.
    EXPECT_TRUE(near(at(600.f, 400.f), kBlack));
}

} // namespace
