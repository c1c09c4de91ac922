// The sausage grill of the food counter: cooks four sausages per batch, which the player takes
// one at a time onto a hotdog tray; taking the last starts the next batch. The cooking time is
// the length of the phase animations; the bar counts on a fixed 12 seconds.
#pragma once

#include "config/ImageViewEx.h"
#include "engine/action/Animation.h"
#include "kitchen/MachineHooks.h"

#include <vector>

namespace eng {
class Sprite;
}
class MachineBar;

class SausageMachine : public ImageViewEx {
public:
    static constexpr int BatchSize = 4;
    // Seconds from creation to the first batch.
    static constexpr float FirstStart = 4.f;

    ENG_CREATE_FUNC(SausageMachine)
    bool init() override;

    virtual bool getIsCooked() const { return mIsCooked; }
    // While cooked: the last sausage stops and shows "sausage_select.png".
    void click() override;
    // While cooked: the last sausage, if still, plays the cooked animation again.
    void unclick() override;
    // Removes the last cooked sausage; the last of all starts a new batch. Nothing while the grill
    // is empty or still cooking.
    void takeSausage();
    // Starts a batch of four.
    void reloadSausage();

    const std::vector<eng::Sprite*>& getSausages() const { return mSausages; }
    MachineBar* getBar() const { return mHooks.bar(); }
    unsigned getSoundId() const { return mSoundId; }

    // The "clickBtn" handler the machine listens with while on stage: the HUD's counter button
    // tag (2 food, 3 drink) decides whether its sounds are heard.
    void listenFunc(eng::EventCustom* event) { mHooks.listen(event); }
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    SausageMachine();

private:
    void cooked(eng::Sprite* sausage);
    void playCooked(eng::Sprite* sausage);
    // The food counter on show: the done sound at effect volume x 0.5; else silent.
    void showSounds(bool shown);

    bool mIsCooked = false;
    std::vector<eng::Sprite*> mSausages;
    // Held, so they outlive a clearing of the animation cache.
    eng::RefPtr<eng::Animation> mFirstPhase;
    eng::RefPtr<eng::Animation> mSecondPhase;
    eng::RefPtr<eng::Animation> mCookedLoop;
    unsigned mSoundId = 0;
    int mBarTime = 12;
    MachineHooks mHooks;
};
