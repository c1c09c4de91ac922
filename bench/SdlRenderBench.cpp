// Frame cost of drawing N moving 32 x 32 alpha-blended sprites through the whole engine (scene
// walk, draw list, SDL geometry) with SDL's software renderer in an 800 x 480 window with no
// display, next to SDL's own testsprite2 drawing as many of the same picture with the same
// renderer and video driver. The second benchmark of each pair reports testsprite2's frame time
// and the ratio engine / testsprite2.
//
// The video driver is SDL's dummy one unless SDL_VIDEODRIVER says otherwise: its window is a
// plain memory surface, where the offscreen driver presents through the system's GL rasteriser
// and adds its threads' noise to both sides. testsprite2 comes with Debian's libsdl2-tests
// (scripts/deps --bench); SNACKBAR_TESTSPRITE2 may point elsewhere. It has no frame limit, so it
// runs for a fixed time and its own frame-rate report (every five seconds) is read.
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/sdl/SdlRenderBackend.h"
#include "engine/backend/sdl/SdlView.h"
#include "engine/core/Random.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr int kSpriteSize = 32;
// Long enough for testsprite2's first five-second report.
constexpr int kTestspriteSeconds = 6;

// Engine milliseconds per frame by sprite count, for the ratio.
std::map<long, double> gEngineMs;

void useSoftwareWithoutDisplay() {
    // Set before SDL starts video; testsprite2 inherits them.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_RENDER_DRIVER", "software", 0);
}

std::string findTestsprite2() {
    if (const char* path = std::getenv("SNACKBAR_TESTSPRITE2")) return path;
    for (const char* path :
         {"/usr/libexec/installed-tests/SDL2/testsprite2", "/usr/lib/SDL2/installed-tests/testsprite2"})
        if (std::filesystem::exists(path)) return path;
    return {};
}

// testsprite2's own picture (icon.bmp beside it, its top-left colour keyed out as testsprite2
// does), so both draw the same pixels; a soft disc when it is not there.
Texture2D* spritePicture() {
    std::string program = findTestsprite2();
    std::string bytes;
    if (!program.empty()) {
        std::ifstream in(std::filesystem::path(program).parent_path() / "icon.bmp", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    if (Texture2D* icon = bytes.empty() ? nullptr : TextureCache::decode(bytes, "icon.bmp", true)) {
        std::vector<uint8_t> rgba = icon->getPixels();
        for (size_t i = 0; i < rgba.size(); i += 4)
            if (std::equal(&rgba[i], &rgba[i] + 3, &rgba[0])) rgba[i + 3] = 0;
        icon->updatePixels(icon->getPixelsWide(), icon->getPixelsHigh(), std::move(rgba));
        return icon;
    }
    std::vector<uint8_t> rgba;
    float radius = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            float d =
                std::hypot(static_cast<float>(x) + 0.5f - radius, static_cast<float>(y) + 0.5f - radius);
            auto alpha = static_cast<uint8_t>(std::clamp(radius - d, 0.f, 1.f) * 255.f);
            rgba.insert(rgba.end(), {255, static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), alpha});
        }
    return Texture2D::create(kSpriteSize, kSpriteSize, std::move(rgba), "bench sprite");
}

// Moves every sprite by its velocity each frame and bounces it off the edges, as testsprite2 does.
class Bouncer : public Node {
public:
    static Bouncer* create(int count, Texture2D* texture) {
        Bouncer* node = createWith<Bouncer>();
        for (int i = 0; i < count; ++i) {
            Sprite* sprite = Sprite::createWithTexture(texture);
            sprite->setPosition(Random::realBetween(16.f, kWidth - 16.f),
                                Random::realBetween(16.f, kHeight - 16.f));
            node->addChild(sprite);
            node->mSprites.push_back(sprite);
            Vec2 velocity{0, 0};
            while (velocity.x == 0 && velocity.y == 0)
                velocity = {static_cast<float>(Random::intBetween(-1, 1)),
                            static_cast<float>(Random::intBetween(-1, 1))};
            node->mVelocities.push_back(velocity);
        }
        node->scheduleUpdate();
        return node;
    }

    void update(float) override {
        for (size_t i = 0; i < mSprites.size(); ++i) {
            Vec2 p = mSprites[i]->getPosition() + mVelocities[i];
            if (p.x < 16.f || p.x > kWidth - 16.f) mVelocities[i].x = -mVelocities[i].x;
            if (p.y < 16.f || p.y > kHeight - 16.f) mVelocities[i].y = -mVelocities[i].y;
            mSprites[i]->setPosition(p);
        }
    }

private:
    std::vector<Sprite*> mSprites;
    std::vector<Vec2> mVelocities;
};

void BM_EngineSprites(benchmark::State& state) {
    useSoftwareWithoutDisplay();
    long count = state.range(0);
    Director::destroyInstance();
    Director* director = Director::getInstance();
    SdlView::WindowOptions window;
    window.width = kWidth;
    window.height = kHeight;
    window.vsync = false;
    SdlView* view = SdlView::createWindow(window);
    if (!view) {
        state.SkipWithError("no offscreen window");
        return;
    }
    director->setOpenGLView(view);
    director->setRenderBackend(view->getBackend());
    Random::seed(1);
    Scene* scene = Scene::create();
    Texture2D* picture = spritePicture();
    state.SetLabel(picture->getName());
    scene->addChild(Bouncer::create(static_cast<int>(count), picture));
    director->runWithScene(scene);
    director->mainLoop(1.f / 60);

    auto start = std::chrono::steady_clock::now();
    long frames = 0;
    for (auto _ : state) {
        director->mainLoop(1.f / 60);
        ++frames;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    gEngineMs[count] = ms / static_cast<double>(frames);
    state.counters["batches"] = static_cast<double>(view->getBackend()->lastBatchCount());
    Director::destroyInstance();
}

// The frames per second of testsprite2's first full report, or 0 when it gave none.
double runTestsprite2(const std::string& program, long count) {
    std::string command = "cd '" + std::filesystem::path(program).parent_path().string() +
                          "' && timeout -s INT " + std::to_string(kTestspriteSeconds) + " '" + program +
                          "' --renderer software --geometry 800x480 " + std::to_string(count) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return 0;
    double fps = 0;
    char line[512] = {};
    while (std::fgets(line, sizeof line, pipe)) {
        double value = 0;
        if (fps == 0 && std::sscanf(line, "INFO: %lf frames per second", &value) == 1) fps = value;
    }
    pclose(pipe);
    return fps;
}

void BM_Testsprite2(benchmark::State& state) {
    useSoftwareWithoutDisplay();
    long count = state.range(0);
    std::string program = findTestsprite2();
    if (program.empty()) {
        state.SkipWithError("testsprite2 not found: install libsdl2-tests (scripts/deps --bench)");
        return;
    }
    double msPerFrame = 0;
    for (auto _ : state) {
        double fps = runTestsprite2(program, count);
        if (fps <= 0) {
            state.SkipWithError("testsprite2 printed no frame rate");
            return;
        }
        msPerFrame = 1000.0 / fps;
        state.SetIterationTime(msPerFrame / 1000.0);
    }
    state.counters["testsprite2_ms"] = msPerFrame;
    auto engine = gEngineMs.find(count);
    if (engine != gEngineMs.end()) {
        state.counters["engine_ms"] = engine->second;
        state.counters["ratio"] = engine->second / msPerFrame;
    }
}

} // namespace

BENCHMARK(BM_EngineSprites)->Arg(100)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Testsprite2)->Arg(100)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSprites)->Arg(1000)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Testsprite2)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineSprites)->Arg(10000)->MinTime(1.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Testsprite2)->Arg(10000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
