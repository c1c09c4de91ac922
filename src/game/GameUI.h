// The HUD over the game layer: the pause button, the two counter buttons (only the one for the
// counter not shown can be pressed), the rubbish bin, the level number with its circling sparkle,
// and the level target banner. Its buttons report "clickBtn" with their number to the game layer;
// on "gameover" it lowers the store-closing gate.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class Sprite;
namespace ui {
class Button;
}
} // namespace eng
class MenuItemImageEx;

class GameUI : public eng::Layer {
public:
    enum ButtonTag { PauseTag = 1, FoodTag = 2, DrinkTag = 3, RubbishTag = 4 };
    static constexpr const char* SceneFile = "gameui.csb";

    ENG_CREATE_FUNC(GameUI)
    bool init() override;

    // Every button's handler, by the sender's tag.
    void callback(eng::Ref* sender);
    // The level target banner, black at opacity 150.
    void initTurnover();

    // Restores the pause picture and listens to "gameover".
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    MenuItemImageEx* getPauseItem() const { return mPauseItem; }
    eng::ui::Button* getFoodBtn() const { return mFoodBtn; }
    eng::ui::Button* getDrinkBtn() const { return mDrinkBtn; }
    eng::ui::Button* getRubbishBtn() const { return mRubbishBtn; }
    eng::Sprite* getRubbishCover() const { return mRubbishCover; }

    GameUI() = default;

private:
    static void setUsable(eng::ui::Button* button, bool usable);
    void setPausePicture(const char* frame);
    void sendClick(int tag);

    MenuItemImageEx* mPauseItem = nullptr;
    eng::ui::Button* mFoodBtn = nullptr;
    eng::ui::Button* mDrinkBtn = nullptr;
    eng::Sprite* mRubbishCover = nullptr;
    // Beside the text's members, for the tools and the tests.
    eng::ui::Button* mRubbishBtn = nullptr;
};
