// A stage for the front-end screen tests: the shipped layout and scene files, the title screen's
// switch frames made in memory (the art is generated and may be absent), a recording host, and
// helpers that step frames until the background loader has caught up. Every cache and the
// game-wide state are reset afterwards.
#pragma once

#include "config/AgentCreater.h"
#include "config/SkeletonDataCache.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/core/Device.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "flow/Host.h"
#include "host/RecordingHost.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace screen_test {

inline eng::testing::Stage::Options stageOptions(eng::LocalDate date,
                                                 eng::LanguageType language = eng::LanguageType::ENGLISH) {
    eng::testing::Stage::Options options;
    options.assetRoot = SNACKBAR_ASSET_DIR;
    options.date = date;
    options.language = language;
    return options;
}

struct ScreenFixture {
    explicit ScreenFixture(eng::LocalDate date = {2026, 1, 15},
                           eng::LanguageType language = eng::LanguageType::ENGLISH)
        : stage(stageOptions(date, language)) {
        AgentCreater::resetForTests();
        AgentCreater::initialize();
        GameData::reset();
        mTexture = eng::Texture2D::create(64, 64, {}, "screen-test-sheet");
        mTexture->retain();
        for (const char* name : {"start_setBtn.png", "start_music_on.png", "start_music_off.png",
                                 "start_effect_on.png", "start_effect_off.png"}) {
            eng::SpriteFrame* frame = eng::SpriteFrame::create(mTexture, eng::Rect({0.f, 0.f}, {56.f, 56.f}),
                                                               false, {}, {56.f, 56.f});
            eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        }
    }
    ~ScreenFixture() {
        eng::FileUtils::getInstance().setSearchPaths({});
        AgentCreater::resetForTests();
        GameData::reset();
        SkeletonDataCache::destroyInstance();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        mTexture->release();
    }
    ScreenFixture(const ScreenFixture&) = delete;
    ScreenFixture& operator=(const ScreenFixture&) = delete;

    // The first layer of the running scene when it is a `T` (a fade in progress shows none).
    template <class T> T* running() const {
        eng::Scene* scene = stage.director()->getRunningScene();
        if (!scene || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().front());
    }
    // Frames, each after the background decoder has finished what it holds, until `done` or
    // `frames` have passed. True when `done` was met.
    bool stepUntil(const std::function<bool()>& done, int frames = 600) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            eng::TextureCache::getInstance().waitUntilIdle();
            stage.frame();
        }
        return done();
    }
    template <class T> bool stepUntilRunning(int frames = 600) {
        return stepUntil([this] { return running<T>() != nullptr; }, frames);
    }

    eng::testing::Stage stage;
    RecordingHost host;
    ScopedHost scopedHost{&host};

private:
    eng::Texture2D* mTexture = nullptr;
};

} // namespace screen_test
