// Pose instances: world transforms down a bone chain with rotation, scale and shear, region
// corners placed on their bones (trimmed, rotated and scaled), set-up pose and attachment changes.
#include "engine/skeleton/Skeleton.h"

#include "RigFixture.h"

using namespace eng;
using namespace eng::skeleton;
using namespace eng::skeleton::test;

using SkeletonPose = RigFixture;

TEST_F(SkeletonPose, ChainWorldTransformsComposeRotationScaleAndShear) {
    Skeleton skeleton(*mData);
    skeleton.updateWorldTransform();
    // hip: turned 90 degrees counter-clockwise with its own x axis doubled, at (10, 0).
    const Bone& hip = *skeleton.findBone("hip");
    EXPECT_TRUE(near(hip.localToWorld({0, 0}), {10, 0}));
    EXPECT_TRUE(near(hip.localToWorld({1, 0}), {10, 2}));
    EXPECT_TRUE(near(hip.localToWorld({0, 1}), {9, 0}));
    EXPECT_NEAR(hip.getWorldRotationX(), 90.f, 1e-3f);
    EXPECT_NEAR(hip.getWorldScaleX(), 2.f, 1e-4f);
    // arm turns back by 90 and halves its y, which cancels hip's scale: an unrotated unit frame
    // at hip (5, 0) = world (10, 10).
    const Bone& arm = *skeleton.findBone("arm");
    EXPECT_TRUE(near(arm.localToWorld({0, 0}), {10, 10}));
    EXPECT_TRUE(near(arm.localToWorld({1, 0}), {11, 10}));
    EXPECT_TRUE(near(arm.localToWorld({0, 1}), {10, 11}));
    EXPECT_TRUE(near(skeleton.findBone("tip")->localToWorld({0, 0}), {14, 12}));
    // Shearing y by 45 degrees leans the y axis towards -x.
    EXPECT_TRUE(near(skeleton.findBone("lean")->localToWorld({0, 1}), {-0.70711f, 0.70711f}));
    EXPECT_TRUE(near(skeleton.findBone("lean")->localToWorld({1, 0}), {1, 0}));

    // Changing a parent moves the subtree on the next update.
    skeleton.findBone("root")->x = 100;
    skeleton.updateWorldTransform();
    EXPECT_TRUE(near(skeleton.findBone("tip")->localToWorld({0, 0}), {114, 12}));
}

TEST_F(SkeletonPose, RegionCornersFollowTrimRotationAndBone) {
    Skeleton skeleton(*mData);
    Vec2 corners[4];
    // "face" shows the 16 x 8 "head" region trimmed from 20 x 10 (kept part at 1, 2 from the
    // original's bottom-left), centred on arm (world identity at 10, 10).
    ASSERT_TRUE(skeleton.computeWorldCorners(*skeleton.findSlot("front"), corners));
    EXPECT_TRUE(near(corners[0], {1, 7}));
    EXPECT_TRUE(near(corners[1], {17, 7}));
    EXPECT_TRUE(near(corners[2], {1, 15}));
    EXPECT_TRUE(near(corners[3], {17, 15}));
    // "sleeve": the 8 x 4 "arm" region drawn 16 x 8, turned 90 about (2, 0) on hip.
    ASSERT_TRUE(skeleton.computeWorldCorners(*skeleton.findSlot("back"), corners));
    EXPECT_TRUE(near(corners[0], {18, 12}));
    EXPECT_TRUE(near(corners[1], {2, 12}));
    EXPECT_TRUE(near(corners[2], {18, -4}));
    EXPECT_TRUE(near(corners[3], {2, -4}));
    EXPECT_FALSE(skeleton.computeWorldCorners(*skeleton.findSlot("empty"), corners));
}

TEST_F(SkeletonPose, SetupPoseRestoresBonesSlotsAndAttachments) {
    Skeleton skeleton(*mData);
    Slot& front = *skeleton.findSlot("front");
    EXPECT_EQ(front.attachment->name, "face");
    EXPECT_EQ(front.attachment->path, "head");
    EXPECT_FLOAT_EQ(front.color.g, 128 / 255.f);
    EXPECT_FLOAT_EQ(front.color.a, 192 / 255.f);
    EXPECT_EQ(front.data->blend, BlendMode::Alpha);
    EXPECT_EQ(skeleton.findSlot("back")->data->blend, BlendMode::Additive);

    EXPECT_TRUE(skeleton.setAttachment("front", "face2"));
    EXPECT_EQ(front.attachment->region->name, "leg");
    EXPECT_FALSE(skeleton.setAttachment("front", "sleeve")); // another slot's attachment
    EXPECT_FALSE(skeleton.setAttachment("nobody", "face"));
    EXPECT_EQ(front.attachment->name, "face2");
    EXPECT_TRUE(skeleton.setAttachment("front", ""));
    EXPECT_EQ(front.attachment, nullptr);
    front.color = {0, 0, 0, 0};
    skeleton.findBone("arm")->rotation = 33;

    skeleton.setToSetupPose();
    EXPECT_EQ(front.attachment->name, "face");
    EXPECT_FLOAT_EQ(front.color.r, 1.f);
    EXPECT_FLOAT_EQ(skeleton.findBone("arm")->rotation, -90.f);
}
