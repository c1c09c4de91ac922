// The level selection: forty level buttons on four swipeable pages of ten, locked above the
// highest unlocked level, each open one with its number and best stars. A level button or the
// play button (the highest unlocked level) raises the store's gate and starts the level
// a second later; the return button goes back to the title screen.
#pragma once

#include "engine/scene/Scene.h"

namespace eng {
class Ref;
namespace ui {
class Button;
class PageView;
} // namespace ui
} // namespace eng

class SelectLevel : public eng::Layer {
public:
    static constexpr const char* SceneFile = "selectLevel/selectLevel.csb";
    static constexpr int ScreenCode = 2;
    static constexpr int ReturnCode = 201;
    static constexpr int StartCode = 202;
    static constexpr int LeftCode = 203;
    static constexpr int RightCode = 204;
    static constexpr int LevelCodeBase = 230;
    static constexpr int ReturnTag = 174;
    static constexpr int LeftTag = 100;
    static constexpr int RightTag = 200;
    static constexpr int Pages = 4;
    static constexpr int PerPage = 10;
    // Seconds the gate rises before the level starts.
    static constexpr float StartDelay = 1.f;

    ENG_CREATE_FUNC(SelectLevel)
    ~SelectLevel() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    bool init() override;

    // Where the i-th button (1 to 10) of a page sits on it.
    static eng::Vec2 buttonPosition(int i);

    void clickFunc(eng::Ref* sender);
    void callback(eng::Ref* sender);
    void scrollCallback(eng::Ref* sender);
    void expendLevelBtn(eng::ui::Button* button, int level);

    int getUnlockedLevel() const { return mUnlockedLevel; }
    eng::ui::PageView* getPageView() const { return mPageView; }
    // The button of level 1 to 40; null outside.
    eng::ui::Button* getLevelButton(int level) const;

    SelectLevel() = default;

private:
    void startLevel();

    int mUnlockedLevel = 1;
    // Set once a level or the title screen has been asked for: a second press in the same moment
    // (two fingers, a tap and the back key) would start a second switch over the first.
    bool mLeaving = false;
    eng::ui::PageView* mPageView = nullptr;
};
