// The render backend of runs without pixels (tests, autoplay, benchmarks): it keeps each frame's
// quads so a test can see what was drawn, and draws nothing.
#pragma once

#include "engine/render/RenderBackend.h"

namespace eng {

class HeadlessRenderBackend : public RenderBackend {
public:
    // Whether each frame's list is copied for lastFrame(). Runs that never look at it (autoplay)
    // say no: the copy of a full frame costs more than a third of a headless frame.
    enum class Keep : uint8_t { LastFrame, Nothing };

    HeadlessRenderBackend() = default;
    explicit HeadlessRenderBackend(Keep keep) : mKeep(keep) {}

    void render(const DrawList& list) override {
        if (mKeep == Keep::LastFrame) mLast = list;
        ++mFrames;
    }
    bool needsPixels() const override { return false; }
    // Empty when the backend keeps nothing.
    const DrawList& lastFrame() const { return mLast; }
    unsigned frames() const { return mFrames; }

private:
    Keep mKeep = Keep::LastFrame;
    DrawList mLast;
    unsigned mFrames = 0;
};

} // namespace eng
