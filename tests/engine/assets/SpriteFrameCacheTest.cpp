// Sheets into sprite frames into quads: rotated frames map their texture corners, trimmed frames
// sit at their offset inside the original size, aliases share a frame, a missing sheet is logged.
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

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
const char* kSheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>frames</key><dict>
  <key>flat.png</key><dict>
    <key>frame</key><string>{{0,0},{40,20}}</string><key>offset</key><string>{0,0}</string>
    <key>rotated</key><false/><key>sourceSize</key><string>{40,20}</string></dict>
  <key>turned.png</key><dict>
    <key>textureRect</key><string>{{ 40 , 0 },{ 30 , 10 }}</string><key>spriteOffset</key><string>{2,-1}</string>
    <key>textureRotated</key><true/><key>spriteSourceSize</key><string>{34,14}</string>
    <key>aliases</key><array><string>also.png</string></array></dict>
</dict>
<key>metadata</key><dict><key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

struct SheetStage : Stage {
    std::filesystem::path dir;
    SheetStage() : Stage(Options{.assetRoot = makeAssets()}), dir(assetDir()) {}
    // One folder per process: CTest runs the tests of this file side by side.
    static std::filesystem::path assetDir() {
        return std::filesystem::temp_directory_path() / ("snackbar-sheet-test-" + std::to_string(::getpid()));
    }
    static std::string makeAssets() {
        std::filesystem::path dir = assetDir();
        std::filesystem::create_directories(dir);
        std::vector<unsigned char> pixels(64 * 32 * 4, 255);
        stbi_write_png((dir / "sheet.png").c_str(), 64, 32, 4, pixels.data(), 64 * 4);
        std::ofstream(dir / "sheet.plist") << kSheet;
        return dir.string();
    }
    ~SheetStage() {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        std::filesystem::remove_all(dir);
    }
};
} // namespace

TEST(SpriteFrameCache, SheetFramesDrawWithTheirRotationAndTrim) {
    SheetStage stage;
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameByName("also.png"),
              SpriteFrameCache::getInstance().getSpriteFrameByName("turned.png"));
    Scene* scene = Scene::create();
    stage.run(scene);
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->getContentSize(), Size(34, 14)) << "the original size";
    turned->setAnchorPoint({0, 0});
    scene->addChild(turned);
    stage.frame();
    auto quads = stage.quadsOf(turned);
    ASSERT_EQ(quads.size(), 1u);
    const DrawQuad& q = quads[0];
    // Trimmed 30x10 inside 34x14, shifted by (2, -1): left 4, bottom 1.
    EXPECT_TRUE(q.corners[0].equals({4, 1}));
    EXPECT_TRUE(q.corners[3].equals({34, 11}));
    // Stored turned clockwise in a 10x30 box at (40, 0) of a 64x32 sheet: the picture's
    // bottom-left is the box's top-left, its top-right the box's bottom-right.
    EXPECT_TRUE(q.uv[0].equals({40.f / 64, 0.f}));
    EXPECT_TRUE(q.uv[3].equals({50.f / 64, 30.f / 32}));
    EXPECT_EQ(q.texture->getPixelsWide(), 64) << "the real picture size";

    // Flipping mirrors the texture corners and the trim offset.
    turned->setFlippedX(true);
    stage.frame();
    const DrawQuad flipped = stage.quadsOf(turned).at(0);
    EXPECT_TRUE(flipped.uv[0].equals(q.uv[1]));
    EXPECT_TRUE(flipped.uv[1].equals(q.uv[0]));
    EXPECT_TRUE(flipped.corners[0].equals({0, 1}));
}

TEST(SpriteFrameCache, MissingSheetAndFrame) {
    SheetStage stage;
    EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("nope.plist"));
    EXPECT_EQ(stage.log().count("nope.plist"), 1u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(stage.log().count("nope.png"), 1u) << "one line naming the frame";
    Sprite* standIn = Sprite::create("missing.png");
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->getContentSize(), Size(TextureCache::kStandInSize, TextureCache::kStandInSize));
    EXPECT_TRUE(standIn->getTexture()->isStandIn());
    EXPECT_EQ(stage.log().count("missing.png"), 1u);
}
