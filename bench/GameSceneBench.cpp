// Frame cost of the game scene at its busiest: level 40 with four tables all taken, guests
// waiting with their patience bars, a guest at the door, every machine working and dishes loaded.
// One frame is the scheduler (actions, updates, timers) and the draw-list build; also counted:
// heap allocations per frame. The shipped art is used when it has been generated; frames the
// floor needs are made in memory otherwise, so the scene is the same either way.
#include "config/AgentCreater.h"
#include "config/ResourceLoader.h"
#include "dining/Guest.h"
#include "dining/Table.h"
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
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

void ensureFrames(std::initializer_list<const char*> names) {
    Texture2D* texture = TextureCache::getInstance().getStandIn();
    for (const char* name : names) {
        if (SpriteFrameCache::getInstance().getSpriteFrameByName(name)) continue;
        Size size{60.f, 40.f};
        SpriteFrameCache::getInstance().addSpriteFrame(
            SpriteFrame::create(texture, Rect({0.f, 0.f}, size), false, {}, size), name);
    }
}

GameScene* busiestLevel(testing::Stage& stage) {
    AgentCreater::resetForTests();
    AgentCreater::initialize();
    ResourceLoader::loadAll();
    ensureFrames({"table_01.png", "tablecloth_01.png", "chair_01.png", "cutlery.png", "plate.png", "menu.png",
                  "tray1.png", "dish_01.png", "dish_02.png", "dish_03.png", "dish_04.png", "close.png"});
    GameData::reset();
    GameData::EffectVol = 1.f;
    GameData::CurLevel = 40;
    stored::setTableNum(4);
    stored::setDishNum(4);
    // Nobody gives up while the frames are measured.
    UserDefault::getInstance()->setFloatForKey(keys::GuestWaitT, 100000.f);

    Scene* scene = SceneFactory::sceneGameScene();
    stage.run(scene);
    GameScene* game = dynamic_cast<GameScene*>(scene->getChildren().front());
    // The door guest comes after 4 s; the machines start their first batches then too.
    stage.step(4.2f);
    int type = 0;
    for (Table* table : game->getTables()) {
        Guest* guest = Guest::create(type++ % 7);
        guest->setFoodList({"hamburger12467", "coffee", "icecream"});
        table->addChild(guest, 1, Guest::NodeName);
        guest->setPosition(70.f, -15.f);
        table->setTableState(Table::Seated);
        table->setGuestSitType(guest->sit());
        table->showMenu();
    }
    for (Node* child : game->getDishPanel()->getChildren())
        if (auto* dish = dynamic_cast<Dish*>(child))
            for (const char* code : {"soda", "chips", "dessert1"})
                dish->addFoodDrink(Sprite::create(), code);
    // Past the waving: every order shows with its bar running.
    stage.step(4.5f);
    return game;
}

void BM_GameSceneBusiestFrame(benchmark::State& state) {
    testing::Stage stage{testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    GameScene* game = busiestLevel(stage);
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        long before = gAllocations.load(std::memory_order_relaxed);
        stage.frame();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["quads"] = static_cast<double>(stage.drawList().size());
    state.counters["door_guest"] = game->getDoorGuest() ? 1.0 : 0.0;
    AgentCreater::resetForTests();
}
// 6 s of play at 60 frames a second: the machines' first batches are still working.
BENCHMARK(BM_GameSceneBusiestFrame)->Iterations(360)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
