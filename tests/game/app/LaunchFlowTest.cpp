// The whole game from launch on a fresh store, through the desktop host as the program runs it:
// loading, the title with the first-run story, the level selection, level 1 (ended through its
// events), the victory screen, the shop over it and back, the next level; then launches again on
// the same day (the title) and on the next day (the award, day 2).
#include "app/GameApplication.h"
#include "config/AgentCreater.h"
#include "dining/PayRecord.h"
#include "engine/assets/TextureCache.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIHelper.h"
#include "flow/Host.h"
#include "flow/SceneFactory.h"
#include "game/GameScene.h"
#include "host/DesktopHost.h"
#include "screens/Award.h"
#include "screens/GameStart.h"
#include "screens/Preload.h"
#include "screens/SelectLevel.h"
#include "screens/Shop.h"
#include "screens/Victory.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

using eng::testing::Stage;

namespace {

// One run of the program: its own stage on `date`, the store a previous run left, the desktop
// host, and the application launched.
struct Launch {
    Stage stage;
    DesktopHost host;
    ScopedHost scopedHost{&host};
    std::unique_ptr<GameApplication> app;

    Launch(eng::LocalDate date, const std::string& store) : stage(options(date)) {
        if (!store.empty()) {
            eng::UserDefault::destroyInstance();
            std::ofstream(std::filesystem::path(stage.dataDir()) / "settings.json", std::ios::binary)
                << store;
        }
        AgentCreater::resetForTests();
        GameData::reset();
        app = std::make_unique<GameApplication>();
        EXPECT_TRUE(app->applicationDidFinishLaunching());
        stage.frame();
    }
    ~Launch() {
        app.reset();
        AgentCreater::resetForTests();
        GameData::reset();
    }
    static Stage::Options options(eng::LocalDate date) {
        Stage::Options options;
        options.assetRoot = SNACKBAR_ASSET_DIR;
        options.date = date;
        return options;
    }

    // The running scene is a screen of its own, not a fade between two.
    bool settled() const {
        eng::Scene* scene = stage.director()->getRunningScene();
        return scene && !dynamic_cast<eng::TransitionScene*>(scene) && scene->getChildrenCount() > 0;
    }
    template <class T> T* running() const {
        eng::Scene* scene = stage.director()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            eng::TextureCache::getInstance().waitUntilIdle();
            stage.frame();
        }
        return done();
    }
    template <class T> T* stepUntilRunning(int frames = 600) {
        stepUntil([this] { return running<T>() != nullptr; }, frames);
        return running<T>();
    }
    // What the run leaves on disk, as going to the background commits it.
    std::string store() {
        app->applicationDidEnterBackground();
        std::ifstream in(eng::UserDefault::getInstance()->getFilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

eng::ui::Button* titleButton(GameStart* title, const char* name) {
    return dynamic_cast<eng::ui::Button*>(title->getRoot()->getChildByName(name));
}

} // namespace

TEST(LaunchFlow, FromAFreshStoreThroughALevelAndBackOnTheNextDays) {
    std::string store;
    {
        Launch run({2026, 1, 31}, "");
        ASSERT_NE(run.running<Preload>(), nullptr) << "the loading screen comes first";
        GameStart* title = run.stepUntilRunning<GameStart>();
        ASSERT_NE(title, nullptr) << "the very first game goes to the title, not the award";
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("keepDay", 0), 1);
        ASSERT_NE(title->getStoryBoard(), nullptr) << "the first-run story";
        EXPECT_FALSE(stored::firstGame());
        eng::ui::Button* play = titleButton(title, "playBtn");
        ASSERT_NE(play, nullptr);
        EXPECT_FALSE(play->isTouchEnabled());
        const int storyTicks = static_cast<int>(title->getStory().size()) + 60;
        ASSERT_TRUE(run.stepUntil([&] { return play->isTouchEnabled(); }, storyTicks * 6 + 600));

        ASSERT_TRUE(run.stage.tap(play));
        SelectLevel* selection = run.stepUntilRunning<SelectLevel>(60);
        ASSERT_NE(selection, nullptr) << "the host answered 101";
        ASSERT_TRUE(run.stage.tap(selection->getLevelButton(1)));
        GameScene* level = run.stepUntilRunning<GameScene>(180);
        ASSERT_NE(level, nullptr) << "level 1 after the opening cut scene";
        EXPECT_EQ(GameData::CurLevel, 1);

        // The guests pay well above the target, then the store closes.
        PayRecord pay{1000.f, 100.f, 300.f, 300.f};
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("getPayFor", &pay);
        eng::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("closeStore");
        Victory* won = run.stepUntilRunning<Victory>(120);
        ASSERT_NE(won, nullptr);
        EXPECT_EQ(stored::limitLevel(), 2);
        EXPECT_GT(stored::property(), 0.f);

        // The shop over the victory screen, and back to it with its result intact.
        auto* shop = eng::ui::seekByName<eng::ui::Button>(won->getRoot(), "Button_shop");
        auto* next = eng::ui::seekByName<eng::ui::Button>(won->getRoot(), "Button_next");
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(run.stepUntil([&] { return shop->isTouchEnabled() && next->isTouchEnabled(); }, 900));
        ASSERT_TRUE(run.stage.tap(shop));
        Shop* shopScreen = run.stepUntilRunning<Shop>(60);
        ASSERT_NE(shopScreen, nullptr) << "the host answered 802";
        EXPECT_EQ(run.stage.director()->getSceneStackSize(), 2u) << "pushed";
        run.stage.step(1.f);
        ASSERT_TRUE(run.stage.tap(eng::ui::seekByName<eng::ui::Button>(shopScreen, "Button_back")));
        ASSERT_EQ(run.stepUntilRunning<Victory>(60), won) << "popped back to the same victory screen";
        EXPECT_EQ(won->getResult().turnover, 1000);

        ASSERT_TRUE(run.stage.tap(next));
        GameScene* second = run.stepUntilRunning<GameScene>(120);
        ASSERT_NE(second, nullptr) << "the next level";
        EXPECT_EQ(GameData::CurLevel, 2);
        store = run.store();
    }
    {
        Launch run({2026, 1, 31}, store);
        ASSERT_NE(run.stepUntilRunning<GameStart>(), nullptr) << "a second launch the same day";
        EXPECT_EQ(run.running<GameStart>()->getStoryBoard(), nullptr) << "the story is told once";
        EXPECT_EQ(stored::keepDay(), 1);
        store = run.store();
    }
    {
        // The next day is in the next month: still a day in a row.
        Launch run({2026, 2, 1}, store);
        const float money = stored::property();
        Award* award = run.stepUntilRunning<Award>();
        ASSERT_NE(award, nullptr) << "the first start of the next day";
        EXPECT_EQ(award->getDay(), 2);
        EXPECT_EQ(award->getReward(), 60);
        ASSERT_TRUE(run.stepUntil([&] { return award->getOkButton()->isTouchEnabled(); }, 300));
        ASSERT_TRUE(run.stage.tap(award->getOkButton()));
        EXPECT_FLOAT_EQ(stored::property(), money + 60.f);
        ASSERT_NE(run.stepUntilRunning<GameStart>(60), nullptr);
    }
}
