// The headless stage every test builds on: a fresh director with the headless backend, a
// temporary store folder, recording audio, a fixed random seed, a fixed device language and date,
// and a clock stepped in 1/60 s frames. Touches go in through the event dispatcher exactly as the
// desktop's mouse does.
#pragma once

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Director;
class HeadlessRenderBackend;
class Node;
class RecordingAudioBackend;
class Scene;
} // namespace eng

namespace eng::testing {

class Stage {
public:
    struct Options {
        // The asset root; empty keeps the engine's default (the current folder).
        std::string assetRoot;
        unsigned seed = 1;
        // What the device reports while the stage lives.
        LanguageType language = LanguageType::ENGLISH;
        LocalDate date{2026, 1, 15};
    };
    Stage();
    explicit Stage(const Options& options);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    static constexpr float kFrame = 1.f / 60.f;

    Director* director() const;
    // Runs `scene` as the first scene and steps one frame so it is on stage.
    void run(Scene* scene);
    // Advances `seconds` of game time in 1/60 s frames (rounded to the nearest frame; at least one
    // frame for any positive time).
    void step(float seconds);
    // One frame of `dt` seconds.
    void frame(float dt = kFrame);
    // Seconds stepped since the stage was made.
    double time() const { return mTime; }

    // A touch down and up at the centre of `node`'s box on screen, with one frame after each.
    // False when the node is not on the running scene.
    bool tap(const Node* node);
    void tapAt(Vec2 point);
    // Down at `from`, moves in `moves` steps, up at `to`; one frame after each event.
    void swipe(Vec2 from, Vec2 to, int moves = 8);
    void touchDown(Vec2 point, int id = 0);
    void touchMove(Vec2 point, int id = 0);
    void touchUp(Vec2 point, int id = 0);
    // The world-space centre of a node's content box.
    static Vec2 centreOf(const Node* node);

    // The last frame's quads, and those a given node made.
    const DrawList& drawList() const;
    std::vector<DrawQuad> quadsOf(const Node* node) const;
    LogCapture& log() { return mLog; }
    RecordingAudioBackend& audio() const { return *mAudio; }
    const std::string& dataDir() const { return mDataDir; }

private:
    std::unique_ptr<HeadlessRenderBackend> mBackend;
    RecordingAudioBackend* mAudio = nullptr;
    LogCapture mLog;
    std::string mDataDir;
    std::string mPreviousAssetRoot;
    double mTime = 0;
};

} // namespace eng::testing
