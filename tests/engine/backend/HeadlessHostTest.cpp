// The headless runner: the view exists before launch, frames are fixed steps, the seed is applied,
// an end asked for by the game stops the run, and the engine is shut down (store on disk) afterwards.
#include "engine/backend/headless/HeadlessHost.h"

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

using namespace eng;

namespace {

// Runs small applications through HeadlessHost and checks what the run leaves behind. ProbeApp
// does the shared launch work: it puts a scene with a timer on stage, then hands that scene to the
// test's launch function, whose answer decides whether the run goes on. Each test calls run once
// and then reads the host's counters or values its lambdas captured. The fixture points the
// settings store at a temporary directory first and drops the engine's shared instances
// afterwards, because they are process-wide.
class ProbeApp : public Application {
public:
    std::function<bool(Scene*)> launch;
    bool hadViewAtLaunch = false;
    float elapsed = 0.f;

    bool applicationDidFinishLaunching() override {
        hadViewAtLaunch = Director::getInstance()->getOpenGLView() != nullptr;
        Scene* scene = Scene::create();
        // An interval of 0 means a call on each frame, so elapsed becomes the sum of the frame
        // steps.
        scene->schedule([this](float dt) { elapsed += dt; }, 0.f, "clock");
        Director::getInstance()->runWithScene(scene);
        return launch ? launch(scene) : true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

class HeadlessHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        mDataDir =
            std::filesystem::temp_directory_path() / ("snackbar-headless-" + std::to_string(::getpid()));
        // Dropped before the directory changes, so a store opened earlier in this process is not
        // carried into the test.
        UserDefault::destroyInstance();
        UserDefault::setDataDirectory(mDataDir.string());
    }
    void TearDown() override {
        Director::destroyInstance();
        UserDefault::destroyInstance();
        UserDefault::setDataDirectory("");
        // The error_code overload reports failure instead of throwing, so cleanup cannot fail a
        // test.
        std::error_code ignored;
        std::filesystem::remove_all(mDataDir, ignored);
    }
    std::filesystem::path mDataDir;
};

TEST_F(HeadlessHostTest, StepsTheAskedFramesInSixtiethsOfASecond) {
    ProbeApp app;
    app.launch = [&](Scene* scene) {
        UserDefault::getInstance()->setIntegerForKey("runs", 1);
        scene->addChild(LayerColor::create({1, 2, 3, 255}));
        return true;
    };
    HeadlessHost::Options options;
    options.frames = 30;
    HeadlessHost host(options);
    EXPECT_EQ(host.run(app), 0);

    EXPECT_TRUE(app.hadViewAtLaunch);
    EXPECT_EQ(host.framesRun(), 30);
    EXPECT_EQ(host.backend().frames(), 30u);
    // The colour layer is the one thing in the scene that draws.
    EXPECT_EQ(host.backend().lastFrame().size(), 1u);
    // The scene goes on stage at the start of the first frame, so its timers see all thirty.
    EXPECT_NEAR(app.elapsed, 0.5f, 1e-4);
    EXPECT_EQ(Director::getInstanceIfAlive(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(mDataDir / "settings.json"));
}

TEST_F(HeadlessHostTest, SeedsTheRandomSource) {
    // Takes the first number after seed 42. Without reseeding by the run, the launch would draw
    // the second number of this sequence.
    Random::seed(42);
    int expected = Random::intBetween(0, 1000000);
    int drawn = -1;
    ProbeApp app;
    app.launch = [&](Scene*) {
        drawn = Random::intBetween(0, 1000000);
        return true;
    };
    HeadlessHost::Options options;
    options.frames = 1;
    options.seed = 42;
    HeadlessHost(options).run(app);
    EXPECT_EQ(drawn, expected);
}

TEST_F(HeadlessHostTest, StopsWhenTheGameEnds) {
    ProbeApp ending;
    ending.launch = [](Scene* scene) {
        scene->scheduleOnce([](float) { Director::getInstance()->end(); }, 0.1f, "end");
        return true;
    };
    HeadlessHost::Options options;
    options.frames = 600;
    HeadlessHost host(options);
    EXPECT_EQ(host.run(ending), 0);
    // The end is due after 0.1 s, about six steps of 1/60 s; 20 leaves slack yet stays far below
    // 600.
    EXPECT_LT(host.framesRun(), 20);
}

TEST_F(HeadlessHostTest, ALaunchThatFailsRunsNoFrames) {
    ProbeApp failing;
    failing.launch = [](Scene*) { return false; };
    // Default options are enough here, as the refused launch returns 1 before a first frame.
    HeadlessHost host;
    EXPECT_EQ(host.run(failing), 1);
    EXPECT_EQ(host.framesRun(), 0);
}

} // namespace
