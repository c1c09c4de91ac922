// The dining room's per-frame cost: seated guests counting their patience, filling their bars
// and playing their animations, with the waitress idle, as one whole frame of the headless stage
// and as the guests' patience step alone; heap allocations per frame are counted (they should
// be zero in steady state).
#include "config/AgentCreater.h"
#include "config/SkeletonDataCache.h"
#include "dining/Guest.h"
#include "dining/Table.h"
#include "dining/Waitress.h"
#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kTables = 4;

void frame(eng::Texture2D* sheet, const std::string& name) {
    eng::Size size{40.f, 60.f};
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::create(sheet, eng::Rect({0.f, 0.f}, size), false, {}, size), name);
}

// Four tables, each with a seated guest (two of them pairs) whose order shows, so every guest's
// patience step and bar run each frame.
struct Room {
    eng::testing::Stage stage;
    eng::Scene* scene = nullptr;
    std::vector<Guest*> guests;

    Room() {
        AgentCreater::resetForTests();
        GameData::reset();
        GameData::CurLevel = 1;
        // Patience that outlasts the run.
        eng::UserDefault::getInstance()->setFloatForKey(keys::GuestWaitT, 1e7f);
        eng::Texture2D* sheet = eng::Texture2D::create(256, 256, {}, "dining-bench-sheet");
        for (const char* name :
             {"table_01.png", "chair_01.png", "tablecloth_01.png", "cutlery.png", "plate.png", "menu.png",
              "dialog.png", "bar_bkg.png", "bar_content.png", "soda_icon.png"})
            frame(sheet, name);
        AgentCreater::mLayout.add_line("dialog = dialog.png");
        AgentCreater::mLayout.add_line("bar.bkg = bar_bkg.png");
        AgentCreater::mLayout.add_line("bar.content = bar_content.png");
        AgentCreater::mLayout.add_line("soda.icon = soda_icon.png");
        for (const std::string key : {"guest0", "guest3", "guest3.ex"}) {
            for (const char* anim : {"stand", "sit", "wave", "ready", "eat", "angry"}) {
                const std::string k = key + "." + anim;
                for (int i = 1; i <= 4; ++i)
                    frame(sheet, k + "_" + std::to_string(i) + ".png");
                AgentCreater::mLayout.add_line(k + " = " + k);
                AgentCreater::mLayout.add_line(k + ".plist = bench.plist");
                AgentCreater::mLayout.add_line(k + ".num = 4");
                AgentCreater::mLayout.add_line(k + ".delay = 0.15");
            }
        }
        scene = eng::Scene::create();
        stage.run(scene);
        for (int i = 0; i < kTables; ++i) {
            Table* table = Table::create(1);
            table->setPosition(150.f * static_cast<float>(i), 100.f);
            scene->addChild(table);
            Guest* guest = Guest::create(i % 2 == 0 ? 0 : 3);
            guest->setFoodList({"soda", "soda", "soda"});
            table->addChild(guest, 1, Guest::NodeName);
            table->setGuestSitType(guest->sit());
            guests.push_back(guest);
        }
        scene->addChild(Waitress::create());
        // Past the waving: every order shows and every clock runs.
        stage.step(6.f);
    }
    ~Room() {
        AgentCreater::resetForTests();
        eng::AnimationCache::getInstance().removeAll();
        SkeletonDataCache::destroyInstance();
    }
};

void BM_DiningRoomFrame(benchmark::State& state) {
    Room room;
    for (int i = 0; i < 120; ++i)
        room.stage.frame();
    size_t before = gAllocations.load();
    for (auto _ : state)
        room.stage.frame();
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                        static_cast<double>(state.iterations()));
}
BENCHMARK(BM_DiningRoomFrame);

void BM_GuestPatienceStep(benchmark::State& state) {
    Room room;
    size_t before = gAllocations.load();
    for (auto _ : state)
        for (Guest* guest : room.guests)
            guest->update(eng::testing::Stage::kFrame);
    state.counters["allocs/step"] = benchmark::Counter(static_cast<double>(gAllocations.load() - before) /
                                                       static_cast<double>(state.iterations()));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(room.guests.size()));
}
BENCHMARK(BM_GuestPatienceStep);

} // namespace

BENCHMARK_MAIN();
