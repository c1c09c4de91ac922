// The generated waitress skeletons as the engine reads them: every animation the game asks for is
// there, looping ones end in the pose they start in (no jump at the wrap), and walk cycles trade
// the feet while the lower foot stays on the floor. Needs scripts/assets to have run.
#include "engine/core/Ref.h"
#include "engine/skeleton/Animation.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace eng;
using namespace eng::skeleton;

namespace {

const std::string kDir = SNACKBAR_ASSET_DIR "/waitress/";

enum class Walk { Sideways, TowardOrAway };

struct Case {
    const char* skeleton;
    const char* animation;
    Walk walk = Walk::Sideways; // for the walk cases only
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.skeleton << ":" << c.animation;
}

const Case kLoops[] = {
    {"waitress_front", "walk"},  {"waitress_front", "idle1"},     {"waitress_front", "idle2"},
    {"waitress_front", "idle3"}, {"waitress_side", "walkNP"},     {"waitress_side", "walkP"},
    {"waitress_back", "walk"},   {"waitress_welcome", "welcome"}, {"waitress_greet", "greet"},
};

const Case kWalks[] = {
    {"waitress_front", "walk", Walk::TowardOrAway},
    {"waitress_side", "walkNP", Walk::Sideways},
    {"waitress_side", "walkP", Walk::Sideways},
    {"waitress_back", "walk", Walk::TowardOrAway},
};

const Case kOnce[] = {{"waitress_back", "serve"}};

struct Rig {
    RefPtr<Atlas> atlas;
    RefPtr<SkeletonData> data;
};

Rig load(const std::string& name) {
    Rig rig;
    rig.atlas.reset(Atlas::createFromFile(kDir + name + ".atlas"));
    if (rig.atlas) rig.data.reset(SkeletonData::createFromFile(kDir + name + ".json", rig.atlas.get()));
    return rig;
}

void poseAt(Skeleton& skeleton, const Animation& animation, float time) {
    skeleton.setToSetupPose();
    animation.apply(skeleton, time);
    skeleton.updateWorldTransform();
}

// Limbs hang down their bone's -y axis, so a shin's ankle is `length` below its knee.
Vec2 ankle(Skeleton& skeleton, const char* shin) {
    const Bone* bone = skeleton.findBone(shin);
    return bone ? bone->localToWorld({0.f, -bone->data->length}) : Vec2{};
}

class WaitressRig : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // The rigs are generated, not committed: scripts/test makes them before the suite runs.
        if (!std::filesystem::exists(kDir + GetParam().skeleton + ".json"))
            GTEST_SKIP() << "no generated waitress skeletons under " << kDir << ": run scripts/assets";
        mRig = load(GetParam().skeleton);
        ASSERT_TRUE(mRig.data) << GetParam().skeleton << " does not load";
        mAnimation = mRig.data->findAnimation(GetParam().animation);
        ASSERT_NE(mAnimation, nullptr) << GetParam().skeleton << " has no animation " << GetParam().animation;
        ASSERT_GT(mAnimation->duration, 0.f);
    }
    void TearDown() override {
        mRig = {};
        AutoreleasePool::instance().clear();
    }

    Rig mRig;
    const Animation* mAnimation = nullptr;
};

void expectSamePose(const Skeleton& start, const Skeleton& end) {
    for (size_t i = 0; i < start.bones().size(); ++i) {
        const Bone& a = start.bones()[i];
        const Bone& b = end.bones()[i];
        EXPECT_NEAR(a.worldX, b.worldX, 1e-3f) << a.data->name;
        EXPECT_NEAR(a.worldY, b.worldY, 1e-3f) << a.data->name;
        EXPECT_NEAR(a.a, b.a, 1e-4f) << a.data->name;
        EXPECT_NEAR(a.b, b.b, 1e-4f) << a.data->name;
        EXPECT_NEAR(a.c, b.c, 1e-4f) << a.data->name;
        EXPECT_NEAR(a.d, b.d, 1e-4f) << a.data->name;
    }
    for (size_t i = 0; i < start.slots().size(); ++i)
        EXPECT_EQ(start.slots()[i].attachment, end.slots()[i].attachment) << start.slots()[i].data->name;
}

} // namespace

using WaitressLoop = WaitressRig;
using WaitressWalk = WaitressRig;
using WaitressOnce = WaitressRig;

TEST_P(WaitressLoop, WrapsWithoutAJump) {
    Skeleton start(*mRig.data);
    Skeleton end(*mRig.data);
    poseAt(start, *mAnimation, 0.f);
    poseAt(end, *mAnimation, mAnimation->duration);
    expectSamePose(start, end);
}

// The next animation starts from the set-up pose, so one played once must end there.
TEST_P(WaitressOnce, EndsInTheSetupPose) {
    Skeleton setup(*mRig.data);
    Skeleton end(*mRig.data);
    poseAt(end, *mAnimation, mAnimation->duration);
    expectSamePose(setup, end);
}

TEST_P(WaitressWalk, TradesFeetAndKeepsTheLowerOneOnTheFloor) {
    const Walk walk = GetParam().walk;
    const char* first = walk == Walk::Sideways ? "shinN" : "shinL";
    const char* second = walk == Walk::Sideways ? "shinF" : "shinR";
    Skeleton skeleton(*mRig.data);
    ASSERT_NE(skeleton.findBone(first), nullptr);
    ASSERT_NE(skeleton.findBone(second), nullptr);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    const float floor = std::min(ankle(skeleton, first).y, ankle(skeleton, second).y);
    const Bone* hip = skeleton.findBone("hip");
    ASSERT_NE(hip, nullptr);
    // Tolerances in proportion to the rig's size: a tenth of the hip height on the floor, and
    // the feet must pass each other by a twentieth of it.
    const float tolerance = hip->worldY * 0.1f;
    float most = -1e9f;
    float least = 1e9f;
    const int samples = 48;
    for (int i = 0; i <= samples; ++i) {
        const float time = mAnimation->duration * static_cast<float>(i) / samples;
        poseAt(skeleton, *mAnimation, time);
        const Vec2 a = ankle(skeleton, first);
        const Vec2 b = ankle(skeleton, second);
        EXPECT_NEAR(std::min(a.y, b.y), floor, tolerance) << "at " << time << " s";
        // Sideways the feet swap front and back; toward or away from the viewer they take turns
        // lifting.
        const float lead = walk == Walk::Sideways ? a.x - b.x : a.y - b.y;
        most = std::max(most, lead);
        least = std::min(least, lead);
    }
    EXPECT_GT(most, hip->worldY * 0.05f);
    EXPECT_LT(least, -hip->worldY * 0.05f);
}

std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.skeleton).substr(9) + "_" + info.param.animation;
}

INSTANTIATE_TEST_SUITE_P(Animations, WaitressLoop, ::testing::ValuesIn(kLoops), caseName);
INSTANTIATE_TEST_SUITE_P(Animations, WaitressWalk, ::testing::ValuesIn(kWalks), caseName);
INSTANTIATE_TEST_SUITE_P(Animations, WaitressOnce, ::testing::ValuesIn(kOnce), caseName);
