// The application hooks.
#include "app/GameApplication.h"

#include "config/AgentCreater.h"
#include "config/ResourceLoader.h"
#include "config/SkeletonDataCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/View.h"
#include "engine/render/FontCache.h"
#include "engine/scene/Director.h"
#include "engine/store/UserDefault.h"
#include "flow/SceneFactory.h"
#include "state/GameData.h"

#include <string>

namespace {
constexpr float kDesignWidth = 800.f;
constexpr float kDesignHeight = 480.f;
constexpr double kFrameInterval = 1.0 / 60.0;
// The shipped fonts: the rounded display face draws every label, the Chinese face what it lacks.
const char* const kDisplayFont = "fonts/SnackbarRound.ttf";
const char* const kChineseFont = "fonts/SnackbarHei.ttf";

// So text looks the same on every machine; without the files the system's fonts stand in.
void registerFonts() {
    eng::FontCache& fonts = eng::FontCache::getInstance();
    for (const char* file : {kDisplayFont, kChineseFont}) {
        std::string path = eng::FileUtils::getInstance().fullPathForFilename(file);
        bool registered = !path.empty() &&
                          (file == kDisplayFont ? fonts.setDefaultFont(path) : fonts.addFallbackFont(path));
        if (!registered) eng::log("GameApplication: no font %s; system fonts stand in", file);
    }
}
} // namespace

int GameApplication::sStartLevel = 0;

// Music stops first, then the loaded sounds go, and only then does the audio engine end; the calls
// before end() still need it running.
GameApplication::~GameApplication() {
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.stopBackgroundMusic(true);
    audio.unloadAll();
    audio.end();
    SkeletonDataCache::destroyInstance();
}

void GameApplication::initGLContextAttrs() {
    eng::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    eng::Application::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    if (!director->getOpenGLView()) {
        eng::View* view = eng::View::create("My Game");
        if (!view) return false;
        director->setOpenGLView(view);
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
    }
    director->setAnimationInterval(kFrameInterval);
    eng::Texture2D::setContentScaleFactor(2.f); // the shipped pictures are drawn at twice the design size
    registerFonts();
    // Sets the design resolution again: a view the host made gets the same surface.
    AgentCreater::initialize();

    eng::Scene* first = nullptr;
    if (sStartLevel > 0) {
        // What the loading and title screens would have set up on the way to the level.
        ResourceLoader::loadAll();
        GameData::IsEnglish = eng::Device::getLanguage() != eng::LanguageType::CHINESE;
        GameData::loadSoundSettings();
        GameData::CurLevel = sStartLevel;
        first = SceneFactory::sceneGameScene();
    } else {
        first = SceneFactory::scenePreload();
    }
    if (!first) {
        eng::log("GameApplication: the loading screen could not be made");
        return false;
    }
    director->runWithScene(first);
    return true;
}

// Each pause here has its counterpart in applicationWillEnterForeground, so anything added to one
// needs adding to the other.
void GameApplication::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.pauseBackgroundMusic();
    audio.pauseAllEffects();
    // The process may be killed while in the background.
    eng::UserDefault::flushIfOpen();
}

// Undoes the three pauses in the order they were made. The settings flush needs no counterpart.
void GameApplication::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    audio.resumeBackgroundMusic();
    audio.resumeAllEffects();
}
