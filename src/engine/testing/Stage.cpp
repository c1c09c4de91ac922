// The headless test stage.
#include "engine/testing/Stage.h"

#include "engine/action/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/backend/headless/HeadlessRenderBackend.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace eng::testing {

namespace {
std::string makeTempDir() {
    // mkdtemp() needs the six X at the very end and overwrites them in place, hence the writable
    // string.
    std::string pattern = (std::filesystem::temp_directory_path() / "snackbar-stage-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}
} // namespace

Stage::Stage() : Stage(Options{}) {}

// Sets up the engine's shared singletons, so only one stage can be in use at a time.
Stage::Stage(const Options& options) {
    Director::destroyInstance();
    mBackend = std::make_unique<HeadlessRenderBackend>();
    Director::getInstance()->setRenderBackend(mBackend.get());
    Random::seed(options.seed);
    Device::resetOverrides();
    Device::setLanguageOverride(options.language);
    Device::setDateOverride(options.date);

    mPreviousAssetRoot = FileUtils::getInstance().getAssetRoot();
    if (!options.assetRoot.empty()) FileUtils::getInstance().setAssetRoot(options.assetRoot);

    mDataDir = makeTempDir();
    // Closed first so that setDataDirectory() only records the folder; an open store would be
    // re-opened at once.
    UserDefault::destroyInstance();
    UserDefault::setDataDirectory(mDataDir);

    auto audio = std::make_unique<RecordingAudioBackend>();
    // Taken before the move, which empties the unique_ptr. The audio engine owns the backend from
    // then on.
    mAudio = audio.get();
    AudioEngine::getInstance().setBackend(std::move(audio));
}

Stage::~Stage() {
    // The director goes first because it holds a plain pointer to mBackend, which is freed only
    // after this body ends.
    Director::destroyInstance();
    // Pictures, frames and animations are cached by name: the next stage may use another asset root.
    AnimationCache::getInstance().removeAll();
    SpriteFrameCache::getInstance().removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    AudioEngine::getInstance().end();
    // Closing the store flushes into the temporary folder, so it comes before the folder is
    // deleted. It also comes before the override is cleared, or the store would re-open on the
    // user's own folder.
    UserDefault::destroyInstance();
    UserDefault::setDataDirectory("");
    FileUtils::getInstance().setAssetRoot(mPreviousAssetRoot);
    Device::resetOverrides();
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!mDataDir.empty()) std::filesystem::remove_all(mDataDir, ignored);
}

Director* Stage::director() const {
    return Director::getInstance();
}

void Stage::run(Scene* scene) {
    director()->runWithScene(scene);
    frame();
}

void Stage::frame(float dt) {
    director()->mainLoop(dt);
    mTime += dt;
}

void Stage::step(float seconds) {
    if (seconds <= 0) return;
    // 0.5 s gives 30 frames; 0.001 s rounds to 0 and is raised to 1.
    long frames = std::max(1L, std::lround(static_cast<double>(seconds) * 60.0));
    for (long i = 0; i < frames; ++i)
        frame(kFrame);
}

Vec2 Stage::centreOf(const Node* node) {
    Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width * 0.5f, size.height * 0.5f});
}

// The touch is sent to a point, not to the node, so true means only that it was sent.
bool Stage::tap(const Node* node) {
    if (!node || !node->isRunning()) return false;
    tapAt(centreOf(node));
    return true;
}

void Stage::tapAt(Vec2 point) {
    touchDown(point);
    touchUp(point);
}

void Stage::swipe(Vec2 from, Vec2 to, int moves) {
    touchDown(from);
    moves = std::max(1, moves);
    // Counting from 1 makes the last move land exactly on `to`: from x 0 to 80 in 8 moves gives
    // 10, 20 and so on to 80. With the down and the up that takes 10 frames.
    for (int i = 1; i <= moves; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(moves);
        touchMove(from + (to - from) * t);
    }
    touchUp(to);
}

void Stage::touchDown(Vec2 point, int id) {
    director()->getEventDispatcher()->touchBegan(id, point);
    frame();
}

void Stage::touchMove(Vec2 point, int id) {
    director()->getEventDispatcher()->touchMoved(id, point);
    frame();
}

void Stage::touchUp(Vec2 point, int id) {
    director()->getEventDispatcher()->touchEnded(id, point);
    frame();
}

const DrawList& Stage::drawList() const {
    return mBackend->lastFrame();
}

// Returns copies, matched by owner address; empty when the node drew nothing in the last frame.
std::vector<DrawQuad> Stage::quadsOf(const Node* node) const {
    std::vector<DrawQuad> out;
    for (const DrawQuad& quad : drawList().quads())
        if (quad.owner == node) out.push_back(quad);
    return out;
}

} // namespace eng::testing
