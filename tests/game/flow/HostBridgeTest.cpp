// The game's side of the host bridge with the desktop and recording hosts: the codes screens wait
// on come back as "delayMessage" one frame later, other codes come back never, and a code nobody
// answers leaves the game as it was.
#include "flow/LSAdHandler.h"
#include "host/DesktopHost.h"
#include "host/RecordingHost.h"

#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace eng;
using eng::testing::Stage;

namespace {

// Collects the codes of "delayMessage" events with the frame they arrived in.
struct Answers {
    // Create it after the Stage, because it registers with the current director's dispatcher. The
    // listener keeps a pointer to this object, so it has to stay in place for as long as events
    // can arrive.
    Answers() {
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kDelayMessageEvent, [this](EventCustom* e) {
                // The code is copied out, as the event carries just a pointer to it.
                codes.push_back(*static_cast<int*>(e->getUserData()));
                frames.push_back(Director::getInstance()->getTotalFrames());
            });
    }
    std::vector<int> codes;
    std::vector<unsigned> frames;
};

const int kWaitedOn[] = {101, 102, 703, 801, 802, 901, 902};
// Many of these sit right beside an answered code, such as 103 after 102 or 803 after 802, so a
// host that answered by range instead of by exact code would be caught.
const int kNeverAnswered[] = {0,   1,   6,   10001, 10006, 103, 104,  201,  202,  235,  601,
                              701, 702, 704, 803,   804,   903, 1001, 1002, 1015, 1101, -1};

} // namespace

TEST(DesktopHost, AnswersTheWaitedOnCodesOnTheNextFrame) {
    Stage stage;
    stage.run(Scene::create());
    DesktopHost host;
    ScopedHost current(&host);
    Answers answers;
    for (int code : kWaitedOn) {
        answers.codes.clear();
        answers.frames.clear();
        // Read between frames, where the total is already the number the next frame runs under. An
        // answer in that next frame therefore carries the same number, not one more.
        unsigned asked = stage.director()->getTotalFrames();
        LSAdHandler::callAndroidFunction(code);
        EXPECT_TRUE(answers.codes.empty()) << code << " is not answered during the call";
        // Half a second covers many frames, so the single-element list below also shows that the
        // answer is not repeated.
        stage.step(0.5f);
        ASSERT_EQ(answers.codes, std::vector<int>{code});
        EXPECT_EQ(answers.frames[0], asked) << code << " is answered in the very next frame";
    }
}

TEST(DesktopHost, AnAnswerAskedDuringAFrameComesInTheFrameAfter) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    DesktopHost host;
    ScopedHost current(&host);
    Answers answers;
    unsigned asked = 0;
    // The scheduled callback runs inside a frame, unlike the calls above. The total is then the
    // current frame's own number: asked during frame 6, the answers arrive in frame 7, which is
    // asked + 1. Both come in that one frame and in the order of the calls.
    scene->scheduleOnce(
        [&](float) {
            asked = stage.director()->getTotalFrames();
            LSAdHandler::callAndroidFunction(801);
            LSAdHandler::callAndroidFunction(902);
        },
        0.1f, "press");
    stage.step(0.5f);
    ASSERT_EQ(answers.codes, (std::vector<int>{801, 902}));
    EXPECT_EQ(answers.frames, (std::vector<unsigned>{asked + 1, asked + 1}));
}

TEST(DesktopHost, NeverAnswersTheOtherCodes) {
    Stage stage;
    stage.run(Scene::create());
    DesktopHost host;
    ScopedHost current(&host);
    Answers answers;
    for (int code : kNeverAnswered)
        LSAdHandler::callAndroidFunction(code);
    stage.step(1.f);
    EXPECT_TRUE(answers.codes.empty());
}

TEST(DesktopHost, LogsStatusAndVibrationOnlyWhenVerbose) {
    Stage stage;
    stage.run(Scene::create());
    DesktopHost host;
    ScopedHost current(&host);
    LSAdHandler::callAndroidFunction(601);
    LSAdHandler::vibrateJNI(500);
    EXPECT_TRUE(stage.log().lines().empty());

    host.setVerbose(true);
    LSAdHandler::callAndroidFunction(601);
    LSAdHandler::callAndroidFunction(101);
    LSAdHandler::vibrateJNI(500);
    LSAdHandler::cancelVibrate();
    // 601 was sent twice, but the first time the host was not verbose, so one line is right. Code
    // 101 shows that an answered code is logged too.
    EXPECT_EQ(stage.log().count("host: status 601"), 1u);
    EXPECT_EQ(stage.log().count("host: status 101"), 1u);
    EXPECT_EQ(stage.log().count("host: vibrate 500 ms"), 1u);
    EXPECT_EQ(stage.log().count("host: cancel vibrate"), 1u);
}

TEST(DesktopHost, AnswerOutlivesTheHost) {
    Stage stage;
    stage.run(Scene::create());
    Answers answers;
    {
        DesktopHost host;
        ScopedHost current(&host);
        // The answer is now pending while the host and its scope end, so delivering it must not
        // depend on the host object.
        LSAdHandler::callAndroidFunction(703);
    }
    stage.frame();
    EXPECT_EQ(answers.codes, std::vector<int>{703});
}

TEST(HostBridge, AnUnansweredCodeChangesNothing) {
    Stage stage;
    Scene* scene = Scene::create();
    stage.run(scene);
    Answers answers;
    // Declared outside the inner block so that its record can still be read after ScopedHost has
    // ended.
    RecordingHost host;
    {
        ScopedHost current(&host);
        for (int code : kWaitedOn)
            LSAdHandler::callAndroidFunction(code);
        LSAdHandler::vibrateJNI(500);
        LSAdHandler::cancelVibrate();
    }
    // With no host at all the calls go nowhere.
    LSAdHandler::callAndroidFunction(101);
    LSAdHandler::vibrateJNI(500);
    stage.step(1.f);
    EXPECT_TRUE(answers.codes.empty());
    EXPECT_EQ(stage.director()->getRunningScene(), scene);
    EXPECT_FALSE(stage.director()->hasPendingSceneChange());
    // Exactly the codes sent inside the scope. The later 101 and the second vibration went out
    // with no host and must not appear in the record.
    EXPECT_EQ(host.statusCodes(), std::vector<int>(std::begin(kWaitedOn), std::end(kWaitedOn)));
    EXPECT_EQ(host.vibrations(), std::vector<long long>{500});
    EXPECT_EQ(host.cancelCount(), 1);
}

TEST(HostBridge, IncomingCallsReachTheGame) {
    Stage stage;
    stage.run(Scene::create());
    Answers answers;
    // The incoming call itself dispatches at once; the one-frame wait in the tests above belongs
    // to DesktopHost.
    delayMessage(902);
    EXPECT_EQ(answers.codes, std::vector<int>{902}) << "delivered at once, during the call";

    // This just requests the end. The director still counts as running until the next frame, which
    // ends it and lets go of the scene.
    exitGame();
    EXPECT_FALSE(stage.director()->isEnded());
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
    EXPECT_EQ(stage.director()->getRunningScene(), nullptr);
}
