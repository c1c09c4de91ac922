// The headless run the autoplay tools share: a fresh store folder holding the starting store, the
// seed, language and date fixed, the game launched on its first level, then 1/60 s frames as fast
// as the machine goes. Before each frame a driver (the bot, a replay, the monkey) hands the inputs
// for it; they go in through the event dispatcher and the application hooks, and are recorded
// with a hash of the game state every 60 frames.
#pragma once

#include "main/autoplay/Recording.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Application;
}

namespace autoplay {

class Runner {
public:
    struct Options {
        uint32_t seed = 1;
        int firstLevel = 1;
        // The store the run starts from (the file's bytes); empty for a new player.
        std::string store;
        std::string language = "en";
        int year = 2026;
        int month = 1;
        int day = 15;
        // The run stops after this many frames whatever the driver does.
        long frameLimit = 60L * 60 * 60 * 10;
        // Folder for the store; empty makes a temporary one, removed afterwards.
        std::string dataDir;
    };
    // The inputs before `frame`; return false to end the run before it.
    using Driver = std::function<bool(long frame, std::vector<InputEvent>& inputs)>;
    // After every frame; return false to end the run (a check that failed).
    using Check = std::function<bool(long frame)>;

    explicit Runner(Options options);
    // 0, or 1 when the game did not launch.
    int run(const Driver& driver, const Check& check = {});

    const Recording& recording() const { return mRecording; }
    // The store file as it stood after the run.
    const std::string& finalStore() const { return mFinalStore; }
    long frames() const { return mFrames; }
    // The state hash of the running scene and the game-wide state.
    static uint64_t stateHash();
    // The store file of the running game, read back as the player's device would read it.
    static std::string storeFileText();

private:
    void apply(eng::Application& app, const InputEvent& input);

    Options mOptions;
    Recording mRecording;
    std::string mFinalStore;
    long mFrames = 0;
};

} // namespace autoplay
