// The waitress's looks: three skeletons from the skeleton cache with one shown at a time, the
// animation, facing and walk direction of each look, serving that stops her where she stands, and
// the idle animation changing after its drawn number of loops, but never while she walks.
#include "dining/Waitress.h"

#include "config/SkeletonDataCache.h"
#include "engine/action/Actions.h"
#include "engine/scene/Scene.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace eng;
using eng::skeleton::Atlas;
using eng::skeleton::SkeletonAnimation;
using eng::skeleton::SkeletonData;

namespace {

// Every animation lasts exactly one loop of this.
constexpr float Loop = 0.5f;

// Builds a skeleton with one bone, root, and one animation per name that turns it from 0 to 30
// degrees by 0.5 s, which is what makes every animation last one Loop. The first flag keeps a
// comma from standing before the first entry. Names go into the JSON as they are, so they must not
// hold quotes or backslashes.
std::string animations(std::initializer_list<const char*> names) {
    std::string json = R"({"bones":[{"name":"root"}],"animations":{)";
    bool first = true;
    for (const char* name : names) {
        if (!first) json += ",";
        first = false;
        json += std::string("\"") + name +
                R"(":{"bones":{"root":{"rotate":[{"time":0,"angle":0},{"time":0.5,"angle":30}]}}})";
    }
    return json + "}}";
}

// The constructor runs an empty scene and leaves the skeleton cache alone. A test that wants a
// visible waitress calls fillCache before placed, because the skeletons are looked up during
// creation; skipping fillCache gives the blank one.
struct WaitressTest : ::testing::Test {
    eng::testing::Stage stage;
    Scene* scene = nullptr;

    WaitressTest() {
        scene = Scene::create();
        stage.run(scene);
    }
    // The cache is a singleton and would carry its skeletons into the next test, where the case
    // without skeletons depends on finding it empty.
    ~WaitressTest() override { SkeletonDataCache::destroyInstance(); }

    // ASSERT_TRUE needs a void function and leaves just this helper when it fails, so the calling
    // test carries on, then with an empty cache. The atlas comes first because each skeleton is
    // created against it.
    void fillCache() {
        SkeletonDataCache* cache = SkeletonDataCache::getInstance();
        RefPtr<Atlas> atlas(Atlas::createFromFile(SNACKBAR_FIXTURE_DIR "/skeleton/current.atlas"));
        ASSERT_TRUE(atlas);
        cache->addAtlasData(atlas.get());
        // Each skeleton holds just the animations its looks play: walking and the idles in front,
        // walking and serving from behind, the two walks from the side.
        cache->addSkeletonData(
            Waitress::FrontSkeleton,
            SkeletonData::createFromString(animations({"walk", "idle1", "idle2", "idle3"}), atlas.get()));
        cache->addSkeletonData(Waitress::BackSkeleton,
                               SkeletonData::createFromString(animations({"walk", "serve"}), atlas.get()));
        cache->addSkeletonData(Waitress::SideSkeleton,
                               SkeletonData::createFromString(animations({"walkNP", "walkP"}), atlas.get()));
    }
    Waitress* placed() {
        Waitress* w = Waitress::create();
        scene->addChild(w);
        return w;
    }
    // A waitress without skeletons has no current one, and then the name is empty instead of a
    // null pointer being followed.
    static std::string playing(const Waitress* w) {
        return w->getSkeleton() ? w->getSkeleton()->getCurrentAnimationName() : "";
    }
    static bool isIdleName(const std::string& name) {
        return name == "idle1" || name == "idle2" || name == "idle3";
    }
};

} // namespace

TEST_F(WaitressTest, CreationBuildsThreeHiddenViewsAndStartsIdle) {
    fillCache();
    Waitress* w = placed();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->getWorkState(), Waitress::Idle);
    EXPECT_EQ(w->getHoldDish(), nullptr);
    struct View {
        SkeletonAnimation* skeleton;
        float speed;
    };
    // The back view is the one that plays faster, at 1.2; front and side keep normal speed.
    for (const View& v : {View{w->getFrontSkeleton(), 1.f}, View{w->getBackSkeleton(), 1.2f},
                          View{w->getSideSkeleton(), 1.f}}) {
        ASSERT_NE(v.skeleton, nullptr);
        EXPECT_EQ(v.skeleton->getParent(), w);
        EXPECT_FLOAT_EQ(v.skeleton->getScale(), Waitress::SkeletonScale);
        EXPECT_FLOAT_EQ(v.skeleton->getTimeScale(), v.speed);
        EXPECT_EQ(v.skeleton->isVisible(), v.skeleton == w->getFrontSkeleton());
    }
    EXPECT_EQ(w->getChildren()[0], w->getFrontSkeleton()) << "front, back, side";
    EXPECT_EQ(w->getChildren()[2], w->getSideSkeleton());
    EXPECT_EQ(w->getSkeleton(), w->getFrontSkeleton());
    EXPECT_TRUE(isIdleName(playing(w))) << playing(w);
    EXPECT_TRUE(w->getFrontSkeleton()->getState().isLooping());
    // With loops of 0.5 s, 5 to 10 loops mean that an idle animation lasts between 2.5 and 5 s.
    EXPECT_GE(w->getIdleLoops(), 5);
    EXPECT_LE(w->getIdleLoops(), 10);
}

TEST_F(WaitressTest, EachLookShowsOneSkeletonWithItsAnimationAndFacing) {
    fillCache();
    Waitress* w = placed();
    struct Case {
        const char* what;
        std::function<void(Waitress*)> look;
        // A pointer to the getter, not to a skeleton, since the table is independent of the
        // waitress it is applied to.
        SkeletonAnimation* (Waitress::*view)() const;
        const char* animation;
        bool loop;
        int walkDir;   // -1: left as it was
        float scaleX;  // after starting at -0.6
        int workState; // -1: left as it was
    };
    const Case cases[] = {
        {"sideRun", &Waitress::sideRun, &Waitress::getSideSkeleton, "walkNP", true, 0, -0.6f, -1},
        {"dishRun", &Waitress::dishRun, &Waitress::getSideSkeleton, "walkP", true, 0, -0.6f, -1},
        {"backRun", &Waitress::backRun, &Waitress::getBackSkeleton, "walk", true, 1, 0.6f, -1},
        {"frontRun", &Waitress::frontRun, &Waitress::getFrontSkeleton, "walk", true, 1, -0.6f, -1},
        {"serve", &Waitress::serve, &Waitress::getBackSkeleton, "serve", false, -1, 0.6f, -1},
        {"idle", &Waitress::idle, &Waitress::getFrontSkeleton, nullptr, true, -1, -0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from a mirrored -0.6 shows which looks touch the facing: backRun and serve turn
        // it to 0.6, the others leave it.
        w->setScaleX(-0.6f);
        w->setWorkState(Waitress::ToTable);
        // Set to the opposite of what the look should produce, so a match cannot be left over from
        // before. A case expecting 0 starts at 1, one expecting 1 starts at 0, and a -1 case is
        // compared with dirBefore.
        w->setWalkDir(c.walkDir == 0 ? 1 : 0);
        const int dirBefore = w->getWalkDir();
        c.look(w);
        SkeletonAnimation* shown = (w->*c.view)();
        EXPECT_EQ(w->getSkeleton(), shown);
        for (SkeletonAnimation* s : {w->getFrontSkeleton(), w->getBackSkeleton(), w->getSideSkeleton()})
            EXPECT_EQ(s->isVisible(), s == shown);
        // A null name stands for any of the three idles, as the choice among them is not fixed.
        if (c.animation)
            EXPECT_EQ(playing(w), c.animation);
        else
            EXPECT_TRUE(isIdleName(playing(w))) << playing(w);
        EXPECT_EQ(shown->getState().isLooping(), c.loop);
        EXPECT_EQ(w->getWalkDir(), c.walkDir < 0 ? dirBefore : c.walkDir);
        EXPECT_FLOAT_EQ(w->getScaleX(), c.scaleX);
        EXPECT_EQ(w->getWorkState(), c.workState < 0 ? int(Waitress::ToTable) : c.workState);
        // Lets the look play a little, so that the next one takes over in the middle of an
        // animation.
        stage.step(0.2f);
    }
}

TEST_F(WaitressTest, TheSameLookTwiceStartsAgainFromTheBeginning) {
    fillCache();
    Waitress* w = placed();
    for (auto look : {&Waitress::sideRun, &Waitress::backRun, &Waitress::frontRun}) {
        (w->*look)();
        // Long enough for the track time to pass 0.2. No frame runs between the second call and
        // the check, so the exact zero can come just from a restart.
        stage.step(0.3f);
        EXPECT_GT(w->getSkeleton()->getState().getTrackTime(), 0.2);
        (w->*look)();
        EXPECT_DOUBLE_EQ(w->getSkeleton()->getState().getTrackTime(), 0.0);
    }
}

TEST_F(WaitressTest, ServingStopsHerWhereSheStands) {
    fillCache();
    Waitress* w = placed();
    w->setPosition(100.f, 120.f);
    w->backRun();
    // The two moves take 3 s together. After 0.5 s she has covered a quarter of the first, about
    // 50 of its 200 units, and stands near y = 170.
    w->runAction(Sequence::create(MoveBy::create(2.f, {0.f, 200.f}), MoveBy::create(1.f, {100.f, 0.f})));
    stage.step(0.5f);
    const Vec2 there = w->getPosition();
    EXPECT_GT(there.y, 120.f);
    w->serve();
    // The moves had 2.5 s left, so 3 s would have carried her to the end if serve had not stopped
    // them. It is also enough for the serve animation to finish.
    stage.step(3.f);
    EXPECT_EQ(w->getPosition(), there);
    EXPECT_EQ(w->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(playing(w), "serve");
    EXPECT_TRUE(w->getBackSkeleton()->getState().isComplete()) << "served once";
}

TEST_F(WaitressTest, IdleAnimationChangesAfterItsDrawnNumberOfLoops) {
    fillCache();
    Waitress* w = placed();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        w->idle();
        // Read once and used for both changes below, so it also checks that the number is kept
        // until idle is called again. With n = 7, each change is due after 3.5 s.
        const int n = w->getIdleLoops();
        ASSERT_GE(n, 5);
        ASSERT_LE(n, 10);
        // Each change starts a new animation: the track time falls back to zero.
        for (int change = 0; change < 2; ++change) {
            SkeletonAnimation* front = w->getFrontSkeleton();
            const double start = stage.time();
            double last = front->getState().getTrackTime();
            // Track time keeps growing across loops, so the first drop marks a new animation even
            // when the same idle is drawn again. The 20 s limit, four times the longest wait of 5
            // s, ends the loop if no change comes.
            while (front->getState().getTrackTime() >= last && stage.time() - start < 20.0) {
                last = front->getState().getTrackTime();
                stage.frame();
            }
            // Two frames of tolerance, because the change can be seen just at frame steps.
            EXPECT_NEAR(stage.time() - start, n * Loop, 2.f * eng::testing::Stage::kFrame)
                << "change " << change;
            EXPECT_TRUE(isIdleName(playing(w))) << playing(w);
        }
    }

    // Out on the floor the front view walks; no loop count turns that into an idle animation.
    w->setWorkState(Waitress::BackToStart);
    w->frontRun();
    // 12 loops, or 6 s, exceed the largest number that can be drawn, 10, so whichever count is in
    // force has been passed.
    stage.step(12.f * Loop);
    EXPECT_EQ(playing(w), "walk");
    EXPECT_GT(w->getFrontSkeleton()->getState().getLoopCount(), 10);
}

TEST_F(WaitressTest, MissingSkeletonsLeaveHerBlankButWorking) {
    // The cache has not been filled, so all three lookups fail, each with one log line, and she is
    // created without children.
    Waitress* w = placed();
    ASSERT_NE(w, nullptr);
    for (const char* name : {Waitress::FrontSkeleton, Waitress::BackSkeleton, Waitress::SideSkeleton})
        EXPECT_EQ(stage.log().count(std::string("waitress: no skeleton ") + name), 1u) << name;
    EXPECT_EQ(w->getChildrenCount(), 0u);
    // Started before the looks. The serve among them cancels it before a frame has run, so x is
    // still 0 after the full second.
    w->runAction(MoveBy::create(1.f, {50.f, 0.f}));
    // idle stands last, which is why the work state ends as Idle.
    for (auto look : {&Waitress::sideRun, &Waitress::dishRun, &Waitress::backRun, &Waitress::frontRun,
                      &Waitress::serve, &Waitress::idle})
        (w->*look)();
    stage.step(1.f);
    EXPECT_EQ(w->getSkeleton(), nullptr);
    EXPECT_EQ(w->getPositionX(), 0.f) << "serve stopped the move";
    EXPECT_EQ(w->getWorkState(), Waitress::Idle);
}
