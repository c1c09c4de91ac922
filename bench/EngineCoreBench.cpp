// Frame cost of the engine core: scheduler + actions + draw-list build for many moving sprites
// (whole, and each half on its own), heap allocations in a steady-state frame, touch dispatch and
// custom-event dispatch.
#include "engine/action/Actions.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Sprite.h"

#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {
// Builds the load shared by the three sprite benchmarks. Any earlier director is destroyed first,
// so the scheduler and draw list hold nothing from the benchmark before. Callers get the new
// director through getInstance() and must destroy it when done.
Scene* makeSpriteScene(int count) {
    Director::destroyInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    Texture2D* texture = TextureCache::getInstance().getStandIn();
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        // Lays the sprites out in rows of 800, one unit apart: sprite 1000 lands at x 200, y 1.
        // Even 100000 sprites fill only 125 rows, so the wrap at 480 is not reached.
        sprite->setPosition(static_cast<float>(i % 800), static_cast<float>((i / 800) % 480));
        // Ten units right and ten back make a one-second cycle with no net drift. Repeating
        // forever keeps every action alive however many iterations the library chooses to run.
        sprite->runAction(RepeatForever::create(
            Sequence::create(MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {-10, 0}))));
        scene->addChild(sprite);
    }
    director->runWithScene(scene);
    // Two frames: the scene change, then every action's first step.
    director->mainLoop(1.f / 60);
    director->mainLoop(1.f / 60);
    return scene;
}

// Times whole main-loop passes at a fixed step, so the work does not depend on the machine's
// speed.
void BM_SpriteFrame(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    makeSpriteScene(count);
    Director* director = Director::getInstance();
    long allocations = 0;
    long frames = 0;
    for (auto _ : state) {
        // The counter is read just before and just after the frame, so allocations by the
        // benchmark loop itself stay out. Relaxed order is enough, as only the number matters.
        long before = gAllocations.load(std::memory_order_relaxed);
        director->mainLoop(1.f / 60);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    benchmark::DoNotOptimize(director->getDrawList().size());
    // The rate multiplies the sprite count by the iterations and divides by the time; inverting it
    // gives seconds per sprite. With 1000 sprites and a 50 microsecond frame that is 50
    // nanoseconds, printed with an "n" suffix.
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    // Read before the director is destroyed, since the draw list belongs to it.
    state.counters["quads"] = static_cast<double>(director->getDrawList().size());
    Director::destroyInstance();
}
BENCHMARK(BM_SpriteFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The two halves of the frame above on their own: stepping the actions, and building the draw list.
void BM_SpriteActions(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    makeSpriteScene(count);
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    // Calling the scheduler directly steps the actions without going through the main loop, so no
    // draw list is built here.
    for (auto _ : state)
        scheduler->update(1.f / 60);
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::destroyInstance();
}
BENCHMARK(BM_SpriteActions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_SpriteDrawList(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    makeSpriteScene(count);
    Director* director = Director::getInstance();
    Scheduler* scheduler = director->getScheduler();
    // Pausing and resuming the timer has a small cost of its own in each iteration, which weighs
    // less the more sprites there are.
    for (auto _ : state) {
        // Moved nodes, as in a real frame, but the moving is not timed.
        state.PauseTiming();
        scheduler->update(1.f / 60);
        state.ResumeTiming();
        director->drawScene();
    }
    state.counters["ns_per_sprite"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Director::destroyInstance();
}
BENCHMARK(BM_SpriteDrawList)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Measures one tap, began and ended, against many listeners that each do their own hit test.
void BM_TouchDispatch(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Director::destroyInstance();
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    int hits = 0;
    for (int i = 0; i < count; ++i) {
        Node* node = Node::create();
        node->setContentSize({20, 20});
        // The strides of 23 and 17 wrap at different widths, which scatters the nodes: node 34 is
        // at x 782 - 780 = 2, y 578 - 460 = 118.
        node->setPosition(static_cast<float>((i * 23) % 780), static_cast<float>((i * 17) % 460));
        scene->addChild(node);
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The listener keeps a reference to the local hit count, so it must not be called after
        // this function returns.
        listener->onTouchBegan = [node, &hits](Touch* touch, Event*) {
            // In the node's own space the test is against a rectangle from the origin, wherever
            // the node stands.
            Vec2 p = node->convertToNodeSpace(touch->getLocation());
            bool inside = Rect({}, node->getContentSize()).containsPoint(p);
            hits += inside;
            return inside;
        };
        dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    }
    director->runWithScene(scene);
    // One frame makes the scene the running one before any touch is sent.
    director->mainLoop(1.f / 60);
    long allocations = 0;
    long taps = 0;
    for (auto _ : state) {
        long before = gAllocations.load(std::memory_order_relaxed);
        dispatcher->touchBegan(0, {401, 233});
        // Ending the same touch id lets the next iteration begin it anew.
        dispatcher->touchEnded(0, {401, 233});
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++taps;
    }
    state.counters["allocs_per_tap"] = static_cast<double>(allocations) / static_cast<double>(taps);
    benchmark::DoNotOptimize(hits);
    Director::destroyInstance();
}
BENCHMARK(BM_TouchDispatch)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_CustomEvent(benchmark::State& state) {
    int count = static_cast<int>(state.range(0));
    Director::destroyInstance();
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    long sum = 0;
    for (int i = 0; i < count; ++i)
        dispatcher->addCustomEventListener(
            "getPayFor", [&sum](EventCustom* e) { sum += *static_cast<int*>(e->getUserData()); });
    // Built once, so making the string is not part of the timed dispatch.
    const std::string name = "getPayFor";
    // Listeners cast the user data back to int*, so the payload must stay an int. Each of the 100
    // listeners adds 1, so a dispatch raises the sum by 100.
    int payload = 1;
    long allocations = 0;
    long dispatches = 0;
    for (auto _ : state) {
        long before = gAllocations.load(std::memory_order_relaxed);
        dispatcher->dispatchCustomEvent(name, &payload);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++dispatches;
    }
    state.counters["allocs_per_dispatch"] =
        static_cast<double>(allocations) / static_cast<double>(dispatches);
    benchmark::DoNotOptimize(sum);
    Director::destroyInstance();
}
BENCHMARK(BM_CustomEvent)->Arg(100)->Unit(benchmark::kNanosecond);
} // namespace

BENCHMARK_MAIN();
