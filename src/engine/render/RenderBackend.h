// What a backend does with a frame's draw list. The headless backend (backend/headless) keeps the
// list for tests; the SDL backend draws it in a window or offscreen.
#pragma once

#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void render(const DrawList& list) = 0;
    // Whether textures must keep their decoded pixels; headless needs only their sizes.
    virtual bool needsPixels() const = 0;
    // Pixels per design unit that labels rasterise their text at (a window larger than the design
    // surface asks for more, so text stays sharp when stretched).
    virtual float textScale() const { return 1.f; }
    virtual void textureDestroyed(const Texture2D* texture) { (void)texture; }
    // Draws `list` into a width x height RGBA picture (rows top to bottom, design units mapped
    // one to one). A backend without pixels leaves `rgba` sized but blank and returns false.
    virtual bool renderToPixels(const DrawList& list, int width, int height, std::vector<uint8_t>& rgba) {
        (void)list;
        rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
        return false;
    }
};

} // namespace eng
