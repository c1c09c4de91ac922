// Render textures without a pixel backend: the right size, blank, shown through a flipped sprite.
#include "engine/scene/RenderTexture.h"

#include "engine/assets/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

using namespace eng;

// With no pixel backend nothing is drawn, so renderScene reports false, yet the texture, node and
// sprite must still carry the asked size for layout to work.
TEST(RenderTextureTest, HeadlessGivesABlankPictureOfTheAskedSize) {
    eng::testing::Stage stage;
    Scene* scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}));
    stage.run(scene);

    RenderTexture* still = RenderTexture::create(800, 480);
    ASSERT_NE(still, nullptr);
    EXPECT_FALSE(still->renderScene(scene));
    EXPECT_EQ(still->getTexture()->getPixelsWide(), 800);
    EXPECT_EQ(still->getTexture()->getPixelsHigh(), 480);
    EXPECT_EQ(still->getContentSize(), Size(800, 480));
    Sprite* sprite = still->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), still->getTexture());
    EXPECT_EQ(sprite->getContentSize(), Size(800, 480));
    // The flip turns over the rendered picture, whose rows run opposite to an ordinary image's.
    EXPECT_TRUE(sprite->isFlippedY());

    // On stage it covers the box it is placed on.
    still->setPosition(400, 240);
    scene->addChild(still);
    stage.frame();
    // The quad is looked up by the inner sprite, not by the node placed on stage. Centred on (400,
    // 240), it runs from 400 - 400 = 0 to 800 across and from 0 to 480 up.
    auto quads = stage.quadsOf(sprite);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].corners[0], Vec2(0, 0));
    EXPECT_EQ(quads[0].corners[3], Vec2(800, 480));
}

TEST(RenderTextureTest, SizesThatAreNotPositiveGiveNothing) {
    eng::testing::Stage stage;
    EXPECT_EQ(RenderTexture::create(0, 480), nullptr);
    // One bad side is enough, zero or negative.
    EXPECT_EQ(RenderTexture::create(800, -1), nullptr);
}
