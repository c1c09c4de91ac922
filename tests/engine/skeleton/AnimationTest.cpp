// Timelines and playback: linear, stepped and bezier keys (both curve spellings), the short way
// round for angles, attachment and colour keys, loop ends counted at different time scales, a
// one-shot ending once, and a listener that switches animations.
#include "engine/skeleton/AnimationState.h"

#include "RigFixture.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace eng;
using namespace eng::skeleton;
using namespace eng::skeleton::test;

namespace {

Curve bezier(float cx1, float cy1, float cx2, float cy2) {
    return {Curve::Type::Bezier, cx1, cy1, cx2, cy2};
}

// The curve lookup as first written: 24 plain halvings of 0..1. The quick lookup must give the
// same bits, so a pose never changes with it.
float halvings(float x1, float x2, float x) {
    auto at = [](float p1, float p2, float t) {
        float u = 1.f - t;
        return (3.f * u * (u * p1 + t * p2) + t * t) * t;
    };
    x1 = std::clamp(x1, 0.f, 1.f);
    x2 = std::clamp(x2, 0.f, 1.f);
    float low = 0.f;
    float high = 1.f;
    for (int step = 0; step < 24; ++step) {
        float t = 0.5f * (low + high);
        if (at(x1, x2, t) < x) {
            low = t;
        } else {
            high = t;
        }
    }
    return 0.5f * (low + high);
}

} // namespace

TEST(SkeletonCurve, MapsTimeFractionToValueFraction) {
    struct Case {
        Curve curve;
        float percent;
        float expected;
    };
    // With control x at 1/3 and 2/3 the curve's x is its parameter, so y is the plain cubic:
    // 3(1-t)^2 t + 3(1-t) t^2 + t^3 for control y 1, 1.
    const Case cases[] = {
        {{}, 0.3f, 0.3f},
        {{Curve::Type::Stepped}, 0.f, 0.f},
        {{Curve::Type::Stepped}, 0.999f, 0.f},
        {bezier(1 / 3.f, 1, 2 / 3.f, 1), 0.5f, 0.875f},
        {bezier(1 / 3.f, 1, 2 / 3.f, 1), 0.25f, 0.578125f},
        {bezier(1 / 3.f, 0, 2 / 3.f, 0), 0.5f, 0.125f},
        {bezier(0.25f, 0, 0.75f, 1), 0.5f, 0.5f},
        {bezier(0.25f, 0, 0.75f, 1), 0.f, 0.f},
        {bezier(0.25f, 0, 0.75f, 1), 1.f, 1.f},
        {bezier(0.42f, 0, 1, 1), 0.2f, 0.0623f}, // ease-in stays low early
        {bezier(-1, 0, 2, 1), 0.5f, 0.5f},       // control x outside 0..1 is held inside
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.curve.apply(c.percent), c.expected, 2e-3f) << "percent " << c.percent;
    }
}

TEST(SkeletonCurve, QuickLookupGivesThePlainHalvingsBits) {
    // Flat ends (controls at 0 or 1), a straight line, controls outside 0..1, and steep middles.
    const float controls[] = {-0.5f, 0.f, 1e-6f, 0.1f, 1 / 3.f, 0.42f, 0.5f, 2 / 3.f, 0.9f, 1.f, 1.5f};
    std::mt19937 random(17);
    std::uniform_real_distribution<float> unit(1e-6f, 1.f);
    auto expected = [](float x1, float x2, float percent) {
        const float t = halvings(x1, x2, percent);
        const float u = 1.f - t;
        return (3.f * u * (u * 0.2f + t * 0.9f) + t * t) * t;
    };
    // A pose's memo is asked the same again, between lookups that differ in one input only.
    CurveMemo memo;
    int mismatches = 0;
    int memoMismatches = 0;
    for (float x1 : controls)
        for (float x2 : controls)
            for (int i = 0; i < 400; ++i) {
                const float percent = i < 200 ? (static_cast<float>(i) + 0.5f) / 200.f : unit(random);
                const float y = expected(x1, x2, percent);
                if (bezier(x1, 0.2f, x2, 0.9f).apply(percent) != y) ++mismatches;
                const float near = std::nextafter(percent, 1.f);
                const float other = x1 == 0.5f || x2 == 0.5f ? 0.6f : 0.5f;
                const float asked[] = {bezier(x1, 0.2f, x2, 0.9f).apply(percent, &memo),
                                       bezier(other, 0.2f, x2, 0.9f).apply(percent, &memo),
                                       bezier(x1, 0.2f, other, 0.9f).apply(percent, &memo),
                                       bezier(x1, 0.2f, x2, 0.9f).apply(near, &memo),
                                       bezier(x1, 0.2f, x2, 0.9f).apply(percent, &memo)};
                if (asked[0] != y || asked[1] != expected(other, x2, percent) ||
                    asked[2] != expected(x1, other, percent) || asked[3] != expected(x1, x2, near) ||
                    asked[4] != y)
                    ++memoMismatches;
            }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(memoMismatches, 0);
    // The absolute form takes its control times as fractions of the key span.
    const Curve absolute{Curve::Type::Bezier, 0.9f, 4.f, 1.6f, -3.f, true};
    for (float time : {0.51f, 0.8f, 1.2f, 1.99f}) {
        const float t = halvings((0.9f - 0.5f) / 1.5f, (1.6f - 0.5f) / 1.5f, (time - 0.5f) / 1.5f);
        const float u = 1.f - t;
        const float value = u * u * u * 1.f + 3.f * u * t * (u * 4.f + t * -3.f) + t * t * t * 2.f;
        EXPECT_EQ(absolute.value(0.5f, 1.f, 2.f, 2.f, time), value) << "time " << time;
    }
}

using SkeletonAnimationTimelines = RigFixture;

TEST_F(SkeletonAnimationTimelines, BoneKeysWithSteppedBezierAndShortWayRound) {
    Skeleton skeleton(*mData);
    const Animation& moves = *mData->findAnimation("moves");
    auto poseAt = [&](float time) {
        skeleton.setToSetupPose();
        moves.apply(skeleton, time);
    };
    Bone& tip = *skeleton.findBone("tip");
    Bone& hip = *skeleton.findBone("hip");
    Bone& lean = *skeleton.findBone("lean");

    poseAt(0.99f); // stepped: the first key's value until the next key
    EXPECT_TRUE(near({tip.x, tip.y}, {4, 2}));
    EXPECT_NEAR(lean.rotation, 170.f + 20.f * 0.49f, 1e-3f);
    poseAt(1.f);
    EXPECT_TRUE(near({tip.x, tip.y}, {14, 22}));
    // Scale multiplies the set-up scale: hip's x is 2 at set-up.
    EXPECT_NEAR(hip.scaleX, 2.f * (1.f + 2.f * 0.875f), 1e-3f);
    EXPECT_NEAR(hip.scaleY, 1.f + 0.875f, 1e-3f);
    // 170 to -170 goes through 180, not back through 0.
    EXPECT_NEAR(lean.rotation, 180.f, 1e-3f);
    poseAt(0.5f);
    EXPECT_NEAR(hip.shearX, 40.f * 0.578125f, 0.1f); // the c2/c3/c4 spelling of the same curve
    poseAt(0.25f);                                   // before lean's first key its set-up value stays
    EXPECT_FLOAT_EQ(lean.rotation, 0.f);
    poseAt(5.f); // after the last key the last value holds
    EXPECT_TRUE(near({tip.x, tip.y}, {14, 22}));
    EXPECT_NEAR(hip.scaleX, 6.f, 1e-4f);

    const Animation& wave = *mData->findAnimation("wave");
    skeleton.setToSetupPose();
    wave.apply(skeleton, 0.25f);
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, -90.f + 45.f, 1e-3f);
}

TEST_F(SkeletonAnimationTimelines, AttachmentAndColourKeys) {
    Skeleton skeleton(*mData);
    const Animation& moves = *mData->findAnimation("moves");
    Slot& front = *skeleton.findSlot("front");
    struct Case {
        float time;
        const char* attachment; // null: hidden
    };
    const Case cases[] = {{0.f, "face"},    {0.49f, "face"}, {0.5f, nullptr},
                          {0.99f, nullptr}, {1.f, "face2"},  {2.f, "face2"}};
    for (const Case& c : cases) {
        skeleton.setToSetupPose();
        moves.apply(skeleton, c.time);
        if (c.attachment) {
            ASSERT_NE(front.attachment, nullptr) << c.time;
            EXPECT_EQ(front.attachment->name, c.attachment) << c.time;
        } else {
            EXPECT_EQ(front.attachment, nullptr) << c.time;
        }
    }
    skeleton.setToSetupPose();
    moves.apply(skeleton, 0.5f);
    EXPECT_NEAR(front.color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(front.color.g, 0.f, 1e-4f);
    EXPECT_NEAR(front.color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(front.color.a, (1.f + 128 / 255.f) / 2.f, 1e-4f);
    // Unkeyed slots keep their set-up colour.
    EXPECT_FLOAT_EQ(skeleton.findSlot("back")->color.a, 1.f);
}

using SkeletonPlayback = RigFixture;

TEST_F(SkeletonPlayback, LoopEndsCountedAtEachTimeScale) {
    struct Case {
        float timeScale;
        int loops;
    };
    // 10.1 s of 1/60 s frames over a 1 s loop.
    for (Case c : {Case{0.8f, 8}, Case{1.2f, 12}, Case{1.f, 10}}) {
        AnimationState state(*mData);
        std::vector<int> counts;
        state.setCompleteListener([&](int track, int loopCount) {
            EXPECT_EQ(track, 0);
            counts.push_back(loopCount);
        });
        state.setTimeScale(c.timeScale);
        ASSERT_TRUE(state.setAnimation(0, "wave", true));
        for (int frame = 0; frame < 606; ++frame)
            state.update(1.f / 60.f);
        ASSERT_EQ(static_cast<int>(counts.size()), c.loops) << c.timeScale;
        for (int i = 0; i < c.loops; ++i)
            EXPECT_EQ(counts[static_cast<size_t>(i)], i + 1);
    }
}

TEST_F(SkeletonPlayback, OneShotEndsOnceAndHoldsItsLastPose) {
    AnimationState state(*mData);
    Skeleton skeleton(*mData);
    int completions = 0;
    state.setCompleteListener([&](int, int) { ++completions; });
    ASSERT_TRUE(state.setAnimation(0, "moves", false));
    for (int frame = 0; frame < 119; ++frame)
        state.update(1.f / 60.f);
    EXPECT_EQ(completions, 0);
    for (int frame = 0; frame < 200; ++frame)
        state.update(1.f / 60.f);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(state.isComplete());
    state.apply(skeleton);
    EXPECT_NEAR(skeleton.findBone("hip")->scaleX, 6.f, 1e-4f);

    // A long frame passing several loop ends reports each of them.
    std::vector<int> counts;
    state.setCompleteListener([&](int, int loopCount) { counts.push_back(loopCount); });
    ASSERT_TRUE(state.setAnimation(0, "wave", true));
    state.update(3.5f);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
}

TEST_F(SkeletonPlayback, ListenerMaySwitchAnimationAndReplaceItself) {
    AnimationState state(*mData);
    Skeleton skeleton(*mData);
    int waveEnds = 0;
    int poseEnds = 0;
    state.setCompleteListener([&](int, int loopCount) {
        ++waveEnds;
        if (loopCount < 2) return;
        // As an idle character does after n loops: back to set-up, then the next animation.
        skeleton.setToSetupPose();
        EXPECT_TRUE(state.setAnimation(0, "pose", true));
        state.setCompleteListener([&](int, int) { ++poseEnds; });
    });
    ASSERT_TRUE(state.setAnimation(0, "wave", true));
    state.update(2.5f); // the switch at the second end drops the rest of this step
    EXPECT_EQ(waveEnds, 2);
    EXPECT_EQ(state.getCurrent()->name, "pose");
    EXPECT_DOUBLE_EQ(state.getTrackTime(), 0.0);
    for (int frame = 0; frame < 60; ++frame)
        state.update(1.f / 60.f);
    EXPECT_EQ(waveEnds, 2);
    EXPECT_EQ(poseEnds, 4);

    // Each apply starts from set-up: what "moves" hid comes back under "wave".
    ASSERT_TRUE(state.setAnimation(0, "moves", true));
    state.update(0.6f);
    state.apply(skeleton);
    EXPECT_EQ(skeleton.findSlot("front")->attachment, nullptr);
    ASSERT_TRUE(state.setAnimation(0, "wave", true));
    state.apply(skeleton);
    ASSERT_NE(skeleton.findSlot("front")->attachment, nullptr);
    EXPECT_TRUE(near({skeleton.findBone("tip")->x, skeleton.findBone("tip")->y}, {4, 2}));
}

TEST_F(SkeletonPlayback, UnknownAnimationOrTrackKeepsTheCurrentOne) {
    AnimationState state(*mData);
    ASSERT_TRUE(state.setAnimation(0, "wave", true));
    state.update(0.25f);
    LogCapture capture;
    EXPECT_FALSE(state.setAnimation(0, "fly", true));
    EXPECT_FALSE(state.setAnimation(1, "moves", true));
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.count("fly"), 1u);
    EXPECT_EQ(state.getCurrent()->name, "wave");
    EXPECT_DOUBLE_EQ(state.getTrackTime(), 0.25);
    state.clearTrack();
    EXPECT_EQ(state.getCurrent(), nullptr);
    state.update(1.f); // nothing to play: no listener, no crash
}
