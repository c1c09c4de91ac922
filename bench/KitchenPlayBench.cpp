// Cost of playing by touch on level 12: one hamburger built on a tray and loaded onto a dish
// (the taps, the flights and the frames until it has landed), and one frame while the waitress is
// out on a trip. Both count heap allocations; a walking frame should allocate nothing.
#include "config/AgentCreater.h"
#include "config/ResourceLoader.h"
#include "dining/Guest.h"
#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"
#include "engine/ui/Panel.h"
#include "flow/SceneFactory.h"
#include "game/GameScene.h"
#include "kitchen/Dish.h"
#include "kitchen/Tray.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace eng;
using TouchPhase = ui::Widget::TouchEventType;

namespace {

// Prepares level 12 and returns its game scene, which lives in the scene running on the given
// stage, so the pointer is good only while that stage is. The picture frames and stored settings
// are put in place before the scene is created.
GameScene* levelTwelve(testing::Stage& stage) {
    AgentCreater::resetForTests();
    AgentCreater::initialize();
    ResourceLoader::loadAll();
    Texture2D* texture = TextureCache::getInstance().getStandIn();
    for (const char* name : {"table_01.png", "tablecloth_01.png", "chair_01.png", "cutlery.png", "plate.png",
                             "menu.png", "tray1.png", "dish_01.png", "close.png"}) {
        if (SpriteFrameCache::getInstance().getSpriteFrameByName(name)) continue;
        Size size{60.f, 40.f};
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::create(texture, Rect({0.f, 0.f}, size), false, {}, size), name);
    }
    GameData::reset();
    GameData::EffectVol = 1.f;
    GameData::CurLevel = 12;
    stored::setLevelFirst(12, false);
    // Patience far longer than the run, so that guests go on waiting through the measured frames.
    UserDefault::getInstance()->setFloatForKey(keys::GuestWaitT, 100000.f);
    Scene* scene = SceneFactory::sceneGameScene();
    stage.run(scene);
    // Just past the four seconds after which a guest comes to the door.
    stage.step(4.2f);
    return dynamic_cast<GameScene*>(scene->getChildren().front());
}

// Looks at direct children only and returns the first of type T or of a type derived from it, or
// null when there is none.
template <class T> T* childOf(Node* parent) {
    for (Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child)) return found;
    return nullptr;
}

// Calls the scene's touch handlers directly, so finding the touched widget is not part of the
// cost. Each iteration also runs 0.4 s of game time, about 24 frames at 60 a second, and these
// make up part of the measured time.
void BM_HamburgerToDish(benchmark::State& state) {
    testing::Stage stage{testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    GameScene* game = levelTwelve(stage);
    Tray* tray = childOf<Tray>(game->getFoodPanel());
    Dish* dish = childOf<Dish>(game->getDishPanel());
    Node* bun = game->getFoodPanel()->getChildByName("hamburger.bread");
    long allocations = 0;
    for (auto _ : state) {
        const long before = gAllocations.load(std::memory_order_relaxed);
        // Comes first because the "bacon" child is looked up afresh in each iteration, while the
        // bun found before the loop is used throughout.
        game->newBacon(1);
        game->foodTouchFunc(bun, TouchPhase::BEGAN);
        game->trayTouchFunc(tray, TouchPhase::BEGAN);
        game->foodTouchFunc(game->getFoodPanel()->getChildByName("bacon"), TouchPhase::BEGAN);
        game->trayTouchFunc(tray, TouchPhase::BEGAN);
        // Gives the pieces time to reach the tray before the dish is touched.
        stage.step(0.25f);
        game->dishTouchFunc(dish, TouchPhase::BEGAN);
        stage.step(0.15f);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        state.PauseTiming();
        // Empties the dish for the next iteration. The allocation count has already been taken, so
        // clearing affects neither the time nor the count.
        dish->clear();
        state.ResumeTiming();
    }
    state.counters["allocs_per_hamburger"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HamburgerToDish)->Unit(benchmark::kMicrosecond);

void BM_FrameWhileTheWaitressWalks(benchmark::State& state) {
    testing::Stage stage{testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    GameScene* game = levelTwelve(stage);
    Table* table = game->getTables().front();
    Dish* dish = childOf<Dish>(game->getDishPanel());
    // Touching the table and then waiting 8 s gives the door guest time to be seated, so that the
    // order can be read below.
    game->tableTouchFunc(table, TouchPhase::BEGAN);
    stage.step(8.f);
    // A dessert the guest did not order, so every trip finds it still waiting.
    auto* guest = dynamic_cast<Guest*>(table->getChildByName(Guest::NodeName));
    // Stays false when no guest is found at the table, and dessert1 is then used. If the order is
    // soda and dessert1, the flag turns true and dessert2 is carried instead.
    bool wantsFirst = false;
    if (guest)
        for (const std::string& code : guest->getFoodList())
            wantsFirst = wantsFirst || code == "dessert1";
    Node* dessert = game->getDrinkLayout()->getChildByName(wantsFirst ? "dessert2" : "dessert1");
    Waitress* waitress = game->getWaitress();
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // Checked before every frame, so a new trip starts as soon as the last one has ended and
        // the measured frames are ones with the waitress at work.
        if (waitress->getWorkState() == Waitress::Idle) {
            // A new trip, set up outside the measured frames.
            state.PauseTiming();
            // Takes off the dessert left from the last trip, so that each trip carries just one.
            dish->clear();
            game->foodTouchFunc(dessert, TouchPhase::BEGAN);
            game->dishTouchFunc(dish, TouchPhase::BEGAN);
            // Lets the dessert land on the dish before the table is touched.
            stage.step(0.2f);
            game->tableTouchFunc(table, TouchPhase::BEGAN);
            // The first frame after the tap runs untimed and before the counter is read, which
            // keeps the start of the trip out of both figures.
            stage.frame();
            state.ResumeTiming();
        }
        const long before = gAllocations.load(std::memory_order_relaxed);
        stage.frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_FrameWhileTheWaitressWalks)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
