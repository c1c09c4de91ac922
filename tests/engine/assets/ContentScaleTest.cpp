// Pictures drawn at twice the design size: textures, sheet frames and hit tests come out in design
// units at content scale 2, and a sheet whose picture is missing or unreadable keeps its frames'
// texture coordinates by taking the size its metadata gives.
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {
// Frame boxes in picture pixels, as in the fixture sheet whose picture is missing; "packed.plist"
// names a compressed texture the decoder cannot read.
std::string sheet(const std::string& picture, const std::string& size, const std::string& aliases) {
    // `size` is spliced in as a whole key and string pair, so an empty argument leaves the
    // metadata with no size entry. The frame box starts at x 100 and is 100 x 50: the right half
    // of a 200 px wide picture, but only the second quarter of a 400 px wide one.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>right.png</key><dict>
    <key>textureRect</key><string>{{100,0},{100,50}}</string><key>spriteOffset</key><string>{4,-2}</string>
    <key>textureRotated</key><false/><key>spriteSourceSize</key><string>{120,60}</string>
    <key>aliases</key><array>)" +
           aliases + R"(</array></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer>
  <key>textureFileName</key><string>)" +
           picture + "</string>" + size + "</dict>\n</dict></plist>";
}

// The base Stage is built first and takes its asset root from makeAssets(), so the files are on
// disk before the stage starts. `dir` does not exist yet at that point, which is why both helpers
// are static and work the path out themselves.
struct ScaleStage : Stage {
    std::filesystem::path dir;
    ScaleStage() : Stage(Options{.assetRoot = makeAssets()}), dir(assetDir()) {
        // The factor is static on Texture2D and outlives the stage, so the destructor has to put
        // it back to 1 for tests that run later in the same process.
        Texture2D::setContentScaleFactor(2.f);
    }
    // The process id keeps test programs running side by side out of each other's folder. Within
    // one process the path is the same for each stage, so two of these stages must not be alive at
    // once.
    static std::filesystem::path assetDir() {
        return std::filesystem::temp_directory_path() / ("snackbar-scale-test-" + std::to_string(::getpid()));
    }
    static std::string makeAssets() {
        std::filesystem::path dir = assetDir();
        std::filesystem::create_directories(dir);
        // 200 x 100 pixels of 4 bytes, all 255, which is opaque white; a row is 800 bytes.
        std::vector<unsigned char> pixels(200 * 100 * 4, 255);
        stbi_write_png((dir / "wide.png").c_str(), 200, 100, 4, pixels.data(), 200 * 4);
        std::ofstream(dir / "wide.plist") << sheet("wide.png", "", "");
        // copy_file throws when the target already exists, so a second stage in this process
        // depends on the destructor having removed the folder.
        std::filesystem::copy_file(std::filesystem::path(SNACKBAR_FIXTURE_DIR) /
                                       "sheet/aliases_no_picture.plist",
                                   dir / "missing.plist");
        // This sheet states 400 x 200 itself, because no size can be read from the picture it
        // names.
        std::ofstream(dir / "packed.plist")
            << sheet("packed.pvr.ccz", "<key>size</key><string>{400,200}</string>", "");
        std::ofstream(dir / "packed.pvr.ccz") << "CCZ!\x00\x00\x00\x00 not a picture this decoder reads";
        return dir.string();
    }
    // Runs before Stage's own destructor. Both caches are singletons, so frames or textures left
    // in them would answer the next test's lookups by name.
    ~ScaleStage() {
        Texture2D::setContentScaleFactor(1.f);
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
};
} // namespace

TEST(ContentScale, PictureAndFrameSizesAreInDesignUnits) {
    ScaleStage stage;
    Sprite* picture = Sprite::create("wide.png");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 200) << "the full-resolution picture is kept";
    // 200 x 100 pixels divided by the content scale of 2.
    EXPECT_EQ(picture->getContentSize(), Size(100, 50));

    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("wide.plist"));
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("right.png");
    ASSERT_NE(frame, nullptr);
    // The sheet's box {{100,0},{100,50}} is halved in position as well as in size.
    EXPECT_EQ(frame->getRect(), Rect(50, 0, 50, 25));
    EXPECT_EQ(frame->getOriginalSize(), Size(60, 30));
    EXPECT_TRUE(frame->getOffset().equals({2, -1}));

    Scene* scene = Scene::create();
    stage.run(scene);
    Sprite* sprite = Sprite::createWithSpriteFrameName("right.png");
    // With the anchor at the bottom-left corner, the quad's corners show the trim offset alone,
    // with no shift by half the sprite's size.
    sprite->setAnchorPoint({0, 0});
    scene->addChild(sprite);
    stage.frame();
    const DrawQuad quad = stage.quadsOf(sprite).at(0);
    // 50 x 25 trimmed inside 60 x 30, shifted by (2, -1): left 7, bottom 1.5.
    EXPECT_TRUE(quad.corners[0].equals({7, 1.5f}));
    // Left is (60 - 50) / 2 + 2 = 7 and bottom is (30 - 25) / 2 - 1 = 1.5; adding the trimmed 50 x
    // 25 gives the top-right corner.
    EXPECT_TRUE(quad.corners[3].equals({57, 26.5f}));
    // The right half, top half of the 200 x 100 picture.
    EXPECT_TRUE(quad.uv[0].equals({0.5f, 0.5f}));
    // u runs from 100/200 to 200/200. v is measured down from the picture's top, so the bottom
    // edge is 50/100 and the top edge 0.
    EXPECT_TRUE(quad.uv[3].equals({1.f, 0.f}));
}

TEST(ContentScale, HitTestsUseDesignUnits) {
    ScaleStage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    ui::Button* button = ui::Button::create("wide.png");
    ASSERT_NE(button, nullptr);
    button->setAnchorPoint({0, 0});
    // With a zero anchor the button covers x 300 to 400 and y 200 to 250.
    button->setPosition({300, 200});
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    scene->addChild(button);
    stage.frame();
    EXPECT_EQ(button->getContentSize(), Size(100, 50));
    stage.tapAt({395, 245});
    EXPECT_EQ(clicks, 1) << "inside the 100 x 50 box";
    // This tap is (120, 60) from the button's corner: a 200 x 100 box would take it, the 100 x 50
    // one must not, so the count stays at 1.
    stage.tapAt({420, 260});
    EXPECT_EQ(clicks, 1) << "inside the picture's pixel size, outside its design size";
}

// Table: a missing picture and one the decoder cannot read draw the stand-in with the frame's real
// texture coordinates (metadata.size 400 x 200), and log one line naming the picture.
TEST(ContentScale, SheetWithoutItsPictureKeepsFrameCoordinates) {
    struct Case {
        const char* sheet;
        const char* picture;
    };
    for (const Case& c : {Case{"missing.plist", "gone.png"}, Case{"packed.plist", "packed.pvr.ccz"}}) {
        SCOPED_TRACE(c.sheet);
        // A fresh stage for each case empties the frame cache on the way out; both sheets define
        // "right.png", so a leftover frame could pass for the second sheet's.
        ScaleStage stage;
        ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(c.sheet));
        EXPECT_EQ(stage.log().count(c.picture), 1u);
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("right.png");
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->getTexture()->isStandIn());
        EXPECT_EQ(frame->getTexture()->getContentSize(), Size(200, 100));
        Scene* scene = Scene::create();
        stage.run(scene);
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        scene->addChild(sprite);
        stage.frame();
        const DrawQuad quad = stage.quadsOf(sprite).at(0);
        // 100/400 and 50/200: the box is divided by the size in the metadata. The opposite corner
        // is 200/400 and 0.
        EXPECT_TRUE(quad.uv[0].equals({0.25f, 0.25f}));
        EXPECT_TRUE(quad.uv[3].equals({0.5f, 0.f}));
        EXPECT_EQ(sprite->getContentSize(), Size(60, 30));
    }
}

TEST(ContentScale, EveryAliasFindsItsFrame) {
    ScaleStage stage;
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("missing.plist"));
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName("right.png");
    ASSERT_NE(frame, nullptr);
    // Compares pointers: an alias must lead to the same frame object, not to an equal copy.
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("first.png"), frame);
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("second.png"), frame);
}
