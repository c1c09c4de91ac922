// Files of both format generations: v4.json (bezier per value in real units, per-axis translate,
// rgba2, a mesh with deform keys, a weighted mesh and a linked mesh in a named skin, draw order,
// events, a clipping attachment and timelines not played here) and skins3.json (3.x skins as an
// object, a named skin, twoColor). Expected numbers are worked out by hand in the comments.
#include "RigFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/Stage.h"

#include <cmath>

using namespace eng;
using namespace eng::skeleton;
using namespace eng::skeleton::test;

namespace {

struct Formats : ::testing::Test {
    void SetUp() override {
        mAtlas = Atlas::createFromFile(kSkeletonDir + "/legacy.atlas");
        ASSERT_TRUE(mAtlas);
    }
    void TearDown() override {
        mData.reset();
        mAtlas.reset();
        AutoreleasePool::instance().clear();
    }
    void load(const std::string& file) {
        mData = SkeletonData::createFromFile(kSkeletonDir + "/" + file, mAtlas.get());
        ASSERT_TRUE(mData);
    }
    RefPtr<Atlas> mAtlas;
    RefPtr<SkeletonData> mData;
};

// sin and cos of 20 degrees, for the hand bone's set-up turn.
const float kSin20 = std::sin(degreesToRadians(20.f));
const float kCos20 = std::cos(degreesToRadians(20.f));

} // namespace

TEST_F(Formats, Version4CurvesRunInTheirOwnUnits) {
    LogCapture capture;
    load("v4.json");
    EXPECT_EQ(mData->version(), "4.1.17");
    // One line for everything left out: the clipping attachment, the ik and inherit timelines.
    ASSERT_EQ(capture.count("left out"), 1u);
    EXPECT_EQ(capture.count("clipping"), 1u);
    EXPECT_EQ(capture.count("inherit"), 1u);
    const Animation& swing = *mData->findAnimation("swing");
    // The ik key at 2.5 s is the last key of any timeline, though ik is not played.
    EXPECT_FLOAT_EQ(swing.duration, 2.5f);
    ASSERT_EQ(swing.events.size(), 1u);
    EXPECT_EQ(swing.events[0].name, "step");
    EXPECT_FLOAT_EQ(swing.events[0].time, 1.5f);
    EXPECT_EQ(swing.events[0].intValue, 3);

    Skeleton skeleton(*mData);
    auto poseAt = [&](float time) {
        skeleton.setToSetupPose();
        swing.apply(skeleton, time);
        skeleton.updateWorldTransform();
    };
    Bone& arm = *skeleton.findBone("arm");
    Bone& hand = *skeleton.findBone("hand");
    // Rotate (0 s, 61.7) -> (0.6667 s, 70.88), controls (0.222, 61.7) (0.444, 70.88): the x
    // controls sit near thirds of the span, so 0.333 s is about half way along the curve, where
    // the value is the mean of its ends: 61.7 + 9.18 / 2 = 66.29.
    poseAt(0.333f);
    EXPECT_NEAR(arm.rotation, 66.29f, 0.01f);
    EXPECT_NEAR(arm.getWorldRotationX(), 66.29f, 0.01f);
    EXPECT_NEAR(hand.getWorldRotationX(), 86.29f, 0.01f) << "the hand's own 20 degrees on top";
    poseAt(0.f);
    EXPECT_NEAR(arm.rotation, 61.7f, 1e-4f);
    poseAt(2.f);
    EXPECT_NEAR(arm.rotation, 70.88f, 1e-4f);

    poseAt(0.5f);
    // translatex 0 -> 10 linear: half way 5 on the set-up 10.
    EXPECT_NEAR(arm.x, 15.f, 1e-3f);
    // translate: x with controls on the line, 15 at half time (on 20); y with both controls at
    // 60 climbs as 60 (1 - (1 - t)^3): 52.5 at half time.
    EXPECT_NEAR(hand.x, 35.f, 1e-3f);
    EXPECT_NEAR(hand.y, 52.5f, 1e-3f);
    // rgba2, light channels only: r 1 -> 0 on the line, g 0 -> 1 easing out (0.875), b 0, alpha
    // 128/255 -> 1 on the line (0.75098).
    const Color4F& body = skeleton.findSlot("body")->color;
    EXPECT_NEAR(body.r, 0.5f, 1e-3f);
    EXPECT_NEAR(body.g, 0.875f, 1e-3f);
    EXPECT_NEAR(body.b, 0.f, 1e-3f);
    EXPECT_NEAR(body.a, 0.75098f, 1e-3f);
    // The body slot moved two places on at 0.5 s: sleeve, mask, body.
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{1, 2, 0}));
    poseAt(0.25f);
    EXPECT_EQ(skeleton.drawOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(Formats, MeshesDrawAsTrianglesWithTheirDeform) {
    load("v4.json");
    eng::testing::Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    SkeletonAnimation* node = SkeletonAnimation::createWithData(mData.get());
    ASSERT_NE(node, nullptr);
    node->setPosition({100, 50});
    scene->addChild(node);
    stage.frame();
    // Set-up: only the default skin's mesh shows (the sleeve lives in "fancy", the clipping
    // polygon is left out): one triangle, its corners the vertices plus the node's position.
    std::vector<DrawQuad> quads = stage.quadsOf(node);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(near(quads[0].corners[0], {100, 50}));
    EXPECT_TRUE(near(quads[0].corners[1], {116, 50}));
    EXPECT_TRUE(near(quads[0].corners[2], {100, 66}));
    EXPECT_TRUE(near(quads[0].corners[3], quads[0].corners[2])) << "the second half has no area";
    // uvs (0, 1), (1, 1), (0, 0) of a region filling its 16 x 16 page, v down.
    EXPECT_TRUE(near(quads[0].uv[0], {0, 1}));
    EXPECT_TRUE(near(quads[0].uv[2], {0, 0}));

    // Deform: vertex 1 moves by (4, 2) at 1 s, the mix easing out to 0.875 at 0.5 s.
    ASSERT_TRUE(node->setAnimation(0, "swing", false));
    stage.step(0.5f);
    quads = stage.quadsOf(node);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_TRUE(near(quads[0].corners[1], {100 + 16 + 3.5f, 50 + 1.75f}, 0.05f));

    // The named skin adds the weighted sleeve and puts the linked mesh on the body.
    node->clearTrack();
    ASSERT_TRUE(node->setSkin("fancy"));
    EXPECT_FALSE(node->setSkin("nope"));
    stage.frame();
    quads = stage.quadsOf(node);
    ASSERT_EQ(quads.size(), 2u);
    // Weighted sleeve: v0 on the arm at (10, 0); v1 half the arm's (10, 0) -> (20, 0), half the
    // hand's origin (30, 0): (25, 0); v2 (0, 10) on the hand turned 20 degrees.
    const DrawQuad& sleeve = quads[1];
    EXPECT_TRUE(near(sleeve.corners[0], {110, 50}));
    EXPECT_TRUE(near(sleeve.corners[1], {125, 50}));
    EXPECT_TRUE(near(sleeve.corners[2], {130 - 10 * kSin20, 50 + 10 * kCos20}));
    // The linked mesh has its parent's vertices and its own region ("head": 16 x 8 kept at (2, 2)
    // of a 64 x 32 page, trimmed from 20 x 10 with offset (1, 2)): the original's top-left corner
    // lies one pixel left of the kept part: (1/64, 2/32).
    const DrawQuad& linked = quads[0];
    EXPECT_TRUE(near(linked.corners[1], {116, 50}));
    EXPECT_TRUE(near(linked.uv[2], {1.f / 64, 2.f / 32}, 1e-5f));
}

TEST_F(Formats, Version3NamedSkinAndShortWayRound) {
    load("skins3.json");
    const Animation& nod = *mData->findAnimation("nod");
    EXPECT_FLOAT_EQ(nod.duration, 3.f) << "the transform key at 3 s counts";
    Skeleton skeleton(*mData);
    auto poseAt = [&](float time) {
        skeleton.setToSetupPose();
        nod.apply(skeleton, time);
        skeleton.updateWorldTransform();
    };
    // 350 -> 10 goes up through 0; the 3.x fraction curve (1/3, 1) (2/3, 1) gives 0.875 of the
    // 20 degrees at half time: 367.5, i.e. 7.5.
    poseAt(0.5f);
    EXPECT_NEAR(skeleton.findBone("head")->getWorldRotationX(), 7.5f, 1e-3f);
    // twoColor: stepped to the light colour at 0.5 s.
    EXPECT_NEAR(skeleton.findSlot("face")->color.a, 128.f / 255, 1e-4f);
    poseAt(0.49f);
    EXPECT_NEAR(skeleton.findSlot("face")->color.a, 1.f, 1e-4f);

    // Default skin: the face shows the 20 x 10 head, the hat nothing.
    skeleton.setToSetupPose();
    ASSERT_NE(skeleton.findSlot("face")->attachment, nullptr);
    EXPECT_FLOAT_EQ(skeleton.findSlot("face")->attachment->width, 20.f);
    EXPECT_EQ(skeleton.findSlot("hat")->attachment, nullptr);
    ASSERT_TRUE(skeleton.setSkin("goblin"));
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.findSlot("face")->attachment->width, 16.f) << "the chosen skin comes first";
    ASSERT_NE(skeleton.findSlot("hat")->attachment, nullptr);
    EXPECT_EQ(skeleton.findSlot("hat")->attachment->path, "arm");
    ASSERT_TRUE(skeleton.setSkin(""));
    skeleton.setToSetupPose();
    EXPECT_EQ(skeleton.findSlot("hat")->attachment, nullptr);
}

// A file whose pictures all sit in one skin that is not "default" shows that skin.
TEST_F(Formats, OnlySkinNotCalledDefaultStillDraws) {
    mData = SkeletonData::createFromString(R"({
        "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "head"}],
        "skins": {"hero": {"s": {"head": {}}}}
    })",
                                           mAtlas.get());
    ASSERT_TRUE(mData);
    Skeleton skeleton(*mData);
    EXPECT_NE(skeleton.findSlot("s")->attachment, nullptr);
}

// 3.x keeps deform keys straight under the mesh's name, with a fraction curve.
TEST_F(Formats, Version3DeformKeys) {
    mData = SkeletonData::createFromString(R"({
        "skeleton": {"spine": "3.8.99"},
        "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "m"}],
        "skins": {"default": {"s": {"m": {"type": "mesh", "path": "leg", "uvs": [0, 1, 1, 1, 0, 0],
                  "triangles": [0, 1, 2], "vertices": [0, 0, 16, 0, 0, 16]}}}},
        "animations": {"bend": {"deform": {"default": {"s": {"m": [
            {"time": 0, "curve": [0.3333333, 1, 0.6666667, 1]}, {"time": 1, "vertices": [2, 4]}]}}}}}
    })",
                                           mAtlas.get());
    ASSERT_TRUE(mData);
    Skeleton skeleton(*mData);
    mData->findAnimation("bend")->apply(skeleton, 0.5f);
    skeleton.updateWorldTransform();
    Vec2 vertices[3];
    ASSERT_TRUE(skeleton.computeWorldVertices(*skeleton.findSlot("s"), vertices));
    // Vertex 0 moves by 0.875 of (2, 4) at half time; the others stay.
    EXPECT_TRUE(near(vertices[0], {1.75f, 3.5f}));
    EXPECT_TRUE(near(vertices[1], {16, 0}));
}
