// The loading screen, the first scene after launch: reads the waitress skeletons, the sprite
// sheets and the large pictures one at a time in the background behind a progress bar, then
// sends the player to the daily award on the first start of a day, or to the title screen.
#pragma once

#include "engine/scene/Scene.h"

#include <string>
#include <vector>

namespace eng {
class Texture2D;
namespace ui {
class LoadingBar;
}
} // namespace eng

class Preload : public eng::Layer {
public:
    static constexpr const char* SceneFile = "preload/preload.csb";
    // A streak of days in a row never counts past a week.
    static constexpr int kMaxKeepDay = 7;

    ENG_CREATE_FUNC(Preload)
    ~Preload() override;
    void onEnterTransitionDidFinish() override;
    void update(float dt) override;
    bool init() override;

    // The background load of the current item has finished; registers what it belongs to.
    void imageAsyncCallback(eng::Texture2D* texture);
    // True on the first start of a calendar day. Records today as the last start and keeps the
    // streak of days in a row: the day after the last start adds one (up to a week), a later day
    // starts again at one, the same day changes nothing. A clock set back before the last start
    // gives nothing and leaves the stored date alone, so turning the clock back and forth does
    // not hand out a reward per turn.
    static bool isEveryDayFirst();

    eng::ui::LoadingBar* getProgressBar() const { return mProgressBar; }
    int getTotal() const { return mTotal; }
    int getLoaded() const { return mLoaded; }

private:
    // The picture item `index` waits for in the background.
    std::string pictureOf(int index) const;

    eng::ui::LoadingBar* mProgressBar = nullptr;
    std::vector<std::string> mPictures;
    std::vector<std::string> mSheets;
    std::vector<std::string> mSkeletons;
    int mTotal = 0;
    int mLoaded = 0;
    bool mBusy = false;
    std::string mCurrent;
    // The picture being loaded, so that a screen leaving early can drop its callback.
    std::string mCurrentPicture;
};
