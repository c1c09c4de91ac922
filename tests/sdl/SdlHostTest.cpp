// The desktop host and window view: mouse to design units after a resize, minimise and restore
// reaching the application's hooks (with the store on disk in between), closing as an orderly
// end, and an offscreen screenshot taken at a given game time.
#include "engine/backend/sdl/SdlHost.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlView.h"

#include "engine/action/Actions.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Application.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserDefault.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>
#include <vector>

using namespace eng;
namespace fs = std::filesystem;

namespace {

// An application whose scene the test builds; it counts the hooks the host calls.
class ProbeApp : public Application {
public:
    // Fills the scene before the director runs it. Left empty, the app runs a bare scene.
    std::function<void(Scene*)> build;
    // Both hooks run last in their callbacks, after the counter has changed and the animation has
    // been stopped or started.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // Recorded at launch, because the view has to be in place by the time the application starts
    // building its scene.
    bool hadViewAtLaunch = false;
    int backgrounds = 0;
    int foregrounds = 0;

    bool applicationDidFinishLaunching() override {
        hadViewAtLaunch = Director::getInstance()->getOpenGLView() != nullptr;
        Scene* scene = Scene::create();
        if (build) build(scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        Director::getInstance()->stopAnimation();
        if (onBackground) onBackground();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
        if (onForeground) onForeground();
    }
};

// Counts its exit so a test can see the scene was ended, not dropped.
class ExitProbe : public Node {
public:
    // The flag belongs to the test and is kept by pointer, so it must outlive the node. onExit
    // writes through it without a null test, so pass a real address.
    static ExitProbe* create(bool* exited) {
        auto* node = createWith<ExitProbe>();
        node->mExited = exited;
        return node;
    }
    void onExit() override {
        *mExited = true;
        Node::onExit();
    }

private:
    bool* mExited = nullptr;
};

// SDL_PushEvent copies the event into its queue, so the local may go out of scope. The braces zero
// the other fields, among them the window id, so the event names no particular window.
void pushWindowEvent(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    SDL_PushEvent(&event);
}

// Coordinates are window pixels with y growing downwards, as SDL reports them, not design units.
void pushButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void pushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

// A nonzero `repeat` marks the event as the automatic repeat of a key that is being held down.
void pushKey(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// A file that cannot be opened gives an empty string rather than an error, so callers notice it
// when their check of the contents fails.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Gives each test a data folder and an empty store of its own, and takes down the director and the
// other singletons afterwards, so nothing carries over from one test to the next.
class SdlHostTest : public ::testing::Test {
protected:
    // Runs once after the last test of the suite.
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        // Windows on the dummy driver: a plain framebuffer, where the offscreen driver would load
        // the system's EGL (whose allocations the leak checker reports at exit). Set per test:
        // the host's SDL_Quit clears hints.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // The software renderer draws without a graphics card, so the pixel checks do not depend
        // on the machine.
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
        // The process id keeps test programs running side by side out of each other's folder.
        mDataDir = fs::temp_directory_path() / ("snackbar-host-" + std::to_string(::getpid()));
        fs::create_directories(mDataDir);
        // A store left over from an earlier test is dropped before the directory changes, so its
        // values are not carried into this test.
        UserDefault::destroyInstance();
        UserDefault::setDataDirectory(mDataDir.string());
    }
    void TearDown() override {
        // The director goes first, while the pool and the store still exist for whatever the
        // scenes do as they end. The pool is then emptied of the objects the test left in it.
        Director::destroyInstance();
        AutoreleasePool::instance().clear();
        UserDefault::destroyInstance();
        UserDefault::setDataDirectory("");
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::error_code ignored;
        fs::remove_all(mDataDir, ignored);
    }

    // Options for tests that run until they push a quit event. Sound is off, so no audio device is
    // needed.
    SdlHost::Options windowed() const {
        SdlHost::Options options;
        options.sound = false;
        options.frames = 600; // a failing test ends after ten seconds, not never
        return options;
    }

    fs::path mDataDir;
};

TEST_F(SdlHostTest, ExactFitWindowMapsMouseByEachAxisAfterAResize) {
    RefPtr<SdlView> view(SdlView::createWindow({}));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->getFrameSize(), Size(800, 480));
    // This changes SDL's window alone; the view learns the new size through syncFrameSize, which
    // is called by hand because no host is running here to handle the resize event.
    SDL_SetWindowSize(view->getWindow(), 1600, 480);
    view->syncFrameSize();
    EXPECT_EQ(view->getFrameSize(), Size(1600, 480));
    // The 800 x 480 design now fills 1600 x 480, a scale of 2 across and 1 down. Window x 800
    // becomes 800 / 2 = 400, and y 240 becomes 480 - 240 = 240.
    Vec2 centre = view->frameToDesign({800.f, 240.f});
    EXPECT_FLOAT_EQ(centre.x, 400.f);
    EXPECT_FLOAT_EQ(centre.y, 240.f);
    // The top right of the window is the top right of the design. Window y 0 gives design y 480,
    // which shows that the axis is turned over.
    Vec2 corner = view->frameToDesign({1600.f, 0.f});
    EXPECT_FLOAT_EQ(corner.x, 800.f);
    EXPECT_FLOAT_EQ(corner.y, 480.f);

    // Drawing stretches the same way: a layer over the left half of the design covers 800 pixels.
    DrawList list;
    // Corners are in design units with y up, in the order bottom left, bottom right, top left, top
    // right.
    DrawQuad quad;
    quad.corners[0] = {0, 0};
    quad.corners[1] = {400, 0};
    quad.corners[2] = {0, 480};
    quad.corners[3] = {400, 480};
    quad.color = {0, 255, 0, 255};
    list.add(quad);
    view->getBackend()->render(list);
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    ASSERT_TRUE(view->readPixels(rgba, width, height));
    ASSERT_EQ(width, 1600);
    // Reads the second of the four bytes of a pixel, its green value, in row 240.
    auto green = [&](int x) {
        return rgba[(static_cast<size_t>(240) * 1600 + static_cast<size_t>(x)) * 4 + 1];
    };
    // The layer's right edge at design x 400 falls on pixel 400 * 2 = 800. The probes stand five
    // pixels to either side of it.
    EXPECT_EQ(green(795), 255);
    EXPECT_EQ(green(805), 0);
}

TEST_F(SdlHostTest, MouseWindowAndCloseEventsReachTheGame) {
    ProbeApp app;
    // A letter for the kind of touch and its place in design units, in order of arrival, so one
    // list checks both the sequence and the mapping.
    std::vector<std::pair<char, Vec2>> touches;
    bool exited = false;
    app.build = [&](Scene* scene) {
        ExitProbe* probe = ExitProbe::create(&exited);
        scene->addChild(probe);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [&](Touch* touch, Event*) {
            touches.push_back({'b', touch->getLocation()});
            return true;
        };
        listener->onTouchMoved = [&](Touch* touch, Event*) {
            touches.push_back({'m', touch->getLocation()});
        };
        listener->onTouchEnded = [&](Touch* touch, Event*) {
            touches.push_back({'e', touch->getLocation()});
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, -1);
        UserDefault::getInstance()->setIntegerForKey("launched", 1);
        // A few frames in, the events arrive in one batch.
        scene->scheduleOnce(
            [](float) {
                // Window points are halved in x and turned over in y: (800, 240) becomes (400,
                // 240), (1200, 120) becomes (600, 360) and (1600, 480) becomes (800, 0).
                pushButton(SDL_MOUSEBUTTONDOWN, 800, 240);
                pushMotion(1200, 120);
                pushButton(SDL_MOUSEBUTTONUP, 1600, 480);
                // Both window events wait in the queue together, so the host has to act on each in
                // turn; looking only at the final window state would miss the trip to the
                // background.
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
                pushQuit();
            },
            0.05f, "events");
    };
    std::string storedWhileAway;
    // The hook sets the value and does not flush it, so finding it on disk later shows that the
    // store was written out after this hook had run.
    app.onBackground = [] { UserDefault::getInstance()->setIntegerForKey("away", 7); };
    // Reads the file itself rather than asking UserDefault, which could answer from memory even if
    // nothing had been written.
    app.onForeground = [&] { storedWhileAway = readFile(mDataDir / "settings.json"); };

    SdlHost host(windowed());
    // The window doubles its width before the game starts; SDL reports it as an event.
    app.build = [&, build = app.build](Scene* scene) {
        // `build` is a copy of the earlier function, taken while this lambda was being made. Going
        // through app.build here instead would call this same lambda again without end. The resize
        // needs the host, which is why the wrapping happens after the host exists.
        SDL_SetWindowSize(host.getView()->getWindow(), 1600, 480);
        build(scene);
    };
    EXPECT_EQ(host.run(app), 0);

    EXPECT_TRUE(app.hadViewAtLaunch);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].first, 'b');
    EXPECT_FLOAT_EQ(touches[0].second.x, 400.f);
    EXPECT_FLOAT_EQ(touches[0].second.y, 240.f);
    EXPECT_EQ(touches[1].first, 'm');
    EXPECT_FLOAT_EQ(touches[1].second.x, 600.f);
    EXPECT_FLOAT_EQ(touches[1].second.y, 360.f);
    EXPECT_EQ(touches[2].first, 'e');
    EXPECT_FLOAT_EQ(touches[2].second.x, 800.f);
    EXPECT_FLOAT_EQ(touches[2].second.y, 0.f);
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_EQ(app.foregrounds, 1);
    // The store was committed on going away, before the game came back.
    EXPECT_NE(storedWhileAway.find("\"away\": 7"), std::string::npos) << storedWhileAway;
    EXPECT_TRUE(exited);
    // The run is capped at 600 frames, so ending in fewer than 60 shows that the quit event
    // stopped it and not the cap.
    EXPECT_LT(host.framesRun(), 60);
    // getInstanceIfAlive is asked instead of getInstance, so the check looks for a director left
    // behind by the run without calling for one.
    EXPECT_EQ(Director::getInstanceIfAlive(), nullptr);
}

TEST_F(SdlHostTest, EscIsTheBackKeyOncePerPressAndF11TogglesFullscreen) {
    ProbeApp app;
    int backKeys = 0;
    std::vector<bool> fullscreen;
    SdlHost host(windowed());
    app.build = [&](Scene* scene) {
        Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            kBackKeyEvent, [&](EventCustom*) { ++backKeys; });
        scene->scheduleOnce(
            [](float) {
                // Four key events in one batch: a fresh press of Esc, its repeat, a key with no
                // meaning to the host, and F11. Just the first may count as a back key.
                pushKey(SDLK_ESCAPE);
                pushKey(SDLK_ESCAPE, 1);
                pushKey(SDLK_a);
                pushKey(SDLK_F11);
            },
            0.05f, "keys");
        scene->scheduleOnce(
            [&](float) {
                // The state is noted before the next key is pushed, so this entry shows the effect
                // of the first F11. The step at 0.35 seconds notes the effect of the second,
                // giving true and then false.
                fullscreen.push_back(host.getView()->isFullscreen());
                pushKey(SDLK_F11);
            },
            0.2f, "first");
        scene->scheduleOnce(
            [&](float) {
                fullscreen.push_back(host.getView()->isFullscreen());
                pushQuit();
            },
            0.35f, "second");
    };
    EXPECT_EQ(host.run(app), 0);
    EXPECT_EQ(backKeys, 1) << "a held key's repeats are not presses";
    EXPECT_EQ(fullscreen, (std::vector<bool>{true, false}));
}

TEST_F(SdlHostTest, ClosingWhileMinimisedStillEndsTheScenes) {
    ProbeApp app;
    bool exited = false;
    app.build = [&](Scene* scene) {
        scene->addChild(ExitProbe::create(&exited));
        scene->scheduleOnce(
            [](float) {
                // The quit follows the minimise with no restore between them, so the scenes have
                // to be ended while the animation is stopped.
                pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
                pushQuit();
            },
            0.f, "events");
    };
    SdlHost host(windowed());
    EXPECT_EQ(host.run(app), 0);
    EXPECT_EQ(app.backgrounds, 1);
    // Closing must not pass through the foreground hook first, although onExit still has to reach
    // the nodes.
    EXPECT_EQ(app.foregrounds, 0);
    EXPECT_TRUE(exited);
}

TEST_F(SdlHostTest, ScreenshotIsTheFrameAtTheGivenGameTime) {
    fs::path png = mDataDir / "shot.png";
    ProbeApp app;
    app.build = [](Scene* scene) {
        scene->addChild(LayerColor::create({0, 0, 255, 255}));
        // 20 x 20 pixels of four bytes, all 255, make an opaque white square.
        std::vector<uint8_t> white(20 * 20 * 4, 255);
        Sprite* sprite = Sprite::createWithTexture(Texture2D::create(20, 20, std::move(white), "white"));
        sprite->setPosition(100, 240);
        // 600 units a second: 300 units along at half a second.
        sprite->runAction(MoveBy::create(1.f, {600.f, 0.f}));
        scene->addChild(sprite);
    };
    SdlHost::Options options;
    options.screenshotPath = png.string();
    options.screenshotAt = 0.5;
    SdlHost host(options);
    ASSERT_EQ(host.run(app), 0);
    // Half a second of game time in 30 frames is a step of 1/60 second, so the picture depends on
    // the frame count and not on how fast the machine runs.
    EXPECT_EQ(host.framesRun(), 30);

    std::string bytes = readFile(png);
    RefPtr<Texture2D> shot(TextureCache::decode(bytes, "shot", true));
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->getPixelsWide(), 800);
    ASSERT_EQ(shot->getPixelsHigh(), 480);
    // Takes a point with y up, while the decoded picture has its top row first, hence the row 480
    // - 1 - y.
    auto pixel = [&](int x, int y) {
        const uint8_t* p =
            &shot->getPixels()[(static_cast<size_t>(480 - 1 - y) * 800 + static_cast<size_t>(x)) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    // The sprite has moved from x 100 to 100 + 300 = 400 and covers 390 to 410. Its old place and
    // x 415 therefore show the blue layer, which would catch a frame taken clearly too early or
    // too late.
    EXPECT_EQ(pixel(400, 240), (std::vector<int>{255, 255, 255}));
    EXPECT_EQ(pixel(100, 240), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(pixel(415, 240), (std::vector<int>{0, 0, 255}));
}

// The folder in the path is never created, so the file cannot be opened, and the run has to report
// that through its exit code.
TEST_F(SdlHostTest, ScreenshotToAnUnwritablePathFails) {
    ProbeApp app;
    SdlHost::Options options;
    options.screenshotPath = (mDataDir / "no-such-folder" / "shot.png").string();
    SdlHost host(options);
    EXPECT_EQ(host.run(app), 1);
}

} // namespace

TEST_F(SdlHostTest, NoDisplayMeansNoWindowedRun) {
    // What a machine without a display looks like to SDL: nothing to connect to, no driver asked for.
    SDL_Quit();
    // SetUp named the dummy driver through a hint, which would count as a driver being asked for,
    // so hints have to go as well as the environment variables.
    SDL_ResetHints();
    // getenv gives null for a variable that is not set, and a std::string must not be built from
    // null. The values are copied because the pointers need not stay valid once the environment
    // changes.
    std::string savedDriver = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    std::string savedDisplay = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    std::string savedWayland = std::getenv("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "";
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    EXPECT_FALSE(SdlView::canShowWindows());
    ProbeApp app;
    bool launched = false;
    // Must stay false: the host has to give up before the application is launched.
    app.build = [&](Scene*) { launched = true; };
    SdlHost host;
    // The exit code says that the run failed, and hadNoDisplay tells this cause apart from other
    // failures.
    EXPECT_NE(host.run(app), 0);
    EXPECT_TRUE(host.hadNoDisplay());
    EXPECT_FALSE(launched);
    // A driver asked for by name is taken at its word.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_TRUE(SdlView::canShowWindows());
    // A variable saved as empty is removed rather than set, so one that was absent before the test
    // is absent again afterwards. Later tests in the process see the same environment.
    auto restore = [](const char* name, const std::string& value) {
        if (value.empty()) {
            unsetenv(name);
        } else {
            setenv(name, value.c_str(), 1);
        }
    };
    restore("SDL_VIDEODRIVER", savedDriver);
    restore("DISPLAY", savedDisplay);
    restore("WAYLAND_DISPLAY", savedWayland);
}
