// The gate overlay: the opening and closing moves, their sounds and status reports, and the
// single "closeStore" at the end of the closing.
#include "game/CutScene.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/reader/SceneReader.h"
#include "engine/ui/UIHelper.h"
#include "flow/LSAdHandler.h"
#include "state/GameData.h"

namespace {

// Status codes reported to the host: the screen itself, then 10000 + it once on stage.
constexpr int OpeningStatus = 3;
constexpr int ClosingStatus = 4;
constexpr int OnStageOffset = 10000;

} // namespace

CutScene* CutScene::create(int type) {
    return eng::createWith<CutScene>(type);
}

bool CutScene::init(int type) {
    if (!LayerEx::init()) return false;
    mType = type;
    if (eng::Node* root = eng::SceneReader::createNode(SceneFile)) {
        addChild(root);
        mStoreOpen = eng::ui::seekByName(root, "store_open");
        mStoreClose = eng::ui::seekByName(root, "store_close");
        mGate = eng::ui::seekByName(root, "gate");
    }
    if (!mStoreOpen || !mStoreClose || !mGate)
        eng::log("cut scene: %s lacks store_open, store_close or gate", SceneFile);

    eng::AudioEngine& audio = eng::AudioEngine::getInstance();
    if (mType == Opening) {
        LSAdHandler::callAndroidFunction(OpeningStatus);
        if (mStoreClose) mStoreClose->setVisible(false);
        audio.playEffectWithVolume("sound/gateOpen.mp3", GameData::EffectVol);
        if (mGate) mGate->runAction(eng::MoveBy::create(GateTime, {0.f, 480.f}));
        return true;
    }

    LSAdHandler::callAndroidFunction(ClosingStatus);
    if (mStoreOpen) mStoreOpen->setVisible(false);
    audio.playEffectWithVolume("sound/gateClose.mp3", GameData::EffectVol);
    eng::CallFunc* done = eng::CallFunc::create([this] { finishClosing(); });
    if (mGate) {
        mGate->setPosition(400.f, 720.f);
        mGate->runAction(eng::Sequence::create(eng::MoveBy::create(GateTime, {0.f, -480.f}), done));
    } else {
        // Without a gate the level must still end on time.
        runAction(eng::Sequence::create(eng::DelayTime::create(GateTime), done));
    }
    return true;
}

void CutScene::onEnterTransitionDidFinish() {
    LayerEx::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(OnStageOffset + (mType == Opening ? OpeningStatus : ClosingStatus));
}

void CutScene::finishClosing() {
    // The running action keeps this layer alive until the callback returns.
    eng::EventDispatcher* events = getEventDispatcher();
    removeFromParentAndCleanup(true);
    events->dispatchCustomEvent("closeStore", nullptr);
}
