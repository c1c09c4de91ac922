// The fail screen.
#include "screens/Fail.h"

#include "engine/action/Actions.h"
#include "engine/core/Random.h"
#include "engine/event/EventDispatcher.h"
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
// Added to ScreenCode when the entry transition is over, so the host gets 9 from init and 10009
// then.
constexpr int OnStageOffset = 10000;
} // namespace

// The pointer is untyped, so the caller must pass a LevelResult or null. init copies the figures
// into mResult.
Fail* Fail::create(const void* result) {
    return eng::createWith<Fail>(result);
}

Fail::~Fail() = default;

// No guests at all counts as not too many, which also keeps the division away from zero. One lost
// and five served gives about 0.167 and false.
bool Fail::lostTooMany(int lost, int served) {
    const int guests = lost + served;
    if (guests <= 0) return false;
    // Single precision on purpose: its fifth lies just above 0.2, so losing exactly a fifth of
    // the guests already counts as too many.
    const float ratio = static_cast<float>(lost) / static_cast<float>(guests);
    // One lost of five gives a float slightly above 0.2, so the comparison in double is true;
    // against 0.2f it would be false.
    return static_cast<double>(ratio) > 0.2;
}

// The losing streak is looked at first, so the lost guests and the shortfall matter only below two
// losses in a row. The coin is called for exactly two losses and in no other case.
std::string Fail::messageText(int failures, int lost, int served, int shortfall,
                              const std::function<int()>& coin) {
    if (failures >= 4) return ResultScreen::text("fail.message4");
    if (failures == 3) return ResultScreen::text("fail.message3");
    if (failures == 2) return ResultScreen::text(coin() == 0 ? "fail.message2.1" : "fail.message2.2");
    if (lostTooMany(lost, served)) return ResultScreen::text("fail.message1.2");
    return ResultScreen::text("fail.message1.1") + std::to_string(shortfall) + " " +
           ResultScreen::text("fail.message1.1.ex");
}

bool Fail::init(const void* result) {
    if (!eng::Layer::init()) return false;
    if (result) mResult = *static_cast<const LevelResult*>(result);
    const LevelResult& figures = mResult;

    LSAdHandler::callAndroidFunction(ScreenCode);
    stored::setVictoryTime(0);
    // Counted here, well before showMessage reads it, so the board's text includes this loss: a
    // stored 1 becomes 2 and leads to one of the two message2 texts. Each screen set up adds one.
    stored::setFailTime(stored::failTime() + 1);

    eng::Node* root = eng::SceneReader::createNode(SceneFile);
    if (!root) root = eng::Node::create();
    addChild(root);
    mEffectNode = eng::ui::seekByName(root, "effectNode");
    mStarBoard = eng::ui::seekByName<eng::Sprite>(root, "starBoard");
    mNumBoard = eng::ui::seekByName<eng::Sprite>(root, "numBoard");

    eng::Node* language = ResultScreen::languageNode(root);
    eng::ui::Text* level = nullptr;
    if (language) {
        mTitle = eng::ui::seekByName<eng::ui::Text>(language, "title");
        level = eng::ui::seekByName<eng::ui::Text>(language, "level");
    }
    if (mTitle) mTitle->setVisible(false);

    // The four counts share interval and length and so run in step; only the turnover plays the
    // sound and triggers the ending. Profit may be negative: 300 turnover and 40 tips against 400
    // cost counts down to -60.
    countUp(root, "turnover", mTurnover, figures.turnover, &Fail::skipTurnOver);
    countUp(root, "tip", mTips, figures.tips, &Fail::skipTips);
    countUp(root, "cost", mCost, figures.cost, &Fail::skipCost);
    countUp(root, "profit", mProfit, figures.turnover + figures.tips - figures.cost, &Fail::skipProfit);

    mLostGuests = figures.lostGuests;
    // guestCount includes the lost guests: 20 guests with 6 lost leaves 14 served.
    mServedGuests = figures.guestCount - figures.lostGuests;
    mShortfall = figures.shortfall;
    if (auto* lost = eng::ui::seekByName<eng::ui::Text>(root, "customer_lost"))
        lost->setString(std::to_string(mLostGuests));
    if (auto* served = eng::ui::seekByName<eng::ui::Text>(root, "customer_serve"))
        served->setString(std::to_string(mServedGuests));
    if (auto* money = eng::ui::seekByName<eng::ui::Text>(root, "property"))
        money->setString(ResultScreen::money(stored::property(), false));

    // From left to right the first time rises by 2 while the last falls by 2, so the two add up to
    // 4 for each button.
    bindButton(root, "Button_select", &Fail::clickSelect, 0.f, {477.f, 44.f}, 4.f);
    bindButton(root, "Button_shop", &Fail::clickShop, 2.f, {555.f, 44.f}, 2.f);
    bindButton(root, "Button_replay", &Fail::clickReplay, 4.f, {628.f, 44.f}, 0.f);

    mSelectButton = eng::ui::seekByName<eng::ui::Button>(root, "Button_select");
    if (level) level->setString(std::to_string(GameData::CurLevel));
    return true;
}

// The name is both the layout node and the timer key, so each figure needs its own. The callback
// must step the same counter that is passed in. A text missing from the layout is fine, since
// CountUp::step checks for null.
void Fail::countUp(eng::Node* root, const char* name, CountUp& count, int target,
                   void (Fail::*callback)(float)) {
    count.start(target, eng::ui::seekByName<eng::ui::Text>(root, name));
    schedule([this, callback](float dt) { (this->*callback)(dt); }, CountUp::Interval, CountUp::Repeats, 0.f,
             name);
}

// mEffectNode is passed on to the pulse, so init has to look it up before binding. A button
// missing from the layout is left out.
void Fail::bindButton(eng::Node* root, const char* name, void (Fail::*handler)(eng::Ref*), float before,
                      eng::Vec2 burstAt, float after) {
    auto* button = eng::ui::seekByName<eng::ui::Button>(root, name);
    if (!button) return;
    button->addClickEventListener([this, handler](eng::Ref* sender) { (this->*handler)(sender); });
    ResultScreen::pulseButton(button, mEffectNode, before, burstAt, after);
}

void Fail::skipTurnOver(float) {
    ResultScreen::playEffect("sound/numSound.mp3");
    // step has not run yet, hence the + 1: on the 61st call getTicks still says 60. The ending
    // therefore starts in the same call that prints the final figure, 1.5 seconds after the first.
    if (mTurnover.getTicks() + 1 >= CountUp::Calls) finishTurnover();
    mTurnover.step();
}

void Fail::skipTips(float) {
    mTips.step();
}

void Fail::skipCost(float) {
    mCost.step();
}

void Fail::skipProfit(float) {
    mProfit.step();
}

// Reached once, from the last turnover call: swaps the boards to their fail pictures, reveals the
// title that init hid and sets it pulsing, then leaves MessageDelay seconds before the message
// board.
void Fail::finishTurnover() {
    if (mStarBoard) mStarBoard->setSpriteFrame(std::string("fail_starBoard.png"));
    if (mNumBoard) mNumBoard->setSpriteFrame(std::string("fail_numBoard.png"));
    if (mTitle) {
        mTitle->setVisible(true);
        mTitle->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::ScaleTo::create(1.f, 1.2f), eng::ScaleTo::create(1.f, 0.8f))));
    }
    ResultScreen::playEffect("sound/failSound.mp3");
    runAction(eng::Sequence::create(eng::DelayTime::create(MessageDelay),
                                    eng::CallFunc::create([this] { showMessage(); })));
}

void Fail::showMessage() {
    const std::string text = messageText(stored::failTime(), mLostGuests, mServedGuests, mShortfall,
                                         [] { return eng::Random::intBetween(0, 1); });
    mMessage = ResultScreen::showMessageBoard(this, text, 180.f, 28.f, 170.f);
}

// Only tells the host. The screen changes when listenFunc receives the same code back, so mLeaving
// is not set here. The shop button works the same way.
void Fail::clickSelect(eng::Ref*) {
    ResultScreen::playEffect("sound/clickSound.mp3");
    LSAdHandler::callAndroidFunction(SelectCode);
}

void Fail::clickShop(eng::Ref*) {
    ResultScreen::playEffect("sound/clickSound.mp3");
    LSAdHandler::callAndroidFunction(ShopCode);
}

// Replay does not wait for an answer from the host, so it checks and sets mLeaving itself.
void Fail::clickReplay(eng::Ref*) {
    if (mLeaving) return;
    mLeaving = true;
    LSAdHandler::callAndroidFunction(ReplayCode);
    ResultScreen::playEffect("sound/clickSound.mp3");
    SceneFactory::replaceWithFade(SceneFactory::sceneGameScene());
}

void Fail::listenFunc(eng::EventCustom* event) {
    if (!event || event->getEventName() != kDelayMessageEvent) return;
    const int code = ResultScreen::codeOf(event->getUserData());
    // Codes of other screens are ignored, and so is an answer that arrives after a switch has
    // begun.
    if (mLeaving || (code != ShopCode && code != SelectCode)) return;
    mLeaving = true;
    // The shop is pushed on top, so this screen comes back afterwards; level selection replaces
    // it.
    if (code == ShopCode)
        runAction(eng::CallFunc::create([] { SceneFactory::push(SceneFactory::sceneShop(), true); }));
    else if (code == SelectCode)
        runAction(
            eng::CallFunc::create([] { SceneFactory::replaceWithFade(SceneFactory::sceneSelectLevel()); }));
}

void Fail::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // Coming back from the shop enters here again without a new init, so the flag must be cleared
    // or the buttons would lead nowhere.
    mLeaving = false;
    LSAdHandler::callAndroidFunction(OnStageOffset + ScreenCode);
    getEventDispatcher()->addCustomEventListener(kDelayMessageEvent,
                                                 [this](eng::EventCustom* event) { listenFunc(event); });
    BackButton::bind(mSelectButton);
}

// Undoes what the entry set up. The listener is removed by event name, and the back key lets go of
// the select button, before another screen takes over.
void Fail::onExitTransitionDidStart() {
    getEventDispatcher()->removeCustomEventListeners(kDelayMessageEvent);
    BackButton::release();
    eng::Layer::onExitTransitionDidStart();
}
