// Fryer batches: the working picture while frying, smoke in the last second, then the portions.
#include "kitchen/ChipsMachine.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "kitchen/Format.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>

// Fries in batches timed by the base class, swapping between two pictures whose layout keys come
// from mName. cook() shows the ".work" picture and queues the smoke and the finish on the fryer;
// the finish restores the idle picture and dispatches "newChips".
ChipsMachine* ChipsMachine::create(int level) {
    return eng::createWith<ChipsMachine>(level);
}

bool ChipsMachine::init(int level) {
    if (!eng::Sprite::init()) return false;
    mName = format("chipsmachine%d", level);
    showPicture(mName);
    // This compares the game level being played, not the fryer's own level; the stored flag is
    // read only when that matches.
    bool intro = GameData::CurLevel == IntroLevel && stored::levelFirst(IntroLevel);
    return initBatch(level, "chipsmachine.time", 3.f, format("chipsmachine%d.bar", level),
                     intro ? IntroFirstStart : FirstStart);
}

void ChipsMachine::showPicture(const std::string& key) {
    std::string frame = AgentCreater::getString(key);
    if (!setSpriteFrame(frame)) eng::log("fryer: no frame %s for %s", frame.c_str(), key.c_str());
}

void ChipsMachine::cook() {
    showPicture(mName + ".work");
    runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(static_cast<float>(mCookTime) - 1.f, 0.f)),
        eng::CallFunc::create([this] {
            eng::ParticleSystem* smoke = eng::ParticleSystem::create("paricleEffect/chipsEffect.plist");
            if (!smoke) return;
            smoke->setPosition(AgentCreater::getPoint(format("chips.effect%d", mSerialNum)));
            smoke->setAutoRemoveOnFinish(true);
            addChild(smoke, 1, SmokeTag);
        }),
        eng::DelayTime::create(1.f), eng::CallFunc::create([this] {
            // The order matters: endWork() clears the working flag, so a "newChips" handler may
            // call produce() straight away, and the idle picture is set first so that it can't
            // cover the ".work" picture of that new batch.
            endWork();
            showPicture(mName);
            getEventDispatcher()->dispatchCustomEvent("newChips", &mSerialNum);
        })));
}
