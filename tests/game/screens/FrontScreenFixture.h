// A stage for the result, level-selection and shop tests: the shipped layout and scene files, the
// few sheet frames the tests look at made in memory (the generated art may be absent), a
// recording host, and a fresh store. Every cache and the game-wide state are reset afterwards.
#pragma once

#include "config/AgentCreater.h"
#include "engine/action/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/store/UserDefault.h"
#include "engine/testing/Stage.h"
#include "flow/Host.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "host/RecordingHost.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace front_test {

struct FrontScreenFixture : ::testing::Test {
    eng::testing::Stage stage{eng::testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    RecordingHost host;
    ScopedHost scopedHost{&host};

    FrontScreenFixture() {
        AgentCreater::resetForTests();
        AgentCreater::initialize();
        GameData::reset();
        GameData::EffectVol = 1.f;
        mTexture = eng::Texture2D::create(128, 128, {}, "front-test-sheet");
        mTexture->retain();
        frames({"select_level.png", "select_lock.png", "table_01.png", "table_02.png", "shop_dish.png",
                "shop_soda2.png", "messageBoard.png", "star_big.png", "star_small.png",
                "victory_starBoard.png", "victory_numBoard.png", "fail_starBoard.png", "fail_numBoard.png"});
    }
    ~FrontScreenFixture() override {
        eng::FileUtils::getInstance().setSearchPaths({});
        AgentCreater::resetForTests();
        GameData::reset();
        eng::AnimationCache::getInstance().removeAll();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        mTexture->release();
    }

    // Forgets what the shop and the results read, as on a fresh install.
    static void freshStore() {
        eng::UserDefault* store = eng::UserDefault::getInstance();
        for (const char* key : {keys::Property, keys::LimitLevel, keys::DishNum, keys::TableNum,
                                keys::VictoryTime, keys::FailTime})
            store->deleteValueForKey(key);
        for (const char* key : keys::UpgradeKeys)
            store->deleteValueForKey(key);
    }

    void frames(std::initializer_list<std::string> names) {
        for (const std::string& name : names) {
            eng::SpriteFrame* frame = eng::SpriteFrame::create(mTexture, eng::Rect({0.f, 0.f}, {64.f, 64.f}),
                                                               false, {}, {64.f, 64.f});
            eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        }
    }
    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }

    // The first layer of the running scene when it is a `T` (a fade in progress shows none).
    template <class T> T* running() const {
        eng::Scene* scene = stage.director()->getRunningScene();
        if (!scene) return nullptr;
        for (eng::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // Runs `scene` as the first scene; its layer of type T, on stage.
    template <class T> T* show(eng::Scene* scene) {
        stage.run(scene);
        return running<T>();
    }
    int statusCount(int code) const {
        return static_cast<int>(std::count(host.statusCodes().begin(), host.statusCodes().end(), code));
    }
    size_t sounds(const std::string& path) const { return stage.audio().countCalls("playEffect", path); }

private:
    eng::Texture2D* mTexture = nullptr;
};

} // namespace front_test
