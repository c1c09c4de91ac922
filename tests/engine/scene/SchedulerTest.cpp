// Timers fire by game time, not by frames, and wait while their node is off stage.
#include "engine/scene/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

using namespace eng;
using eng::testing::Stage;

TEST(Scheduler, RepeatCountFirstCallAndLongFrames) {
    struct Case {
        const char* what;
        float interval, delay;
        unsigned repeat;
        float frame, seconds;
        int calls;
    };
    // The repeat count excludes the first call, so 60 gives 1 + 60 = 61. A delay replaces the
    // first interval: with 0.2 the calls fall at 0.2 and 0.7, so one by 0.25 s. One 0.35 s frame
    // passes 0.1, 0.2 and 0.3 and owes three calls.
    const Case cases[] = {
        {"repeat 60 is called 61 times", 0.1f, 0.f, 60, 1.f / 60, 10.f, 61},
        {"first call after one interval", 0.5f, 0.f, kRepeatForever, 1.f / 60, 0.45f, 0},
        {"first call after the delay", 0.5f, 0.2f, kRepeatForever, 1.f / 60, 0.25f, 1},
        {"a long frame fires once per interval it spans", 0.1f, 0.f, kRepeatForever, 0.35f, 0.35f, 3},
        {"once, after its delay", 0.f, 1.f, 0, 0.5f, 5.f, 1},
    };
    for (const Case& c : cases) {
        Stage stage;
        Scene* scene = Scene::create();
        stage.run(scene);
        int calls = 0;
        scene->schedule([&](float) { ++calls; }, c.interval, c.repeat, c.delay, "t");
        // The slack absorbs float drift in the summed time, which could otherwise let in one extra
        // frame.
        for (float t = 0; t + 1e-4f < c.seconds; t += c.frame)
            stage.frame(c.frame);
        EXPECT_EQ(calls, c.calls) << c.what;
    }
}

TEST(Scheduler, PausedWhileOffStageNotLost) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Node* node = Node::create();
    // The test holds its own reference because no parent owns the node before it is added or
    // between removal and re-adding.
    node->retain();
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.5f, "t");
    stage.step(2.f);
    EXPECT_EQ(calls, 0) << "a node that is not running waits";
    scene->addChild(node);
    stage.step(1.f);
    EXPECT_EQ(calls, 2);
    // Passing false keeps the timer through the removal. The second off stage adds no calls, so
    // the next 0.5 s brings the third, not the fifth.
    scene->removeChild(node, false);
    stage.step(1.f);
    scene->addChild(node);
    stage.step(0.5f);
    EXPECT_EQ(calls, 3);
    node->release();
}

TEST(Scheduler, CallbackMayUnscheduleItselfAndRemoveItsNode) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Node* node = Node::create();
    scene->addChild(node);
    int calls = 0;
    // The scene may hold the last reference, so removal comes last and the callback touches
    // nothing of the node afterwards.
    node->schedule(
        [&, node](float) {
            ++calls;
            node->unschedule("t");
            node->removeFromParent();
        },
        0.1f, "t");
    // A sibling's timers must keep running when the first node leaves mid-update.
    Node* other = Node::create();
    scene->addChild(other);
    int otherCalls = 0;
    other->scheduleUpdate();
    other->schedule([&](float) { ++otherCalls; }, 0.f, "u");
    stage.step(1.f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_GT(otherCalls, 50);
}
