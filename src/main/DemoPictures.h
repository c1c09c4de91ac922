// Pictures and a sound for the engine demo, made in memory so the demo needs no asset files:
// RGBA textures drawn from simple shapes, and a short click written as a WAV file.
#pragma once

#include "engine/core/Math.h"

#include <string>

namespace eng {
class Texture2D;
}

namespace demo {

// Each returns an autoreleased texture with pixels.
eng::Texture2D* makeDisc(int diameter, eng::Color4B color, float softEdge);
eng::Texture2D* makeRoundedBox(int width, int height, int radius, eng::Color4B fill, eng::Color4B border);
eng::Texture2D* makeCrate(int size);
eng::Texture2D* makeStar(int size, eng::Color4B color);

// A 16-bit mono click of about 80 ms; false when the file cannot be written.
bool writeClickWav(const std::string& path);

} // namespace demo
