// Runs an application with no window, no pixels and no sound: the view exists (800 x 480 frame),
// the headless render backend keeps each frame's quads, and time advances in fixed steps of the
// director's animation interval. For autoplay runs, smoke tests and benchmarks.
#pragma once

#include "engine/backend/headless/HeadlessRenderBackend.h"

#include <cstdint>
#include <optional>

namespace eng {

class Application;

class HeadlessHost {
public:
    struct Options {
        // Frames to step; the run also stops when the director ends.
        long frames = 600;
        // Seeds the engine's random source; none keeps its current state.
        std::optional<uint32_t> seed;
    };

    HeadlessHost();
    explicit HeadlessHost(const Options& options);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches `app` and steps its frames, then shuts the engine down (director, store, audio).
    // Returns the process exit status: 0, or 1 when launching failed.
    int run(Application& app);
    long framesRun() const { return mFramesRun; }
    // The last frame's quads stay readable after the run.
    const HeadlessRenderBackend& backend() const { return mBackend; }

private:
    Options mOptions;
    HeadlessRenderBackend mBackend;
    long mFramesRun = 0;
};

} // namespace eng
