// The store gate overlay: the opening rises and stays, the closing falls and then leaves with a
// single "closeStore"; status codes, sounds and the hidden picture of each form; and a missing
// scene file that must not hold up the end of a level.
#include "game/CutScene.h"

#include "host/RecordingHost.h"
#include "state/GameData.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;

namespace {

// The stage opens on an asset folder passed to the constructor, so the same listener and scene
// also serve the fixture without the scene file. The listener counts each "closeStore" and keeps
// the stage time of the last one, which lets a test check how often it came and how long after the
// overlay was added.
struct CutSceneTest : ::testing::Test {
    explicit CutSceneTest(std::string assets = SNACKBAR_ASSET_DIR)
        : stage(eng::testing::Stage::Options{.assetRoot = std::move(assets)}) {
        GameData::reset();
        GameData::EffectVol = 1.f;
        scene = Scene::create();
        stage.run(scene);
        events()->addCustomEventListener("closeStore", [this](EventCustom*) {
            ++closed;
            closedAt = stage.time();
        });
    }
    ~CutSceneTest() override {
        // The listener captured this fixture, so it has to go before the fixture's members do.
        events()->removeCustomEventListeners("closeStore");
        GameData::reset();
    }
    static EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

    eng::testing::Stage stage;
    RecordingHost host;
    // Declared after the host it points to, so it is destroyed first.
    ScopedHost current{&host};
    Scene* scene = nullptr;
    int closed = 0;
    double closedAt = 0;
};

struct CutSceneWithoutFile : CutSceneTest {
    CutSceneWithoutFile() : CutSceneTest(SNACKBAR_FIXTURE_DIR) {}
};

} // namespace

TEST_F(CutSceneTest, ClosingFallsThenLeavesWithOneCloseStore) {
    // The second round proves that a volume of 0 still plays the sound, at volume 0. Had it played
    // nothing, lastCall would return the first round's call, and the volume check would fail on 1
    // against 0.
    for (float volume : {1.f, 0.f}) {
        SCOPED_TRACE(volume);
        GameData::EffectVol = volume;
        host.clear();
        closed = 0;
        // The reference keeps the overlay alive after it leaves the scene, since the gate and the
        // parent are read after that.
        RefPtr<CutScene> cut(CutScene::create(CutScene::Closing));
        ASSERT_TRUE(cut);
        EXPECT_EQ(host.statusCodes(), std::vector<int>{4});
        const AudioCall* sound = stage.audio().lastCall("playEffect");
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->path.find("sound/gateClose.mp3"), std::string::npos);
        EXPECT_FLOAT_EQ(sound->volume, volume);
        ASSERT_NE(cut->getGate(), nullptr);
        EXPECT_FALSE(cut->getStoreOpen()->isVisible());
        EXPECT_TRUE(cut->getStoreClose()->isVisible());
        EXPECT_EQ(cut->getGate()->getPosition(), Vec2(400.f, 720.f));

        const double shown = stage.time();
        scene->addChild(cut.get());
        stage.frame();
        // Code 4 came with creation; 10004 comes once the overlay is on the running scene.
        EXPECT_EQ(host.statusCodes(), (std::vector<int>{4, 10004}));
        stage.step(0.9f);
        EXPECT_EQ(closed, 0);
        // The gate falls 480 in one second, from 720 to 240, so after 0.9 s it is near 288. The
        // tolerance of 9 is less than 0.02 s of fall.
        EXPECT_NEAR(cut->getGate()->getPositionY(), 720.f - 480.f * float(stage.time() - shown), 9.f);
        stage.step(0.15f);
        EXPECT_EQ(closed, 1);
        EXPECT_NEAR(closedAt - shown, 1.0, 2.0 * eng::testing::Stage::kFrame);
        EXPECT_EQ(cut->getGate()->getPosition(), Vec2(400.f, 240.f)) << "down when it reports";
        EXPECT_EQ(cut->getParent(), nullptr) << "removed itself";
        stage.step(3.f);
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(CutSceneTest, OpeningRisesAndStaysWithoutClosingTheStore) {
    {
        RefPtr<CutScene> cut(CutScene::create(CutScene::Opening));
        ASSERT_TRUE(cut);
        EXPECT_EQ(host.statusCodes(), std::vector<int>{3});
        const AudioCall* sound = stage.audio().lastCall("playEffect");
        ASSERT_NE(sound, nullptr);
        EXPECT_NE(sound->path.find("sound/gateOpen.mp3"), std::string::npos);
        EXPECT_TRUE(cut->getStoreOpen()->isVisible());
        EXPECT_FALSE(cut->getStoreClose()->isVisible());
        // Read before the overlay joins the scene, as the rise is measured from here.
        const Vec2 rest = cut->getGate()->getPosition();

        scene->addChild(cut.get());
        stage.frame();
        EXPECT_EQ(host.statusCodes(), (std::vector<int>{3, 10003}));
        stage.step(5.f);
        // Five seconds on, the gate is exactly 480 above its start, so the rise ends and does not
        // repeat.
        EXPECT_EQ(cut->getGate()->getPosition(), rest + Vec2(0.f, 480.f));
        EXPECT_EQ(cut->getParent(), scene) << "stays until the scene goes";
        EXPECT_EQ(closed, 0);
    }
    // Any type but the opening closes.
    scene->addChild(CutScene::create(7));
    // Type 7 needs the same one second as Closing. The opening is still on the scene and adds no
    // event of its own.
    stage.step(1.1f);
    EXPECT_EQ(closed, 1);
}

TEST_F(CutSceneWithoutFile, AMissingSceneFileStillEndsTheLevelOnTime) {
    CutScene* opening = CutScene::create(CutScene::Opening);
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->getGate(), nullptr);
    // Read before the closing overlay is created, so the single line belongs to the opening.
    EXPECT_EQ(stage.log().count("cut scene: cutScene/cutScene.csb lacks"), 1u);
    scene->addChild(opening);

    scene->addChild(CutScene::create(CutScene::Closing));
    const double shown = stage.time();
    stage.step(0.9f);
    EXPECT_EQ(closed, 0);
    stage.step(3.f);
    EXPECT_EQ(closed, 1);
    // The one-second wait holds without a gate to move, so "closeStore" cannot depend on the
    // picture's own movement.
    EXPECT_NEAR(closedAt - shown, 1.0, 2.0 * eng::testing::Stage::kFrame);
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "the closing removed itself, the opening stays";
}
