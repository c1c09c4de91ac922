// Scene stack hook order, the fade, and what a covered scene stops doing.
#include "engine/scene/Director.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {
// Shared by the tests in this file, and a stage's end sends exit hooks too, so each test clears it
// once its first scene is running.
std::vector<std::string> gHooks;

// Entering is logged after the base hook and leaving before it, so a line marks the moment the
// scene is fully in or still untouched.
class LoggedScene : public Scene {
public:
    static LoggedScene* create(const std::string& name) {
        auto* scene = createWith<LoggedScene>();
        scene->setName(name);
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        gHooks.push_back(getName() + ".enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        gHooks.push_back(getName() + ".enterDone");
    }
    void onExitTransitionDidStart() override {
        gHooks.push_back(getName() + ".exitStart");
        Scene::onExitTransitionDidStart();
    }
    void onExit() override {
        gHooks.push_back(getName() + ".exit");
        Scene::onExit();
    }
    void cleanup() override {
        gHooks.push_back(getName() + ".cleanup");
        Scene::cleanup();
    }
};

using Hooks = std::vector<std::string>;
} // namespace

TEST(Director, ReplaceWithFadeRunsHooksInOrderAndTakesTheFadeTime) {
    Stage stage;
    stage.run(LoggedScene::create("A"));
    gHooks.clear();
    stage.director()->replaceScene(TransitionFade::create(0.5f, LoggedScene::create("B")));
    EXPECT_TRUE(gHooks.empty()) << "scene changes wait for the next frame";
    stage.frame();
    EXPECT_EQ(gHooks, (Hooks{"A.exitStart", "B.enter"}));
    EXPECT_FALSE(stage.director()->getEventDispatcher()->isTouchEnabled());
    // With the frame already run this ends half a frame short of 0.5 s, so rounding cannot tip the
    // fade over its end. The two frames after it carry it across.
    stage.step(0.5f - Stage::kFrame * 1.5f);
    EXPECT_EQ(gHooks.size(), 2u) << "still fading";
    stage.step(Stage::kFrame * 2);
    // The old scene is gone and cleaned up before the new one is told that it has arrived, and
    // touches come back only then.
    EXPECT_EQ(gHooks, (Hooks{"A.exitStart", "B.enter", "A.exit", "A.cleanup", "B.enterDone"}));
    EXPECT_EQ(stage.director()->getRunningScene()->getName(), "B");
    EXPECT_TRUE(stage.director()->getEventDispatcher()->isTouchEnabled());
}

TEST(Director, PushAndPopWithAndWithoutFade) {
    struct Case {
        bool fade;
        Hooks pushHooks;
    };
    // Without a fade A has left before B enters; with one both are on stage for a while, so B
    // enters first. A is never cleaned up here, since it stays on the stack to be returned to.
    const Case cases[] = {
        {false, {"A.exitStart", "A.exit", "B.enter", "B.enterDone"}},
        {true, {"A.exitStart", "B.enter", "A.exit", "B.enterDone"}},
    };
    for (const Case& c : cases) {
        Stage stage;
        stage.run(LoggedScene::create("A"));
        gHooks.clear();
        Scene* b = LoggedScene::create("B");
        stage.director()->pushScene(c.fade ? static_cast<Scene*>(TransitionFade::create(0.5f, b)) : b);
        stage.step(0.6f);
        EXPECT_EQ(gHooks, c.pushHooks) << "fade " << c.fade;
        // The fade is not left on the stack as an entry of its own: A and B make two.
        EXPECT_EQ(stage.director()->getSceneStackSize(), 2u);

        gHooks.clear();
        stage.director()->popScene();
        stage.frame();
        // popScene changes at once with no fade, even for a scene pushed with one. B is cleaned up
        // for good, while A enters again.
        EXPECT_EQ(gHooks, (Hooks{"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.enterDone"}));
        EXPECT_EQ(stage.director()->getRunningScene()->getName(), "A");
    }
}

TEST(Director, ChildAddedToOrRemovedFromARunningParentGetsItsHooks) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    gHooks.clear();
    auto* child = LoggedScene::create("C");
    scene->addChild(child);
    EXPECT_EQ(gHooks, (Hooks{"C.enter", "C.enterDone"}));
    gHooks.clear();
    // The parent's reference goes with the removal, so the test holds its own to add the child a
    // second time; the release at the end balances it.
    child->retain();
    scene->removeChild(child, false);
    EXPECT_EQ(gHooks, (Hooks{"C.exitStart", "C.exit"}));
    gHooks.clear();
    scene->addChild(child);
    scene->removeChild(child, true);
    EXPECT_EQ(gHooks, (Hooks{"C.enter", "C.enterDone", "C.exitStart", "C.exit", "C.cleanup"}));
    child->release();
}

TEST(Director, CoveredSceneStopsItsTimersActionsAndTouchesUntilPopped) {
    Stage stage;
    Scene* a = Scene::create();
    stage.run(a);
    int ticks = 0;
    // An interval of 0 ticks once in every frame.
    a->schedule([&](float) { ++ticks; }, 0.f, "tick");
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) {
        ++touches;
        return true;
    };
    stage.director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, a);

    stage.step(0.1f);
    int before = ticks;
    EXPECT_GT(before, 0);
    stage.director()->pushScene(Scene::create());
    stage.step(0.5f);
    stage.tapAt({10, 10});
    // The push waits for the next frame, so one more tick is allowed before the scene is covered.
    EXPECT_LE(ticks, before + 1);
    EXPECT_EQ(touches, 0);

    stage.director()->popScene();
    stage.step(0.1f);
    // The timer goes on without being scheduled again: covering a scene pauses its timers and does
    // not remove them.
    EXPECT_GT(ticks, before + 1);
    stage.tapAt({10, 10});
    EXPECT_EQ(touches, 1);
}

TEST(Director, EndAndStopAnimation) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.f, "tick");
    stage.director()->stopAnimation();
    stage.step(1.f);
    EXPECT_EQ(ticks, 0);
    stage.director()->startAnimation();
    stage.step(0.1f);
    // Six frames of a sixtieth of a second. The second spent stopped is not made up for, or there
    // would be some sixty more.
    EXPECT_EQ(ticks, 6);
    stage.director()->end();
    // The end is carried out by a frame, so one is run before the checks.
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
    EXPECT_EQ(stage.director()->getRunningScene(), nullptr);
}

TEST(Director, AFadeReplacedByAnotherWhileItRunsNeverLetsItsSceneFinishEntering) {
    // Two scene changes a frame apart, as a double tap on a button does.
    Stage stage;
    stage.run(LoggedScene::create("A"));
    gHooks.clear();
    stage.director()->replaceScene(TransitionFade::create(0.5f, LoggedScene::create("B")));
    // This frame lets B enter and its fade begin, so the next replacement meets a fade under way.
    stage.frame();
    stage.director()->replaceScene(TransitionFade::create(0.5f, LoggedScene::create("C")));
    stage.step(1.f);
    EXPECT_EQ(stage.director()->getRunningScene()->getName(), "C");
    EXPECT_EQ(std::count(gHooks.begin(), gHooks.end(), "B.enterDone"), 0) << "B never arrived";
    // A hook that never ran gives the journal's size, past every real position. A missing
    // B.exitStart or B.exit therefore fails one of the comparisons below.
    const auto at = [&](const char* hook) {
        return std::find(gHooks.begin(), gHooks.end(), hook) - gHooks.begin();
    };
    ASSERT_NE(at("B.enter"), static_cast<long>(gHooks.size()));
    EXPECT_LT(at("B.exitStart"), at("B.exit")) << "B left in order";
    EXPECT_LT(at("B.exit"), at("C.enterDone"));
    EXPECT_EQ(gHooks.back(), "C.enterDone");
}
