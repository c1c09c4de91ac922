// The fail screen, the victory screen's twin: the same count-ups, boards, title pulse and message
// board, a comment chosen from the losing streak and how many guests were lost, and three
// buttons (level selection and the shop through the host's answer, replay at once).
#pragma once

#include "engine/scene/Scene.h"
#include "game/LevelResult.h"
#include "screens/CountUp.h"

#include <functional>
#include <string>

namespace eng {
class Label;
class Ref;
class Sprite;
class EventCustom;
namespace ui {
class Text;
}
} // namespace eng

class Fail : public eng::Layer {
public:
    static constexpr const char* SceneFile = "fail.csb";
    static constexpr int ScreenCode = 9;
    static constexpr int SelectCode = 901;
    static constexpr int ShopCode = 902;
    static constexpr int ReplayCode = 903;
    // Seconds from the end of the count-up to the message board.
    static constexpr float MessageDelay = 2.f;

    // `result` points at the LevelResult of the level lost; it is read here only. Null reads zeros.
    static Fail* create(const void* result);
    using eng::Layer::init;
    bool init(const void* result);
    ~Fail() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // The board's text for the `failures`-th loss in a row with `lost` of `lost` + `served` guests
    // lost and `shortfall` missing from the pass mark; `coin` tosses a fair 0 or 1, only when the
    // rules leave the choice to chance. Layout texts in the current language.
    static std::string messageText(int failures, int lost, int served, int shortfall,
                                   const std::function<int()>& coin);
    // Whether so many guests were lost that the board speaks of them rather than of the money.
    static bool lostTooMany(int lost, int served);

    void skipTurnOver(float dt);
    void skipTips(float dt);
    void skipCost(float dt);
    void skipProfit(float dt);
    void clickSelect(eng::Ref* sender);
    void clickShop(eng::Ref* sender);
    void clickReplay(eng::Ref* sender);
    void listenFunc(eng::EventCustom* event);

    // The figures handed over, as copied at set-up.
    const LevelResult& getResult() const { return mResult; }
    const CountUp& getTurnover() const { return mTurnover; }
    const CountUp& getTips() const { return mTips; }
    const CountUp& getCost() const { return mCost; }
    const CountUp& getProfit() const { return mProfit; }
    eng::ui::Text* getTitle() const { return mTitle; }
    eng::Sprite* getStarBoard() const { return mStarBoard; }
    eng::Sprite* getNumBoard() const { return mNumBoard; }
    eng::Label* getMessage() const { return mMessage; }

    Fail() = default;

private:
    void countUp(eng::Node* root, const char* name, CountUp& count, int target,
                 void (Fail::*callback)(float));
    void finishTurnover();
    void showMessage();
    void bindButton(eng::Node* root, const char* name, void (Fail::*handler)(eng::Ref*), float before,
                    eng::Vec2 burstAt, float after);

    eng::ui::Text* mTitle = nullptr;
    eng::Sprite* mStarBoard = nullptr;
    eng::Sprite* mNumBoard = nullptr;
    eng::Node* mEffectNode = nullptr;
    LevelResult mResult;
    CountUp mTurnover;
    CountUp mCost;
    CountUp mProfit;
    CountUp mTips;
    int mLostGuests = 0;
    int mServedGuests = 0;
    int mShortfall = 0;
    eng::Label* mMessage = nullptr;
    // Set once another screen has been asked for, until this one is entered again (back from the
    // shop): a second press in the same moment would start a second switch over the first.
    bool mLeaving = false;
    // What the back key presses.
    eng::Node* mSelectButton = nullptr;
};
