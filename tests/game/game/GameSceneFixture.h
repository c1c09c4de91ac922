// A stage for the game-scene tests: the shipped layout and scene files, the sheet frames the
// floor and the HUD need made in memory, a recording host, and a level started through the
// scene factory as the game starts one. Every cache and the game-wide state are reset afterwards.
#pragma once

#include "config/AgentCreater.h"
#include "engine/action/Animation.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/Stage.h"
#include "flow/Host.h"
#include "flow/SceneFactory.h"
#include "game/GameScene.h"
#include "game/GameUI.h"
#include "host/RecordingHost.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace game_test {

struct GameSceneFixture : ::testing::Test {
    eng::testing::Stage stage{eng::testing::Stage::Options{.assetRoot = SNACKBAR_ASSET_DIR}};
    RecordingHost host;
    ScopedHost scopedHost{&host};
    GameScene* game = nullptr;
    GameUI* hud = nullptr;

    GameSceneFixture() {
        AgentCreater::resetForTests();
        AgentCreater::initialize();
        GameData::reset();
        GameData::EffectVol = 1.f;
        mTexture = eng::Texture2D::create(256, 256, {}, "game-test-sheet");
        mTexture->retain();
        frames({"table_01.png",  "table_02.png",   "tablecloth_01.png", "chair_01.png",   "chair_02.png",
                "cutlery.png",   "plate.png",      "menu.png",          "finger.png",     "box.png",
                "open.png",      "close.png",      "uiPauseBtn.png",    "uiStartBtn.png", "tray1.png",
                "tray1_sel.png", "dish_01.png",    "dish_01_sel.png",   "dish_02.png",    "dish_02_sel.png",
                "dish_03.png",   "dish_03_sel.png"},
               {60.f, 40.f});
    }
    ~GameSceneFixture() override {
        eng::FileUtils::getInstance().setSearchPaths({});
        AgentCreater::resetForTests();
        GameData::reset();
        eng::AnimationCache::getInstance().removeAll();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        mTexture->release();
    }

    void frames(std::initializer_list<std::string> names, eng::Size size) {
        for (const std::string& name : names) {
            eng::SpriteFrame* frame =
                eng::SpriteFrame::create(mTexture, eng::Rect({0.f, 0.f}, size), false, {}, size);
            eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        }
    }
    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    // Scene files of the fixture folder before the shipped ones.
    static void useFixtureFiles() {
        eng::FileUtils::getInstance().addSearchPath(SNACKBAR_FIXTURE_DIR "/gamescene", true);
    }

    // Level `level` as the level selection starts it: the game layer under the HUD, on stage.
    GameScene* start(int level) {
        GameData::CurLevel = level;
        eng::Scene* scene = SceneFactory::sceneGameScene();
        stage.run(scene);
        game = nullptr;
        hud = nullptr;
        for (eng::Node* child : scene->getChildren()) {
            if (!game) game = dynamic_cast<GameScene*>(child);
            if (!hud) hud = dynamic_cast<GameUI*>(child);
        }
        return game;
    }
    static eng::EventDispatcher* events() { return eng::Director::getInstance()->getEventDispatcher(); }
    void send(const char* name, void* data = nullptr) { events()->dispatchCustomEvent(name, data); }
    int statusCount(int code) const {
        return static_cast<int>(std::count(host.statusCodes().begin(), host.statusCodes().end(), code));
    }
    size_t sounds(const std::string& path) const { return stage.audio().countCalls("playEffect", path); }

private:
    eng::Texture2D* mTexture = nullptr;
};

} // namespace game_test
