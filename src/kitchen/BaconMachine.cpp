// Bacon grill batches. Level 1 shows the slice itself (raw, then ripe for half a second before it
// is announced); higher levels show smoke in the last second instead.
#include "kitchen/BaconMachine.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "kitchen/Format.h"
#include "kitchen/MachineBar.h"
#include "state/GameData.h"

#include <algorithm>
#include <string>

namespace {
// Runs the grill's batches: the base class decides when one starts and calls cook(), and cook()
// queues timed steps on the grill itself. Every batch passes through endWork(), which frees the
// machine, and then playDone(), which plays the done sound and dispatches "newBacon". At level 1
// half a second lies between the two, so the ripe slice can be seen; at other levels they run back
// to back.
constexpr float DoneGain = 0.5f;
constexpr float RipeShown = 0.5f;

float foodVolume() {
    return static_cast<float>(GameData::FoodVol) * GameData::EffectVol;
}

// A missing particle file only costs the smoke, and the batch goes on. A duration of 0 keeps the
// length set in the particle file. Finished smoke removes itself, so batches don't pile up
// children.
void addSmoke(eng::Node* parent, const char* file, const eng::Vec2& at, float duration) {
    eng::ParticleSystem* smoke = eng::ParticleSystem::create(file);
    if (!smoke) return;
    smoke->setPosition(at);
    if (duration > 0.f) smoke->setDuration(duration);
    smoke->setAutoRemoveOnFinish(true);
    parent->addChild(smoke, 1, BaconMachine::SmokeTag);
}

} // namespace

BaconMachine* BaconMachine::create(int level) {
    return eng::createWith<BaconMachine>(level);
}

bool BaconMachine::init(int level) {
    if (!eng::Sprite::init()) return false;
    std::string picture = format("baconMachine%d.png", level);
    // A missing picture is only logged and the grill still works, while a failed initBatch makes
    // init return false.
    if (!setSpriteFrame(picture)) eng::log("bacon grill: no frame %s", picture.c_str());
    if (!initBatch(level, "baconmachine.time", 2.f, format("baconmachine%d.bar", level), FirstStart))
        return false;
    if (level == 1) {
        eng::Sprite* idle = eng::Sprite::create();
        idle->setPosition(61.f, 41.f);
        if (eng::Animation* animation = AgentCreater::getAnimationByPlist("bacon.anim"))
            idle->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
        addChild(idle, 0, IdleAnimTag);
    }
    return true;
}

void BaconMachine::cook() {
    float cook = static_cast<float>(mCookTime);
    if (mSerialNum == 1) {
        // The smoke covers the cooking and the half second of ripe slice: with a cook time of 8 it
        // lasts 8.5 seconds.
        addSmoke(this, "paricleEffect/baconEffect.plist", {64.f, 66.f}, cook + RipeShown);
        eng::Sprite* slice = eng::Sprite::create();
        if (!slice->setSpriteFrame("bacon_raw.png")) eng::log("bacon grill: no frame bacon_raw.png");
        slice->setPosition(AgentCreater::getPoint("bacon.machine.pos"));
        addChild(slice);
        // The sequence runs on the grill, not on the slice, so the last step can remove the slice
        // without stopping its own action.
        runAction(eng::Sequence::create(eng::DelayTime::create(cook), eng::CallFunc::create([this, slice] {
                                            endWork();
                                            slice->setSpriteFrame("bacon_ripe.png");
                                        }),
                                        eng::DelayTime::create(RipeShown),
                                        eng::CallFunc::create([this, slice] {
                                            // A "newBacon" handler may start the next batch at
                                            // once, which adds a slice of its own; the captured
                                            // pointer makes sure that only the old one is removed
                                            // here.
                                            playDone();
                                            slice->removeFromParentAndCleanup(true);
                                        })));
        return;
    }
    runAction(eng::Sequence::create(
        eng::DelayTime::create(std::max(cook - 1.f, 0.f)), eng::CallFunc::create([this] {
            addSmoke(this, "paricleEffect/baconEffectEx.plist", {60.f, 20.f}, 0.f);
        }),
        eng::DelayTime::create(1.f), eng::CallFunc::create([this] {
            endWork();
            playDone();
        })));
}

void BaconMachine::playDone() {
    mDoneSoundId =
        eng::AudioEngine::getInstance().playEffectWithVolume("sound/baconOk.mp3", foodVolume() * DoneGain);
    // The payload is the address of the member, so a handler reads the piece count through an int
    // pointer.
    getEventDispatcher()->dispatchCustomEvent("newBacon", &mSerialNum);
}

void BaconMachine::showSounds(bool shown) {
    BatchMachine::showSounds(shown);
    eng::AudioEngine::getInstance().setEffectVolume(mDoneSoundId,
                                                    shown ? GameData::EffectVol * DoneGain : 0.f);
}
