// The flow of guests through a level: one at a time to the door, back out when it gives up, the
// takings when a table pays, and the end of the level: the closing pause, "gameover", and on
// "closeStore" the stored money, unlocked level and stars and the switch to the result screen.
#include "game/GameScene.h"

#include "config/AgentCreater.h"
#include "dining/Guest.h"
#include "dining/PayRecord.h"
#include "engine/action/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Random.h"
#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "game/LevelResult.h"
#include "game/LevelTable.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr const char* kArrivalKey = "guestAppear";
constexpr float kClosingPause = 3.f;
constexpr float kEndSoundToGameover = 8.f;
constexpr int kVibrateMs = 500;

void playEffect(const char* path) {
    eng::AudioEngine::getInstance().playEffectWithVolume(path, GameData::EffectVol);
}

template <class T> void removeFirst(std::vector<T>& list, const T& value) {
    auto found = std::find(list.begin(), list.end(), value);
    if (found != list.end()) list.erase(found);
}

} // namespace

// Does nothing while an arrival is pending or when no guest is left to come, so callers need not
// check either.
void GameScene::scheduleGuest(float low, float high) {
    if (mGuestsToCome <= 0 || isScheduled(kArrivalKey)) return;
    scheduleOnce([this](float dt) { guestAppear(dt); }, eng::Random::realBetween(low, high), kArrivalKey);
}

// Brings in one guest. mGuestsToCome falls here, at arrival, while mGuestsLeft falls only when a
// guest is gone; the level closes on the second, so guests still inside hold it open.
void GameScene::guestAppear(float) {
    if (mGuestsToCome <= 0 || mGuestTypes.empty()) return;
    --mGuestsToCome;
    if (mGuestsToCome == 0 && mOpenSign)
        if (eng::SpriteFrame* closed = eng::SpriteFrameCache::getInstance().getSpriteFrameByName("close.png"))
            mOpenSign->setSpriteFrame(closed);
    if (mCustomerText) mCustomerText->setString(std::to_string(mGuestsToCome));

    const int type = mGuestTypes[static_cast<size_t>(
        eng::Random::intBetween(0, static_cast<int>(mGuestTypes.size()) - 1))];
    Guest* guest = Guest::create(type);
    if (!guest) {
        // The guest cannot be had: it counts as gone, so the level can still close.
        --mGuestsLeft;
        scheduleGuest(2.f, 4.f);
        // scheduleGuest did nothing if this was the last one to come, so the end of the level has
        // to be tested here too.
        if (!mClosing && mGuestsLeft == 0) startClosing();
        return;
    }
    guest->setPosition(AgentCreater::getPoint("guest.pos"));
    guest->setScale(0.8f);
    mFloorPanel->addChild(guest);
    mDoorGuest = guest;

    std::vector<std::string> order;
    if (!mOrderList.empty()) {
        const size_t index =
            GameData::CurLevel == 1
                ? 0
                : static_cast<size_t>(eng::Random::intBetween(0, static_cast<int>(mOrderList.size()) - 1));
        // Copied, because the entry is erased from mOrderList below. Level 1 takes index 0 each
        // time, so its orders come in list order.
        order = mOrderList[index];
    }
    guest->setFoodList(order);
    guest->runAction(eng::MoveBy::create(0.5f, {-150.f, 0.f}));
    guest->stand();

    if (!mOrderList.empty()) removeFirst(mOrderList, order);
    // The type is out of the pool while its guest is in; guestLeave or doorGuestLost puts it back.
    removeFirst(mGuestTypes, type);

    if (GameData::ShowHint) showHintStep();
}

// A guest lost at the door is taken off mGuestsLeft by doorGuestLost. One lost elsewhere only
// raises mLostGuests here; the other kind of event is what lowers mGuestsLeft and returns the
// type.
void GameScene::guestLeave(eng::EventCustom* event) {
    const std::string_view name = event->getEventName();
    if (name == "guestLost") {
        ++mLostGuests;
        const bool atDoor = event->getUserData() && *static_cast<const bool*>(event->getUserData());
        if (atDoor) doorGuestLost();
    } else {
        --mGuestsLeft;
        if (const int* type = static_cast<const int*>(event->getUserData())) mGuestTypes.push_back(*type);
        if (GameData::ShowHint) {
            scheduleGuest(2.f, 4.f);
            if (mHintStep == 21) GameData::ShowHint = false;
        }
    }
    // Both branches can bring the count to zero. mClosing lets the closing sequence start once,
    // even if more events follow.
    if (!mClosing && mGuestsLeft == 0) startClosing();
}

void GameScene::doorGuestLost() {
    --mGuestsLeft;
    Guest* guest = mDoorGuest;
    mDoorGuest = nullptr;
    if (guest) {
        mGuestTypes.push_back(guest->getGuestType());
        // The guest goes back the 150 units it came in by, and the door sound and the shake come
        // only after that 0.5 s walk.
        guest->runAction(eng::Sequence::create(eng::MoveBy::create(0.5f, {150.f, 0.f}),
                                               eng::CallFunc::create([this] {
                                                   playEffect("sound/door_close.mp3");
                                                   shakeScreen();
                                               }),
                                               eng::RemoveSelf::create()));
    }
    scheduleGuest(2.f, 4.f);
}

// Sets mClosing first, which keeps callers from starting this twice. The end sound comes after 3 s
// and "gameover" 8 s later, 11 s in all. Nothing is stored here; that waits for "closeStore".
void GameScene::startClosing() {
    mClosing = true;
    runAction(eng::Sequence::create(
        eng::DelayTime::create(kClosingPause),
        eng::CallFunc::create([] { playEffect("sound/game_end.mp3"); }),
        eng::DelayTime::create(kEndSoundToGameover),
        eng::CallFunc::create([this] { getEventDispatcher()->dispatchCustomEvent("gameover"); })));
}

void GameScene::shakeScreen() {
    if (mGridNode) {
        // The three moves add up to zero (5 - 10 + 5), so after ten rounds of 0.04 s the grid
        // stands where it began.
        eng::Sequence* shake = eng::Sequence::create(eng::MoveBy::create(0.01f, {0.f, 5.f}),
                                                     eng::MoveBy::create(0.02f, {0.f, -10.f}),
                                                     eng::MoveBy::create(0.01f, {0.f, 5.f}));
        mGridNode->runAction(eng::Repeat::create(shake, 10));
    }
    LSAdHandler::vibrateJNI(kVibrateMs);
}

// The event name decides the type the data pointer is cast to, so a sender must pass an int or a
// PayRecord to match. Events that need data are ignored without it.
void GameScene::listenFunc(eng::EventCustom* event) {
    const std::string_view name = event->getEventName();
    void* data = event->getUserData();
    if (name == "clickBtn") {
        if (data) clickBtn(*static_cast<const int*>(data));
    } else if (name == "getPayFor") {
        if (data) getPayFor(*static_cast<const PayRecord*>(data));
    } else if (name == "closeStore") {
        closeStore();
    } else if (name == "orderDish") {
        orderDish();
    } else if (name == "newBacon" || name == "newChips") {
        if (!data) return;
        if (name == "newBacon")
            newBacon(*static_cast<const int*>(data));
        else
            newChips(*static_cast<const int*>(data));
    }
}

void GameScene::getPayFor(const PayRecord& record) {
    playEffect("sound/goldSound.mp3");
    mTurnover += record.pay;
    mTips += record.tip;
    mMoney += record.pay + record.tip;
    if (mTurnoverText) mTurnoverText->setString(std::to_string(static_cast<int>(mTurnover)));
    if (eng::ParticleSystem* money = eng::ParticleSystem::create("paricleEffect/moneyEffect.plist")) {
        money->setAutoRemoveOnFinish(true);
        money->setPosition(record.x, record.y);
        addChild(money, 10);
        money->runAction(eng::Sequence::create(
            eng::EaseBackOut::create(eng::MoveTo::create(0.5f, {716.f, 81.f})), eng::RemoveSelf::create()));
    }
}

// Tests the highest bar first. With a target of 100 and a menu turnover of 200, three stars need
// 210, two need 200 and one needs 150, so a sum of 120 meets the target yet earns no star.
int GameScene::starsFor(float sum, int target, float menuTurnover) {
    if (sum >= 1.05f * menuTurnover) return 3;
    if (sum >= menuTurnover) return 2;
    if (sum >= 0.5f * (static_cast<float>(target) + menuTurnover)) return 1;
    return 0;
}

void GameScene::closeStore() {
    const int level = GameData::CurLevel;
    const float sum = mTurnover + mTips;
    stored::setProperty(mMoney - mCost);
    // Playing a level below the limit again leaves the limit alone, and the last level cannot push
    // it past LevelCount.
    if (level >= stored::limitLevel()) stored::setLimitLevel(std::min(level + 1, keys::LevelCount));
    const int stars = starsFor(sum, mTargetTurnover, mMenuTurnover);
    if (stars > stored::levelStar(level)) stored::setLevelStar(level, stars);

    LevelResult result;
    result.turnover = static_cast<int32_t>(mTurnover);
    result.tips = static_cast<int32_t>(mTips);
    result.cost = static_cast<int32_t>(mCost);
    result.lostGuests = mLostGuests;
    result.guestCount = LevelTable::guestCount(level);
    // Worked out from the parts already cut to whole numbers: turnover 80.6 and tips 10.7 against
    // a target of 100 give 100 - 80 - 10 = 10.
    result.shortfall = mTargetTurnover - result.turnover - result.tips;

    const bool won = sum >= static_cast<float>(mTargetTurnover);
    // result is a local, so the scene maker has to take what it needs before this method returns.
    SceneFactory::replaceWithFade(won ? SceneFactory::sceneVictory(&result)
                                      : SceneFactory::sceneFail(&result));
}
