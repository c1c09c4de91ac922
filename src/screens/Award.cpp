// The daily award.
#include "screens/Award.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/reader/SceneReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

#include <algorithm>
#include <string>

namespace {
// Sent to the host twice, as 11 from init and as 10011 once the entry transition has finished.
constexpr int kScreenNumber = 11;
constexpr const char* kCountKey = "award.count";

// EffectVol works as an on/off switch here: anything other than exactly 1 means silence. init
// loads it before the first skip can ask for a sound.
void playSound(const char* path) {
    if (GameData::EffectVol == 1.f) eng::AudioEngine::getInstance().playEffect(path, false, 1.f, 0.f, 1.f);
}
} // namespace

// Keeps the day usable as an index into Rewards once 1 is subtracted: 0 or a negative streak gives
// 1, and 9 gives 7.
int Award::dayOf(int keepDay) {
    return std::clamp(keepDay, 1, static_cast<int>(Rewards.size()));
}

bool Award::init() {
    if (!eng::Layer::init()) return false;
    LSAdHandler::callAndroidFunction(kScreenNumber);
    GameData::EffectVol = stored::effectVol();
    GameData::IsEnglish = eng::Device::getLanguage() != eng::LanguageType::CHINESE;
    const int keepDay = stored::keepDay();
    mDay = dayOf(keepDay);
    if (mDay != keepDay) eng::log("Award: stored streak %d shown as day %d", keepDay, mDay);
    mReward = Rewards[static_cast<size_t>(mDay - 1)];
    mTicks = 0;
    mShown = 0.f;

    // With no layout the screen goes on with a bare node; the lookups below then find nothing, and
    // each result is checked before use.
    mRoot = eng::SceneReader::createNode(SceneFile);
    if (!mRoot) mRoot = eng::Node::create();
    addChild(mRoot);

    eng::Node* english = mRoot->getChildByName("Node_en");
    eng::Node* chinese = mRoot->getChildByName("Node_cn");
    eng::Node* language = GameData::IsEnglish ? english : chinese;
    if (eng::Node* other = GameData::IsEnglish ? chinese : english) other->setVisible(false);
    if (language) {
        mOkButton = dynamic_cast<eng::ui::Button*>(language->getChildByName("Button_ok"));
        if (eng::Node* back = language->getChildByName("back")) {
            // Three hops of half a second move the node by 240 to the right and 120 down in all.
            // The pulse has no end, so it is started from the callback as an action of its own,
            // after the hops.
            back->runAction(eng::Sequence::create(
                eng::JumpBy::create(0.5f, {80.f, -120.f}, 0.f, 1),
                eng::JumpBy::create(0.5f, {80.f, 0.f}, 60.f, 1),
                eng::JumpBy::create(0.5f, {80.f, 0.f}, 30.f, 1), eng::CallFuncN::create([](eng::Node* node) {
                    node->runAction(eng::RepeatForever::create(eng::Sequence::create(
                        eng::ScaleTo::create(1.f, 1.2f), eng::ScaleTo::create(1.f, 0.8f))));
                })));
        }
        // After the first pass each crawl covers 1200 units in 30 seconds, from x 1000 to x -200,
        // and starts over.
        if (eng::Node* tips = language->getChildByName("tips"))
            tips->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::MoveTo::create(30.f, {-200.f, 65.f}), eng::Place::create({1000.f, 65.f}))));
    }
    if (mOkButton) {
        mOkButton->addClickEventListener([this](eng::Ref* sender) { clickFunc(sender); });
        // Locked until skip makes its last call, about 2.4 seconds after the first.
        mOkButton->setTouchEnabled(false);
    }

    for (int i = 1; i <= static_cast<int>(Rewards.size()); ++i) {
        eng::Node* mask = mRoot->getChildByName("mask" + std::to_string(i));
        if (!mask) continue;
        eng::Node* lock = mask->getChildByName("lock");
        eng::Node* tick = mask->getChildByName("tick");
        // On day 3, masks 1 and 2 lose their lock and keep the tick, mask 3 turns transparent
        // until skip fades it in, and masks 4 to 7 keep the lock and lose the tick.
        if (i < mDay) {
            if (lock) lock->setVisible(false);
        } else if (i == mDay) {
            if (lock) lock->setVisible(false);
            mask->setOpacity(0);
            mTodayMask = mask;
        } else if (tick) {
            tick->setVisible(false);
        }
    }
    mMoneyText = dynamic_cast<eng::ui::Text*>(mRoot->getChildByName("money" + std::to_string(mDay)));
    schedule([this](float dt) { skip(dt); }, CountInterval, CountRepeats, 0.f, kCountKey);
    return true;
}

void Award::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    LSAdHandler::callAndroidFunction(10000 + kScreenNumber);
}

// Adds a sixtieth of the reward per call and prints it cut to a whole number: for 50 the first
// calls show 0, 1, 2. The 61st call prints mReward itself, since for 200 the running sum would by
// then be past 203.
void Award::skip(float) {
    playSound("sound/numSound.mp3");
    ++mTicks;
    mShown += static_cast<float>(mReward) / 60.f;
    // Must agree with the repeat count given to schedule, or the button would never unlock.
    const bool last = mTicks >= static_cast<int>(CountRepeats) + 1;
    const int shown = last ? mReward : static_cast<int>(mShown);
    if (mMoneyText) mMoneyText->setString(std::to_string(shown));
    if (!last) return;
    if (mOkButton) mOkButton->setTouchEnabled(true);
    if (mTodayMask) mTodayMask->runAction(eng::FadeIn::create(0.5f));
}

void Award::clickFunc(eng::Ref*) {
    // One reward per day: a second tap before the fade has taken the screen away adds nothing.
    if (mOkButton) mOkButton->setTouchEnabled(false);
    LSAdHandler::callAndroidFunction(1101);
    playSound("sound/clickSound.mp3");
    // Adds the full reward to the money stored at this moment, before the title screen is built.
    stored::setProperty(stored::property() + static_cast<float>(mReward));
    SceneFactory::replaceWithFade(SceneFactory::sceneGameStart());
}
