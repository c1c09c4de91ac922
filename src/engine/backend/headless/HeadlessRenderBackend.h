// The render backend of runs without pixels (tests, autoplay, benchmarks): it keeps each frame's
// quads so a test can see what was drawn, and draws nothing.
#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

class HeadlessRenderBackend : public RenderBackend {
public:
    void render(const DrawList& list) override {
        mLast = list;
        ++mFrames;
    }
    bool needsPixels() const override { return false; }
    const DrawList& lastFrame() const { return mLast; }
    unsigned frames() const { return mFrames; }

private:
    DrawList mLast;
    unsigned mFrames = 0;
};

} // namespace eng
