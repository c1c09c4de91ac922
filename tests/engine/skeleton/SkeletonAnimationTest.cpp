// The skeleton node on a headless stage: one quad per shown region in slot order, placed by the
// node's transform and coloured by slot, attachment and node; playback through the frame loop
// with its completion listener; shared data; bad files.
#include "engine/skeleton/SkeletonAnimation.h"

#include "RigFixture.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

using namespace eng;
using namespace eng::skeleton;
using namespace eng::skeleton::test;
using eng::testing::Stage;

namespace {

SkeletonAnimation* makeRig() {
    return SkeletonAnimation::createWithFiles(kSkeletonDir + "/rig.json", kSkeletonDir + "/legacy.atlas");
}

} // namespace

TEST(SkeletonNode, DrawsRegionsInSlotOrderWithNodeTransformAndColours) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    SkeletonAnimation* rig = makeRig();
    ASSERT_NE(rig, nullptr);
    rig->setPosition(100, 50);
    rig->setScale(2.f);
    rig->setColor({128, 255, 255});
    rig->setOpacity(128);
    scene->addChild(rig);
    stage.frame();

    std::vector<DrawQuad> quads = stage.quadsOf(rig);
    ASSERT_EQ(quads.size(), 2u); // the slot with no attachment draws nothing
    const DrawQuad& back = quads[0];
    const DrawQuad& front = quads[1];
    EXPECT_EQ(back.blend, BlendMode::Additive);
    EXPECT_EQ(front.blend, BlendMode::Alpha);
    // front's corners in skeleton space are (1, 7) .. (17, 15); the node doubles and moves them.
    EXPECT_TRUE(near(front.corners[0], {102, 64}));
    EXPECT_TRUE(near(front.corners[1], {134, 64}));
    EXPECT_TRUE(near(front.corners[2], {102, 80}));
    EXPECT_TRUE(near(front.corners[3], {134, 80}));
    // slot ff8000c0 x attachment 80ffffff x node (128, 255, 255) at opacity 128.
    EXPECT_EQ(front.color, Color4B(64, 128, 0, 96));
    EXPECT_EQ(back.color, Color4B(128, 255, 255, 128));

    const Atlas& atlas = *rig->getSkeletonData()->atlas();
    const AtlasRegion& head = *atlas.findRegion("head");
    EXPECT_EQ(front.texture, head.page->texture.get());
    ASSERT_NE(front.texture, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(front.uv[i], head.uv[i], 1e-6f));
    const AtlasRegion& arm = *atlas.findRegion("arm");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(near(back.uv[i], arm.uv[i], 1e-6f));

    rig->setOpacity(0);
    stage.frame();
    EXPECT_TRUE(stage.quadsOf(rig).empty());
}

TEST(SkeletonNode, PlaysThroughTheFrameLoopAndReportsLoopEnds) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    SkeletonAnimation* rig = makeRig();
    ASSERT_NE(rig, nullptr);
    scene->addChild(rig);
    std::vector<int> loops;
    rig->setCompleteListener([&](int track, int loopCount) {
        EXPECT_EQ(track, 0);
        loops.push_back(loopCount);
    });
    rig->setTimeScale(1.2f);
    ASSERT_TRUE(rig->setAnimation(0, "wave", true));
    EXPECT_EQ(rig->getCurrentAnimationName(), "wave");
    stage.step(10.1f);
    EXPECT_EQ(loops.size(), 12u);
    EXPECT_EQ(loops.back(), 12);

    // The first frame of a new animation shows before any update: "moves" starts red.
    ASSERT_TRUE(rig->setAnimation(0, "moves", false));
    EXPECT_FLOAT_EQ(rig->getSkeleton().findSlot("front")->color.g, 0.f);
    rig->setToSetupPose();
    EXPECT_FLOAT_EQ(rig->getSkeleton().findSlot("front")->color.g, 128 / 255.f);

    // A listener may take its node off the stage.
    loops.clear();
    rig->setCompleteListener([&](int, int loopCount) {
        loops.push_back(loopCount);
        rig->removeFromParent();
    });
    stage.step(2.5f);
    EXPECT_EQ(loops, (std::vector<int>{1}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST(SkeletonNode, NodesShareDataButNotPoses) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    RefPtr<SkeletonData> data;
    {
        RefPtr<Atlas> atlas(Atlas::createFromFile(kSkeletonDir + "/legacy.atlas"));
        data.reset(SkeletonData::createFromFile(kSkeletonDir + "/rig.json", atlas.get()));
    }
    ASSERT_TRUE(data);
    SkeletonAnimation* one = SkeletonAnimation::createWithData(data.get());
    SkeletonAnimation* two = SkeletonAnimation::createWithData(data.get());
    ASSERT_TRUE(one && two);
    scene->addChild(one);
    scene->addChild(two);
    data.reset(); // the nodes keep it (and its atlas) alive
    ASSERT_TRUE(one->setAnimation(0, "wave", true));
    stage.step(0.25f);
    EXPECT_EQ(one->getSkeletonData(), two->getSkeletonData());
    EXPECT_NEAR(one->getSkeleton().findBone("arm")->rotation, -45.f, 1.f);
    EXPECT_FLOAT_EQ(two->getSkeleton().findBone("arm")->rotation, -90.f);
    // With nothing playing, a change made by hand stays.
    EXPECT_TRUE(two->setAttachment("front", "face2"));
    stage.frame();
    EXPECT_EQ(two->getSkeleton().findSlot("front")->attachment->name, "face2");
}

TEST(SkeletonNode, AHiddenNodeKeepsItsClockAndShowsTheCurrentPose) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    SkeletonAnimation* shown = makeRig();
    SkeletonAnimation* hidden = makeRig();
    ASSERT_TRUE(shown && hidden);
    scene->addChild(shown);
    scene->addChild(hidden);
    ASSERT_TRUE(shown->setAnimation(0, "wave", true));
    ASSERT_TRUE(hidden->setAnimation(0, "wave", true));
    stage.frame();
    const std::vector<DrawQuad> first = stage.quadsOf(hidden);
    hidden->setVisible(false);
    stage.step(0.3f);
    EXPECT_TRUE(stage.quadsOf(hidden).empty());
    hidden->setVisible(true);
    stage.frame();
    const std::vector<DrawQuad> expected = stage.quadsOf(shown);
    const std::vector<DrawQuad> drawn = stage.quadsOf(hidden);
    ASSERT_EQ(drawn.size(), expected.size());
    ASSERT_EQ(drawn.size(), first.size());
    bool moved = false;
    for (size_t q = 0; q < drawn.size(); ++q)
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(drawn[q].corners[i], expected[q].corners[i]) << "quad " << q << " corner " << i;
            moved = moved || !near(drawn[q].corners[i], first[q].corners[i]);
        }
    EXPECT_TRUE(moved) << "the arm waved while hidden";
    // Read while hidden the bones are those of the current time, and a change by hand holds
    // until the next update.
    hidden->setVisible(false);
    stage.step(0.1f);
    const float rotation = shown->getSkeleton().findBone("arm")->rotation;
    EXPECT_NE(rotation, -90.f);
    stage.frame();
    ASSERT_TRUE(hidden->setAttachment("front", "face2"));
    EXPECT_EQ(hidden->getSkeleton().findSlot("front")->attachment->name, "face2");
    EXPECT_EQ(hidden->getSkeleton().findBone("arm")->rotation,
              shown->getSkeleton().findBone("arm")->rotation);
}

TEST(SkeletonNode, BadFilesGiveNull) {
    Stage stage;
    EXPECT_EQ(SkeletonAnimation::createWithFiles(kSkeletonDir + "/rig.json", kSkeletonDir + "/none.atlas"),
              nullptr);
    EXPECT_EQ(stage.log().count("none.atlas"), 1u);
    EXPECT_EQ(SkeletonAnimation::createWithFiles(kSkeletonDir + "/none.json", kSkeletonDir + "/legacy.atlas"),
              nullptr);
    EXPECT_EQ(stage.log().count("none.json"), 1u);
    EXPECT_EQ(SkeletonAnimation::createWithData(nullptr), nullptr);
}
