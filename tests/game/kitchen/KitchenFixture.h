// A stage for the kitchen and dining tests: named sprite frames of a known size made in memory,
// layout lines set by the test, and every cache the game objects fill emptied afterwards.
#pragma once

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/Stage.h"
#include "state/GameData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kitchen_test {

struct KitchenFixture : ::testing::Test {
    eng::testing::Stage stage;

    KitchenFixture() {
        AgentCreater::resetForTests();
        GameData::reset();
        GameData::EffectVol = 1.f;
        mTexture = eng::Texture2D::create(256, 256, {}, "kitchen-test-sheet");
        mTexture->retain();
    }
    ~KitchenFixture() override {
        AgentCreater::resetForTests();
        GameData::reset();
        eng::AnimationCache::getInstance().removeAll();
        eng::SpriteFrameCache::getInstance().removeSpriteFrames();
        eng::TextureCache::getInstance().removeAllTextures();
        mTexture->release();
    }

    // Frames of the given size, all cut from one in-memory sheet.
    void frames(std::initializer_list<std::string> names, eng::Size size = {40.f, 30.f}) {
        for (const std::string& name : names) {
            eng::SpriteFrame* frame =
                eng::SpriteFrame::create(mTexture, eng::Rect({0.f, 0.f}, size), false, {}, size);
            eng::SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        }
    }
    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    static bool shows(const eng::Sprite* sprite, const std::string& name) {
        return sprite && frame(name) && sprite->getSpriteFrame() == frame(name);
    }
    static void layout(std::initializer_list<const char*> lines) {
        for (const char* line : lines)
            AgentCreater::mLayout.add_line(line);
    }
    // A running scene to put objects on.
    eng::Scene* scene() {
        if (!mScene) {
            mScene = eng::Scene::create();
            stage.run(mScene);
        }
        return mScene;
    }
    static eng::EventDispatcher* events() { return eng::Director::getInstance()->getEventDispatcher(); }
    // What the HUD sends when a counter button is pressed.
    static void clickBtn(int tag) { events()->dispatchCustomEvent("clickBtn", &tag); }
    // The recorded volume of a playing sound, -1 once it stopped.
    float volumeOf(unsigned id) const {
        const eng::RecordingAudioBackend::Voice* voice = stage.audio().voice(id);
        return voice ? voice->params.volume : -1.f;
    }

private:
    eng::Texture2D* mTexture = nullptr;
    eng::Scene* mScene = nullptr;
};

} // namespace kitchen_test
