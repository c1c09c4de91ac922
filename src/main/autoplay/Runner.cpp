// The run loop and the state hash. The hash walks the running scene (each node's kind, name,
// position to a hundredth of a unit, visibility and child count) and adds the level, the counter
// shown and the tutorial flag, so any drift in play shows within
// 60 frames of where it began.
#include "main/autoplay/Runner.h"

#include "app/GameApplication.h"
#include "config/AgentCreater.h"
#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/backend/EngineShutdown.h"
#include "engine/backend/headless/HeadlessRenderBackend.h"
#include "engine/core/Device.h"
#include "engine/core/Random.h"
#include "engine/core/View.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "flow/SceneFactory.h"
#include "state/GameData.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <typeinfo>

#ifndef SNACKBAR_VERSION
// Plays the game frame by frame from a fixed starting point, so that the same options and inputs
// can be run again and compared. A run clears the process-wide state, lays out the store, fixes
// seed, language and date, and only then launches the game. Each frame goes driver, inputs, main
// loop, hash, check, and the inputs are recorded as they are applied. Teardown follows in a set
// order, because the engine's singletons outlive the run while its backend does not. This fallback
// stands in when the build passes no version.
#define SNACKBAR_VERSION "unknown"
#endif

namespace autoplay {

namespace {

// Running hash over bytes. Each byte is mixed in by xor and then multiplied through, wrapping at
// 64 bits, so the order of the calls matters. Changing the constants, the order or the set of
// values makes earlier recordings mismatch.
struct Fnv {
    uint64_t value = 1469598103934665603ULL;
    void add(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            value ^= bytes[i];
            value *= 1099511628211ULL;
        }
    }
    void add(const std::string& text) { add(text.data(), text.size()); }
    void add(long long number) { add(&number, sizeof number); }
    // Rounded to hundredths, so tiny differences do not count: 12.336 and 12.344 both go in as
    // 1234.
    void add(float number) { add(static_cast<long long>(std::lround(static_cast<double>(number) * 100.0))); }
};

void hashNode(Fnv& hash, const eng::Node* node) {
    // The name is whatever the compiler gives the type, so hashes from builds by different
    // compilers need not agree.
    const char* kind = typeid(*node).name();
    hash.add(kind, std::strlen(kind));
    hash.add(node->getName());
    hash.add(node->getPositionX());
    hash.add(node->getPositionY());
    // The cast picks the whole-number overload; a bool would convert equally well to float, and
    // the call would be ambiguous.
    hash.add(static_cast<long long>(node->isVisible()));
    // The count goes in ahead of the children, so two children side by side differ from a child
    // holding a child.
    hash.add(static_cast<long long>(node->getChildren().size()));
    for (const eng::Node* child : node->getChildren())
        hashNode(hash, child);
}

// A file that cannot be opened gives an empty text, the same as an empty store.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

eng::LanguageType languageOf(const std::string& code) {
    // Any code but "zh" means English; there is no error for an unknown one.
    return code == "zh" ? eng::LanguageType::CHINESE : eng::LanguageType::ENGLISH;
}

// Everything a previous run in this process left behind.
void resetGameWideState() {
    // Runs before the launch and again after the shutdown, so neither this run nor whatever
    // follows it in the process starts with leftovers.
    AgentCreater::resetForTests();
    GameData::reset();
    eng::AnimationCache::getInstance().removeAll();
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
}

} // namespace

Runner::Runner(Options options) : mOptions(std::move(options)) {}

uint64_t Runner::stateHash() {
    Fnv hash;
    // With no scene running, only the three numbers below make up the hash.
    if (eng::Scene* scene = eng::Director::getInstance()->getRunningScene()) hashNode(hash, scene);
    hash.add(static_cast<long long>(GameData::CurLevel));
    hash.add(static_cast<long long>(GameData::FoodVol));
    hash.add(static_cast<long long>(GameData::ShowHint));
    return hash.value;
}

std::string Runner::storeFileText() {
    // Flushed first, because the text comes from the file and not from memory.
    eng::UserDefault::flushIfOpen();
    return readFile(eng::UserDefault::getInstance()->getFilePath());
}

int Runner::run(const Driver& driver, const Check& check) {
    namespace fs = std::filesystem;
    std::string dir = mOptions.dataDir;
    bool temporary = false;
    if (dir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "snackbar-autoplay-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer itself, so the pattern holds the real folder name
        // afterwards.
        if (!mkdtemp(pattern.data())) return 1;
        dir = pattern;
        temporary = true;
    }
    resetGameWideState();
    eng::UserDefault::setDataDirectory(dir);
    const std::string storePath = eng::UserDefault::getInstance()->getFilePath();
    // Opened only to learn the path, then dropped, so the game opens the store anew after the
    // starting bytes are in place.
    eng::UserDefault::destroyInstance();
    // Without a given store, a file already in the data folder stays and becomes the starting
    // store.
    if (!mOptions.store.empty()) {
        std::ofstream out(storePath, std::ios::binary | std::ios::trunc);
        out << mOptions.store;
    }

    mRecording = Recording{};
    mRecording.version = SNACKBAR_VERSION;
    mRecording.seed = mOptions.seed;
    mRecording.language = mOptions.language;
    mRecording.year = mOptions.year;
    mRecording.month = mOptions.month;
    mRecording.day = mOptions.day;
    mRecording.firstLevel = mOptions.firstLevel;
    // Read back from disk and not copied from the options, so a store that was already in the
    // folder gets recorded too.
    mRecording.store = readFile(storePath);

    // Seed, language and date are set before the game launches, so its start-up code already runs
    // under them.
    eng::Random::seed(mOptions.seed);
    eng::Device::setLanguageOverride(languageOf(mOptions.language));
    eng::Device::setDateOverride({mOptions.year, mOptions.month, mOptions.day});
    // Nothing reads the drawn frames back: the state hash walks the scene itself.
    eng::HeadlessRenderBackend backend{eng::HeadlessRenderBackend::Keep::Nothing};
    eng::Director* director = eng::Director::getInstance();
    director->setRenderBackend(&backend);
    director->setOpenGLView(eng::View::create("snackbar"));

    int status = 0;
    {
        GameApplication app;
        app.initGLContextAttrs();
        GameApplication::setStartLevel(mOptions.firstLevel);
        if (!app.applicationDidFinishLaunching()) {
            status = 1;
        } else {
            std::vector<InputEvent> inputs;
            // The counter holds the number of finished frames, so a driver that ends the run
            // before frame 0 leaves it at 0.
            for (mFrames = 0; mFrames < mOptions.frameLimit && !director->isEnded(); ++mFrames) {
                inputs.clear();
                if (!driver(mFrames, inputs)) break;
                for (InputEvent& input : inputs) {
                    // Stamped with the frame it is applied in, whatever the driver put there, so
                    // the recording tells when the input really went in.
                    input.frame = mFrames;
                    apply(app, input);
                    mRecording.events.push_back(input);
                }
                director->mainLoop(static_cast<float>(director->getAnimationInterval()));
                // Hashes carry the count of finished frames: the first is taken after frame index
                // 59 and stored under 60.
                if ((mFrames + 1) % Recording::HashEvery == 0)
                    mRecording.hashes.emplace_back(mFrames + 1, stateHash());
                if (check && !check(mFrames + 1)) {
                    // Leaving the loop skips its own increment, and the frame that failed the
                    // check has been played and must count.
                    ++mFrames;
                    break;
                }
            }
            mRecording.frames = mFrames;
            // Has to come before the engine shuts down, while the game's store is still the open
            // one.
            mFinalStore = storeFileText();
        }
        GameApplication::setStartLevel(0);
        eng::shutDownEngine();
    }
    eng::Device::resetOverrides();
    // The backend is a local object, so a director that lives on must not keep its address. Asking
    // only for a living director avoids making a new one here.
    if (eng::Director* alive = eng::Director::getInstanceIfAlive())
        if (alive->getRenderBackend() == &backend) alive->setRenderBackend(nullptr);
    resetGameWideState();
    if (temporary) {
        // With an error code the removal does not throw, and a folder left behind does not change
        // the run's status.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    return status;
}

void Runner::apply(eng::Application& app, const InputEvent& input) {
    eng::Director* director = eng::Director::getInstance();
    eng::EventDispatcher* events = director->getEventDispatcher();
    const eng::Vec2 at{input.x, input.y};
    switch (input.kind) {
    case InputEvent::Down:
        events->touchBegan(input.id, at);
        break;
    case InputEvent::Move:
        events->touchMoved(input.id, at);
        break;
    case InputEvent::Up:
        events->touchEnded(input.id, at);
        break;
    case InputEvent::Back:
        events->dispatchCustomEvent(eng::kBackKeyEvent);
        break;
    case InputEvent::Background:
        app.applicationDidEnterBackground();
        break;
    case InputEvent::Foreground:
        app.applicationWillEnterForeground();
        break;
    case InputEvent::Resize:
        // A resize carries the new width and height in x and y.
        if (eng::View* view = director->getOpenGLView()) view->setFrameSize(input.x, input.y);
        break;
    case InputEvent::StartLevel:
        // What the level list does with a tapped level.
        if (input.id >= 1 && input.id <= 40) {
            GameData::CurLevel = input.id;
            // If no scene could be made, the running one stays.
            if (eng::Scene* scene = SceneFactory::sceneGameScene()) director->replaceScene(scene);
        }
        break;
    }
}

} // namespace autoplay
