// The victory screen.
#include "screens/Victory.h"

#include "config/AgentCreater.h"
#include "engine/action/Actions.h"
#include "engine/action/Animation.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/reader/SceneReader.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIHelper.h"
#include "flow/BackButton.h"
#include "flow/LSAdHandler.h"
#include "flow/SceneFactory.h"
#include "screens/ResultScreen.h"
#include "state/GameData.h"
#include "state/StoredKeys.h"

namespace {
// Runs the screen after a won level as a timed sequence. init() copies the figures, updates the
// stored streaks and schedules four counters; the last turnover tick calls finishTurnover(), which
// reveals the title and stars and, after a delay, the message board. Replay and next switch scenes
// directly, while select and shop send a code to the host and switch only when listenFunc()
// receives that code. Those switches share mLeaving, so a second one cannot start over the first.
constexpr int OnStageOffset = 10000;
} // namespace

Victory* Victory::create(const void* result) {
    return eng::createWith<Victory>(result);
}

Victory::~Victory() = default;

// The level rule comes before the streak: level 15 gives "victory.message15" even after three
// wins, while level 40 falls through to the streak keys. Streaks above three share the key for
// three.
std::string Victory::messageKey(int level, int victories, const std::function<int()>& coin) {
    // Every fifth level has a word of its own; the last level has none, as the game ends there.
    if (level % 5 == 0 && level != LastLevel) return "victory.message" + std::to_string(level);
    if (victories >= 3) return "victory.message3";
    if (victories == 2) return "victory.message2";
    return coin() == 0 ? "victory.message1.1" : "victory.message1.2";
}

// With stars, the board comes two seconds after the last one is full: in showStars() star k waits
// k - 1 seconds and grows for one, so three stars are done at 3 and the board follows at 5. Change
// the two together.
float Victory::messageDelay(int stars) {
    switch (stars) {
    case 3:
        return 5.f;
    case 2:
        return 4.f;
    case 1:
        return 3.f;
    default:
        return 0.5f;
    }
}

// Each call adds a win to the stored streak, so it must run once per level won.
bool Victory::init(const void* result) {
    if (!eng::Layer::init()) return false;
    if (result) mResult = *static_cast<const LevelResult*>(result);
    const LevelResult& figures = mResult;

    LSAdHandler::callAndroidFunction(ScreenCode);
    // A win ends the losing streak. The winning streak is raised here, before showMessage() reads
    // it: a stored 1 becomes 2, so this win is already included when the message is chosen.
    stored::setFailTime(0);
    stored::setVictoryTime(stored::victoryTime() + 1);

    mRoot = eng::SceneReader::createNode(SceneFile);
    // An empty node stands in when the scene yields none, so the lookups below still have a root
    // to search.
    if (!mRoot) mRoot = eng::Node::create();
    addChild(mRoot);
    mEffectNode = eng::ui::seekByName(mRoot, "effectNode");
    mStarBoard = eng::ui::seekByName<eng::Sprite>(mRoot, "starBoard");
    mNumBoard = eng::ui::seekByName<eng::Sprite>(mRoot, "numBoard");

    eng::Node* language = ResultScreen::languageNode(mRoot);
    eng::ui::Text* level = nullptr;
    if (language) {
        mTitle = eng::ui::seekByName<eng::ui::Text>(language, "title");
        level = eng::ui::seekByName<eng::ui::Text>(language, "level");
    }
    // Stays hidden until finishTurnover() shows it.
    if (mTitle) mTitle->setVisible(false);

    countUp("turnover", mTurnover, figures.turnover, &Victory::skipTurnOver);
    countUp("tip", mTips, figures.tips, &Victory::skipTips);
    countUp("cost", mCost, figures.cost, &Victory::skipCost);
    // Profit is not handed over but worked out here: turnover 120, tips 30 and cost 50 count up to
    // 100.
    countUp("profit", mProfit, figures.turnover + figures.tips - figures.cost, &Victory::skipProfit);

    if (auto* lost = eng::ui::seekByName<eng::ui::Text>(mRoot, "customer_lost"))
        lost->setString(std::to_string(figures.lostGuests));
    if (auto* served = eng::ui::seekByName<eng::ui::Text>(mRoot, "customer_serve"))
        served->setString(std::to_string(figures.guestCount - figures.lostGuests));
    if (auto* money = eng::ui::seekByName<eng::ui::Text>(mRoot, "property"))
        money->setString(ResultScreen::money(stored::property(), true));

    // The waits before and after add up to 6 for each button, and the first rises in steps of 2,
    // which staggers the four. Changing one wait without its partner would break that equal total.
    bindButton("Button_select", &Victory::clickSelect, 0.f, {476.f, 43.f}, 6.f);
    bindButton("Button_shop", &Victory::clickShop, 2.f, {533.f, 43.f}, 4.f);
    bindButton("Button_replay", &Victory::clickReplay, 4.f, {593.f, 43.f}, 2.f);
    bindButton("Button_next", &Victory::clickNext, 6.f, {651.f, 43.f}, 0.f);

    mSelectButton = eng::ui::seekByName<eng::ui::Button>(mRoot, "Button_select");
    if (level) level->setString(std::to_string(GameData::CurLevel));
    return true;
}

// The name serves twice, as the text node to look up and as the key of the schedule, so each
// figure needs its own. The count gets its target before its ticks are scheduled.
void Victory::countUp(const char* name, CountUp& count, int target, void (Victory::*callback)(float)) {
    count.start(target, eng::ui::seekByName<eng::ui::Text>(mRoot, name));
    schedule([this, callback](float dt) { (this->*callback)(dt); }, CountUp::Interval, CountUp::Repeats, 0.f,
             name);
}

void Victory::bindButton(const char* name, void (Victory::*handler)(eng::Ref*), float before,
                         eng::Vec2 burstAt, float after) {
    auto* button = eng::ui::seekByName<eng::ui::Button>(mRoot, name);
    if (!button) return;
    button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    ResultScreen::pulseButton(button, mEffectNode, before, burstAt, after);
}

// Turnover leads the four counters: it alone plays the tick sound and triggers the finish. The
// test runs before step(), hence the + 1: with 10 calls, the finish would come when 9 ticks are
// already counted.
void Victory::skipTurnOver(float) {
    ResultScreen::playEffect("sound/numSound.mp3");
    if (mTurnover.getTicks() + 1 >= CountUp::Calls) finishTurnover();
    mTurnover.step();
}

void Victory::skipTips(float) {
    mTips.step();
}

void Victory::skipCost(float) {
    mCost.step();
}

void Victory::skipProfit(float) {
    mProfit.step();
}

// Order matters here: showStars() sets mStarCount, which messageDelay() reads at the end to time
// the board.
void Victory::finishTurnover() {
    if (mStarBoard) mStarBoard->setSpriteFrame(std::string("victory_starBoard.png"));
    if (mNumBoard) mNumBoard->setSpriteFrame(std::string("victory_numBoard.png"));
    if (mTitle) {
        mTitle->setVisible(true);
        mTitle->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.f, 1.2f), eng::ScaleTo::create(1.f, 0.8f))));
    }
    if (eng::ParticleSystem* effect = eng::ParticleSystem::create("paricleEffect/victoryEffect.plist")) {
        effect->setPosition(400.f, 490.f);
        effect->setAutoRemoveOnFinish(true);
        addChild(effect);
    }
    ResultScreen::playEffect("sound/victorySound.mp3");
    showStars();

    if (mEffectNode) {
        eng::Sprite* sparkle = eng::Sprite::create();
        sparkle->setPosition(AgentCreater::getPoint("effect2"));
        if (eng::Animate* animate = AgentCreater::getAnimateByPlist("effect2"))
            sparkle->runAction(eng::RepeatForever::create(animate));
        mEffectNode->addChild(sparkle);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(messageDelay(mStarCount)),
                                    eng::CallFunc::create([this] { showMessage(); })));
}

// The stars come from the store, not from mResult, so the level's stars must be saved before the
// count-up ends. A value outside 1 to 3 shows none and leaves the short message delay.
void Victory::showStars() {
    const int stars = stored::levelStar(GameData::CurLevel);
    mStarCount = stars >= 1 && stars <= 3 ? stars : 0;
    for (int k = 1; k <= mStarCount; ++k) {
        eng::Sprite* star = AgentCreater::getSpriteByPlist("star-" + std::to_string(k));
        if (!star) continue;
        star->setScale(0.f);
        addChild(star, 1);
        eng::RepeatForever* pulse = eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.f, 1.1f), eng::ScaleTo::create(1.f, 0.9f)));
        // The first star grows at once; the second waits one second and the third two, so each
        // starts as the one before reaches full size.
        if (k == 1)
            star->runAction(eng::Sequence::create(eng::ScaleTo::create(1.f, 1.f), pulse));
        else
            star->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(k - 1)),
                                                  eng::ScaleTo::create(1.f, 1.f), pulse));
    }
}

void Victory::showMessage() {
    const std::string key =
        messageKey(GameData::CurLevel, stored::victoryTime(), [] { return eng::Random::intBetween(0, 1); });
    mMessage = ResultScreen::showMessageBoard(this, ResultScreen::text(key), 170.f, 32.f, 190.f);
}

// Only reports the press. mLeaving stays unset until listenFunc() gets the answer, so the other
// buttons still work while the host has not replied.
void Victory::clickSelect(eng::Ref*) {
    ResultScreen::playEffect("sound/clickSound.mp3");
    LSAdHandler::callAndroidFunction(SelectCode);
}

void Victory::clickShop(eng::Ref*) {
    ResultScreen::playEffect("sound/clickSound.mp3");
    LSAdHandler::callAndroidFunction(ShopCode);
}

// CurLevel is left alone, so the same level is played again. The flag is set first, which makes a
// second press during the fade return early.
void Victory::clickReplay(eng::Ref*) {
    if (mLeaving) return;
    mLeaving = true;
    LSAdHandler::callAndroidFunction(ReplayCode);
    ResultScreen::playEffect("sound/clickSound.mp3");
    SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
}

void Victory::clickNext(eng::Ref*) {
    if (mLeaving) return;
    mLeaving = true;
    LSAdHandler::callAndroidFunction(NextCode);
    ResultScreen::playEffect("sound/clickSound.mp3");
    // There is no level after the last: the player goes back to choose one.
    if (GameData::CurLevel >= LastLevel) {
        SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel());
        return;
    }
    // Raised before the game scene is requested, so the new scene starts with the next level: 38
    // becomes 39. At level 40 the branch above has already returned.
    GameData::CurLevel += 1;
    SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
}

// Takes the host's answer to clickSelect() or clickShop(). Other codes are ignored, as is an
// answer arriving after a switch has begun, such as one following a press on replay.
void Victory::listenFunc(eng::EventCustom* event) {
    if (!event || event->getEventName() != kDelayMessageEvent) return;
    const int code = ResultScreen::codeOf(event->getUserData());
    if (mLeaving || (code != ShopCode && code != SelectCode)) return;
    mLeaving = true;
    // The shop is pushed, so this screen stays beneath it and is entered again later; level
    // selection replaces it. Both run as actions rather than directly in the event callback.
    if (code == ShopCode)
        runAction(eng::CallFunc::create([] { SceneFactory::push(SceneFactory::sceneShop(), true); }));
    else if (code == SelectCode)
        runAction(
            eng::CallFunc::create([] { SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel()); }));
}

// Also runs on the return from the shop, where clearing mLeaving makes the buttons work again. The
// host gets 10008 here, against the plain 8 sent by init().
void Victory::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    mLeaving = false;
    LSAdHandler::callAndroidFunction(OnStageOffset + ScreenCode);
    getEventDispatcher()->addCustomEventListener(kDelayMessageEvent,
                                                 [this](eng::EventCustom* event) { listenFunc(event); });
    BackButton::bind(mSelectButton);
}

// Undoes the listener and back key binding made on entry, so a screen on top, such as the shop,
// does not share them. The listeners are removed by event name, not one by one.
void Victory::onExitTransitionDidStart() {
    getEventDispatcher()->removeCustomEventListeners(kDelayMessageEvent);
    BackButton::release();
    eng::Layer::onExitTransitionDidStart();
}
