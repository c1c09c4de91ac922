// The daily award: a row of seven days, the ones already collected in the streak ticked, today's
// reward counting up, and an OK button that adds it to the player's money and goes on to the
// title screen. The streak itself is kept by the loading screen; this screen only reads it.
#pragma once

#include "engine/scene/Scene.h"

#include <array>

namespace eng::ui {
class Button;
class Text;
} // namespace eng::ui

class Award : public eng::Layer {
public:
    static constexpr const char* SceneFile = "award/awardLayer.csb";
    static constexpr std::array<int, 7> Rewards = {50, 60, 80, 100, 130, 160, 200};
    // The count-up: the first call and this many more, this far apart.
    static constexpr unsigned CountRepeats = 60;
    static constexpr float CountInterval = 0.04f;

    ENG_CREATE_FUNC(Award)
    ~Award() override = default;
    void onEnterTransitionDidFinish() override;
    bool init() override;

    // One step of the count-up.
    void skip(float dt);
    void clickFunc(eng::Ref* sender);

    // The day of the streak shown: the stored one, brought into 1 to 7 (a hand-edited store may
    // hold anything there).
    static int dayOf(int keepDay);

    int getDay() const { return mDay; }
    int getReward() const { return mReward; }
    eng::ui::Text* getMoneyText() const { return mMoneyText; }
    eng::ui::Button* getOkButton() const { return mOkButton; }
    eng::Node* getTodayMask() const { return mTodayMask; }
    eng::Node* getRoot() const { return mRoot; }

private:
    eng::ui::Text* mMoneyText = nullptr;
    eng::ui::Button* mOkButton = nullptr;
    eng::Node* mTodayMask = nullptr;
    int mReward = 0;
    int mTicks = 0;
    float mShown = 0.f;
    int mDay = 1;
    eng::Node* mRoot = nullptr;
};
