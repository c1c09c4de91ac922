// The victory screen: the level's figures count up from zero, then the boards light up, the
// title pulses, the stars held for the level grow one a second and a message board slides in
// with a comment on the winning streak. Level selection and the shop wait for the host's answer;
// replay and next start a level at once.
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

class Victory : public eng::Layer {
public:
    static constexpr const char* SceneFile = "victory.csb";
    static constexpr int ScreenCode = 8;
    static constexpr int SelectCode = 801;
    static constexpr int ShopCode = 802;
    static constexpr int ReplayCode = 803;
    static constexpr int NextCode = 804;
    static constexpr int LastLevel = 40;

    // `result` points at the LevelResult of the level won; it is read here only. Null reads zeros.
    static Victory* create(const void* result);
    using eng::Layer::init;
    bool init(const void* result);
    ~Victory() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    // The layout key (without the language suffix) of the message for a win of `level` with
    // `victories` wins in a row, this one included; `coin` tosses a fair 0 or 1, only when the
    // rules leave the choice to chance.
    static std::string messageKey(int level, int victories, const std::function<int()>& coin);
    // Seconds from the end of the count-up to the message board, by the stars shown.
    static float messageDelay(int stars);

    void skipTurnOver(float dt);
    void skipTips(float dt);
    void skipCost(float dt);
    void skipProfit(float dt);
    void clickSelect(eng::Ref* sender);
    void clickShop(eng::Ref* sender);
    void clickReplay(eng::Ref* sender);
    void clickNext(eng::Ref* sender);
    void listenFunc(eng::EventCustom* event);

    // The figures handed over, as copied at set-up.
    const LevelResult& getResult() const { return mResult; }
    const CountUp& getTurnover() const { return mTurnover; }
    const CountUp& getTips() const { return mTips; }
    const CountUp& getCost() const { return mCost; }
    const CountUp& getProfit() const { return mProfit; }
    eng::Node* getRoot() const { return mRoot; }
    eng::ui::Text* getTitle() const { return mTitle; }
    eng::Sprite* getStarBoard() const { return mStarBoard; }
    eng::Sprite* getNumBoard() const { return mNumBoard; }
    eng::Node* getEffectNode() const { return mEffectNode; }
    // The stars shown at the end of the count-up, and the board's label once it is shown.
    int getStarCount() const { return mStarCount; }
    eng::Label* getMessage() const { return mMessage; }

    Victory() = default;

private:
    void countUp(const char* name, CountUp& count, int target, void (Victory::*callback)(float));
    void finishTurnover();
    void showStars();
    void showMessage();
    void bindButton(const char* name, void (Victory::*handler)(eng::Ref*), float before, eng::Vec2 burstAt,
                    float after);

    LevelResult mResult;
    CountUp mTurnover;
    CountUp mCost;
    CountUp mProfit;
    CountUp mTips;
    eng::ui::Text* mTitle = nullptr;
    eng::Node* mRoot = nullptr;
    eng::Sprite* mStarBoard = nullptr;
    eng::Sprite* mNumBoard = nullptr;
    eng::Node* mEffectNode = nullptr;
    int mStarCount = 0;
    eng::Label* mMessage = nullptr;
    // Set once another screen has been asked for, until this one is entered again (back from the
    // shop): a second press in the same moment would start a second switch over the first.
    bool mLeaving = false;
    // What the back key presses.
    eng::Node* mSelectButton = nullptr;
};
