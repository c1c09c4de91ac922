// Shape pictures are drawn per pixel with a one-pixel soft edge, so they stay smooth when the
// window stretches them.
#include "main/DemoPictures.h"

#include "engine/assets/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <vector>

namespace demo {

namespace {

using eng::Color4B;

// Calls `coverage(x, y)` (pixel centre, 0..1) for every pixel and writes `color` at that alpha.
template <class Coverage>
eng::Texture2D* paint(int width, int height, const std::string& name, Coverage coverage) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Color4B c = coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            uint8_t* p =
                &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    return eng::Texture2D::create(width, height, std::move(rgba), name);
}

uint8_t alphaOf(float coverage, uint8_t alpha) {
    return static_cast<uint8_t>(std::clamp(coverage, 0.f, 1.f) * static_cast<float>(alpha));
}

// Distance from a point to a box with rounded corners (negative inside).
float roundedBoxDistance(float x, float y, float width, float height, float radius) {
    float qx = std::abs(x - width * 0.5f) - (width * 0.5f - radius);
    float qy = std::abs(y - height * 0.5f) - (height * 0.5f - radius);
    float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
    return outside + std::min(std::max(qx, qy), 0.f) - radius;
}

void put16(std::ofstream& out, uint16_t value) {
    const char bytes[2] = {static_cast<char>(value & 0xff), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

void put32(std::ofstream& out, uint32_t value) {
    put16(out, static_cast<uint16_t>(value & 0xffff));
    put16(out, static_cast<uint16_t>(value >> 16));
}

} // namespace

eng::Texture2D* makeDisc(int diameter, Color4B color, float softEdge) {
    float radius = static_cast<float>(diameter) * 0.5f;
    float soft = std::max(softEdge, 1.f);
    return paint(diameter, diameter, "<demo disc>", [&](float x, float y) {
        float d = std::hypot(x - radius, y - radius);
        return Color4B{color.r, color.g, color.b, alphaOf((radius - d) / soft, color.a)};
    });
}

eng::Texture2D* makeRoundedBox(int width, int height, int radius, Color4B fill, Color4B border) {
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    auto r = static_cast<float>(radius);
    return paint(width, height, "<demo box>", [&](float x, float y) {
        float d = roundedBoxDistance(x, y, w, h, r);
        // A three-pixel border, and a lighter top half for a little depth.
        Color4B c = d > -3.f ? border : fill;
        if (d <= -3.f && y < h * 0.45f) {
            c.r = static_cast<uint8_t>(std::min(255, c.r + 30));
            c.g = static_cast<uint8_t>(std::min(255, c.g + 30));
            c.b = static_cast<uint8_t>(std::min(255, c.b + 30));
        }
        c.a = alphaOf(-d, c.a);
        return c;
    });
}

eng::Texture2D* makeCrate(int size) {
    auto s = static_cast<float>(size);
    return paint(size, size, "<demo crate>", [&](float x, float y) {
        float edge = std::min(std::min(x, y), std::min(s - x, s - y));
        bool plank = static_cast<int>(y / (s / 4.f)) % 2 == 0;
        bool brace = std::abs(x - y) < s * 0.06f || std::abs(x + y - s) < s * 0.06f;
        if (edge < s * 0.1f || brace) return Color4B{120, 72, 30, 255};
        return plank ? Color4B{196, 138, 70, 255} : Color4B{178, 122, 58, 255};
    });
}

eng::Texture2D* makeStar(int size, Color4B color) {
    float centre = static_cast<float>(size) * 0.5f;
    float outer = centre - 1.f;
    float inner = outer * 0.5f;
    return paint(size, size, "<demo star>", [&](float x, float y) {
        float dx = x - centre;
        float dy = y - centre;
        float angle = std::atan2(dy, dx);
        // Five points: the radius swings between inner and outer every 72 degrees.
        float phase =
            std::abs(std::fmod(angle * 5.f / (2.f * std::numbers::pi_v<float>)+100.25f, 1.f) - 0.5f) * 2.f;
        // Cubed, so the points come out sharp rather than round.
        float limit = inner + (outer - inner) * phase * phase * phase;
        return Color4B{color.r, color.g, color.b, alphaOf(limit - std::hypot(dx, dy), color.a)};
    });
}

bool writeClickWav(const std::string& path) {
    const uint32_t rate = 22050;
    const uint32_t frames = rate * 8 / 100;
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    out.write("RIFF", 4);
    put32(out, 36 + frames * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);       // format chunk size
    put16(out, 1);        // PCM
    put16(out, 1);        // channels
    put32(out, rate);     // frames per second
    put32(out, rate * 2); // bytes per second
    put16(out, 2);        // bytes per frame
    put16(out, 16);       // bits per sample
    out.write("data", 4);
    put32(out, frames * 2);
    double phase = 0;
    for (uint32_t i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / frames;
        // A falling blip with a quick decay.
        double frequency = 1200.0 - 700.0 * t;
        phase += 2.0 * std::numbers::pi * frequency / rate;
        double sample = std::sin(phase) * std::exp(-5.0 * t) * 9000.0;
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(sample)));
    }
    return static_cast<bool>(out);
}

} // namespace demo
