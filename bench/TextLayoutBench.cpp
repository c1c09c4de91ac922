// Cost of label text with warm caches: laying out short English and Chinese labels, and
// rasterising a boxed label at a 2x pixel scale.
#include "engine/render/FontCache.h"
#include "engine/render/TextLayout.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {

void layoutLabel(benchmark::State& state, const char* text) {
    Font& font = *FontCache::getInstance().getFont("Arial");
    TextStyle style;
    style.fontSize = 22.f;
    style.box = {120.f, 60.f};
    TextLayout layout;
    layout.layout(font, text, style);
    for (auto _ : state) {
        layout.layout(font, text, style);
        benchmark::DoNotOptimize(layout.getContentSize());
    }
}

void rasterizeLabel(benchmark::State& state) {
    Font& font = *FontCache::getInstance().getFont("Arial");
    TextStyle style;
    style.fontSize = 22.f;
    style.box = {350.f, 190.f};
    TextLayout layout;
    layout.layout(font, "Welcome! Serve every guest before they lose patience. 欢迎光临！", style);
    TextBitmap bitmap;
    layout.rasterize(2.f, bitmap);
    for (auto _ : state) {
        layout.rasterize(2.f, bitmap);
        benchmark::DoNotOptimize(bitmap.pixels.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(layoutLabel, english20, "Serve the burger now");
BENCHMARK_CAPTURE(layoutLabel, chinese10, "顾客来了请把汉堡端上去");
BENCHMARK(rasterizeLabel);

BENCHMARK_MAIN();
