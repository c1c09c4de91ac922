// The application frame: launching with and without a host view, the frame interval and the
// first scene, going to the background and back over a pushed scene, the end of the run, and
// the scene-stack moves with their 0.5 s fade.
#include "app/GameApplication.h"

#include "config/AgentCreater.h"
#include "config/SkeletonDataCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/View.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"
#include "flow/SceneFactory.h"
#include "screens/Preload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace eng;
using eng::testing::Stage;

namespace {

// Runs the real application on a stage that uses the game's own assets, and reads the outcome from
// the director, the recording audio backend and the singletons. Most tests launch the app and then
// step frames by hand, because a new scene is looked for only after a frame has run; the tests of
// scene changes and failing layers use SceneFactory without launching. The state of AgentCreater
// is static, so the fixture resets it before and after each test. The stage is declared before the
// app and therefore outlives it.
struct GameApplicationTest : ::testing::Test {
    Stage stage{Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    std::unique_ptr<GameApplication> app = std::make_unique<GameApplication>();

    GameApplicationTest() { AgentCreater::resetForTests(); }
    ~GameApplicationTest() override {
        // The app goes before the static state is reset and while the stage still exists. A test
        // that already destroyed it leaves a null pointer, on which this does nothing.
        app.reset();
        AgentCreater::resetForTests();
    }
    // The one layer of the running scene, when it is a `T`.
    template <class T> T* runningLayer() const {
        // Null covers no scene, any number of children other than one, and a layer of another
        // type, so one check against null tests all three.
        Scene* scene = stage.director()->getRunningScene();
        if (!scene || scene->getChildrenCount() != 1) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
};

// A layer whose initialisation fails.
class Broken : public Layer {
public:
    ENG_CREATE_FUNC(Broken)
    bool init() override { return false; }
};

} // namespace

TEST_F(GameApplicationTest, LaunchWithoutAViewMakesOneAndStartsOnTheLoadingScreen) {
    app->initGLContextAttrs();
    const GLContextAttrs& attrs = Application::getGLContextAttrs();
    // Only the sum of the four colour channels is held to 32, not the split between them.
    EXPECT_EQ(attrs.redBits + attrs.greenBits + attrs.blueBits + attrs.alphaBits, 32);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);

    // Without this precondition the launch could simply keep an existing view, and the checks on
    // the created one would prove nothing.
    ASSERT_EQ(stage.director()->getOpenGLView(), nullptr);
    // Differs from the interval the launch should set, so the 1/60 check cannot pass on a value
    // left from before.
    stage.director()->setAnimationInterval(0.1);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    View* view = stage.director()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getViewName(), "My Game");
    EXPECT_EQ(view->getDesignResolutionSize(), Size(800.f, 480.f));
    EXPECT_EQ(view->getResolutionPolicy(), ResolutionPolicy::ExactFit);
    EXPECT_EQ(stage.director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_TRUE(AgentCreater::mIsLoaded);
    EXPECT_EQ(stage.log().count("success to load layout data"), 1u);

    stage.frame();
    EXPECT_NE(runningLayer<Preload>(), nullptr) << "the first scene, with no transition";
    EXPECT_EQ(stage.director()->getSceneStackSize(), 1u);
}

TEST_F(GameApplicationTest, LaunchWithAHostViewKeepsItButFixesTheSurface) {
    View* host = View::create("host window");
    // Size and policy both differ from what the launch sets, so the checks below can tell that it
    // changed them.
    host->setDesignResolutionSize(1280.f, 720.f, ResolutionPolicy::ShowAll);
    stage.director()->setOpenGLView(host);
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    EXPECT_EQ(stage.director()->getOpenGLView(), host);
    EXPECT_EQ(host->getViewName(), "host window");
    EXPECT_EQ(host->getDesignResolutionSize(), Size(800.f, 480.f));
    EXPECT_EQ(host->getResolutionPolicy(), ResolutionPolicy::ExactFit);
    // The layout size must follow the fixed 800 by 480 surface, not the 1280 by 720 the host came
    // with.
    EXPECT_FLOAT_EQ(AgentCreater::mSizeX, 800.f);
    EXPECT_FLOAT_EQ(AgentCreater::mSizeY, 480.f);
}

TEST_F(GameApplicationTest, BackgroundAndBackOverAPushedScene) {
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    stage.frame();
    AudioEngine& audio = AudioEngine::getInstance();
    audio.playBackgroundMusic("sound/bgm.mp3", true);
    unsigned effect = audio.playEffect("sound/grill.mp3", true);
    ASSERT_NE(effect, 0u);
    Scene* below = stage.director()->getRunningScene();
    Scene* pushed = Scene::create();
    SceneFactory::push(pushed, true);
    // Steps 0.6 s, past the 0.5 s fade; until the fade ends the pushed scene is not yet the
    // running one.
    stage.step(SceneFactory::SwitchTime + 0.1f);
    ASSERT_EQ(stage.director()->getRunningScene(), pushed);

    // Leaves an unsaved value in the store, so that a commit on entering the background can be
    // seen.
    UserDefault::getInstance()->setIntegerForKey("probe", 7);
    app->applicationDidEnterBackground();
    EXPECT_FALSE(stage.director()->isAnimating());
    EXPECT_TRUE(stage.audio().music().paused);
    EXPECT_TRUE(stage.audio().voice(effect)->paused);
    EXPECT_FALSE(UserDefault::getInstance()->isDirty()) << "committed at once, not at the next frame";
    EXPECT_TRUE(std::filesystem::exists(UserDefault::getInstance()->getFilePath()));
    unsigned frames = stage.director()->getTotalFrames();
    // A full second would hold about 60 frames at the launch's interval, so an unchanged count
    // means the loop really stopped.
    stage.step(1.f);
    EXPECT_EQ(stage.director()->getTotalFrames(), frames) << "no frames while in the background";

    app->applicationWillEnterForeground();
    EXPECT_TRUE(stage.director()->isAnimating());
    EXPECT_FALSE(stage.audio().music().paused);
    // Checked besides `paused`, because music that had been stopped would not be paused either.
    EXPECT_TRUE(stage.audio().music().playing);
    EXPECT_FALSE(stage.audio().voice(effect)->paused);
    stage.step(0.1f);
    EXPECT_EQ(stage.director()->getRunningScene(), pushed) << "the pushed scene is still shown";
    // Still two scenes: coming back must neither launch the first scene again nor drop the one
    // below.
    EXPECT_EQ(stage.director()->getSceneStackSize(), 2u);

    // One frame is enough to see the scene below, since pop has no fade to wait for.
    SceneFactory::pop();
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), below);
}

TEST_F(GameApplicationTest, DestroyingTheApplicationEndsAudioAndFreesSkeletons) {
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    AudioEngine::getInstance().playBackgroundMusic("sound/bgm.mp3", true);
    // Not to be used after the app is destroyed, because that frees the instance; the later count
    // asks getInstance() again.
    SkeletonDataCache* cache = SkeletonDataCache::getInstance();
    // One atlas is put in so that a count of 0 afterwards shows it was freed.
    cache->addAtlasData(skeleton::Atlas::createFromFile(SNACKBAR_FIXTURE_DIR "/skeleton/current.atlas"));
    ASSERT_EQ(cache->getAtlasCount(), 1u);
    ASSERT_TRUE(stage.audio().music().playing);

    app.reset();
    // The recording backend goes with the shut-down audio service.
    EXPECT_EQ(AudioEngine::getInstance().getBackend(), nullptr);
    EXPECT_EQ(SkeletonDataCache::getInstance()->getAtlasCount(), 0u) << "a new, empty cache";
    // The check above created a new instance, which is removed here so it does not reach later
    // tests.
    SkeletonDataCache::destroyInstance();
}

TEST_F(GameApplicationTest, ScreenChangesFadeForHalfASecond) {
    EXPECT_EQ(SceneFactory::SwitchTime, 0.5f);
    Scene* first = Scene::create();
    stage.run(first);

    Scene* next = SceneFactory::sceneWith<Preload>();
    SceneFactory::replaceWithFade(next);
    stage.frame();
    auto* fade = dynamic_cast<TransitionFade*>(stage.director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getDuration(), 0.5f);
    // Stops just short of the 0.5 s, and the next 0.1 s carries it past the end, so the two checks
    // bracket the fade's length.
    stage.step(0.45f);
    EXPECT_NE(stage.director()->getRunningScene(), next);
    stage.step(0.1f);
    EXPECT_EQ(stage.director()->getRunningScene(), next);
    // Replacing takes the old scene's place on the stack, where a push would have made it 2.
    EXPECT_EQ(stage.director()->getSceneStackSize(), 1u);

    // A push without a fade shows at the next frame; pop is never faded.
    Scene* over = Scene::create();
    SceneFactory::push(over, false);
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), over);
    SceneFactory::pop();
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), next);

    // A null scene must be ignored both with replace and with push: no fade starts and the running
    // scene stays.
    SceneFactory::replaceWithFade(nullptr);
    SceneFactory::push(nullptr, true);
    stage.frame();
    EXPECT_EQ(stage.director()->getRunningScene(), next);
}

TEST_F(GameApplicationTest, AFailingLayerLeavesTheSceneEmpty) {
    // A layer that fails to initialise costs only the layer: the caller still gets a scene it can
    // use, with no children. The Preload scene below is the contrast, with its one layer in place.
    Scene* scene = SceneFactory::sceneWith<Broken>();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    Scene* preload = SceneFactory::scenePreload();
    ASSERT_NE(preload, nullptr);
    ASSERT_EQ(preload->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<Preload*>(preload->getChildren().front()), nullptr);
}

TEST_F(GameApplicationTest, LaunchRegistersTheShippedFontsForEveryLabel) {
    // Either font missing skips the test instead of failing it, as both are generated by a script.
    if (!FileUtils::getInstance().isFileExist("fonts/SnackbarRound.ttf") ||
        !FileUtils::getInstance().isFileExist("fonts/SnackbarHei.ttf"))
        GTEST_SKIP() << "no generated fonts under " << SNACKBAR_ASSET_DIR << ": run scripts/assets";
    ASSERT_TRUE(app->applicationDidFinishLaunching());
    FontCache& fonts = FontCache::getInstance();
    // The labels' usual family names and no name at all draw with the rounded face ...
    for (const char* name : {"Arial", "", "Marker Felt"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fonts.getFont(name)->getFamilyName(), "Snackbar Round");
    }
    // ... and what it lacks comes from the shipped Chinese face, not from the system.
    const Font::Glyph& comma = fonts.getFont("Arial")->glyph(U'，');
    EXPECT_EQ(getFaceFamilyName(comma.face), "Snackbar Hei");
    EXPECT_NE(comma.index, 0u);
}
