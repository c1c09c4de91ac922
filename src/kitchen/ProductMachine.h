// The base of the drink counter's machines (coffee, soda, ice cream). A machine makes as many
// cups per batch as its upgrade level, shows a bar while it works, then holds the cups until the
// player takes them one by one; taking the last starts the next batch. The base alone makes
// nothing; the three machines describe themselves with a Recipe and share the batch code here.
#pragma once

#include "config/ImageViewEx.h"
#include "kitchen/MachineHooks.h"

#include <string>
#include <vector>

namespace eng {
class FiniteTimeAction;
class Sprite;
} // namespace eng
class MachineBar;

class ProductMachine : public ImageViewEx {
public:
    // What tells one machine from another.
    struct Recipe {
        const char* food;       // the food code handed out
        const char* pictureKey; // "%d": the level; its layout value names the machine's frame
        const char* timeKey;    // base seconds per batch
        float timeStep;         // seconds saved per two levels
        bool wholeSeconds;      // the time is truncated to whole seconds
        const char* barKey;     // "%d": the level; the bar's layout point
        int introLevel;         // on this level, while "level<N>.first" is set, the first start waits longer
        const char* sound;      // working sound, or null
        const char* animKey;    // working animation's layout key, or null
        const char* animPosKey; // "%d.%d": level, cup; where each working animation stands
        const char* cupKey;     // "%d.%d": level, cup; the cup's sprite key
        const char* selectedFrame;
        const char* finishedFrame;
    };

    // Tag of the working animations; each finishing cup removes one.
    static constexpr int WorkAnimTag = 1;

    virtual bool getIsWorking() const { return mIsWorking; }
    // The food code of the cup handed out, or "" when there is none to hand out.
    virtual std::string takeProduct();
    // Starts a batch; nothing while one runs.
    virtual void reloadProduct();
    // The last cup shows its picked or its finished picture.
    void click() override;
    void unclick() override;

    // The cups of the current batch (children of the machine); the last is handed out next.
    const std::vector<eng::Sprite*>& getProducts() const { return mProducts; }
    int getLevel() const { return mLevel; }
    // Seconds per batch at this level.
    float getProductionTime() const { return mProductionTime; }
    unsigned getSoundId() const { return mSoundId; }
    MachineBar* getBar() const { return mHooks.bar(); }
    const std::string& getMachineName() const { return mName; }

    // The "clickBtn" handler the machine listens with while on stage: the HUD's counter button
    // tag (2 food, 3 drink) decides whether its sounds are heard.
    void listenFunc(eng::EventCustom* event) { mHooks.listen(event); }
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    ProductMachine();

protected:
    static constexpr float FirstStart = 4.f;
    static constexpr float IntroFirstStart = 10.5f;

    bool initMachine(const Recipe& recipe, int level);
    void showLastCup(const char* frame);
    // The steps one cup runs from the start of the batch to its finish.
    virtual eng::FiniteTimeAction* cupRun(eng::Sprite* cup) = 0;
    // At batch start, before the cups are made.
    virtual void beginBatch() {}
    // A cup is done: working ends, one working animation goes, the sound stops, the bar hides,
    // and the cup shows `frame` (null keeps its picture).
    void finishCup(eng::Sprite* cup, const char* frame, bool removeAnimation, bool stopSound);
    // The drink counter on show: the working sound at effect volume x 0.8; else silent.
    void showSounds(bool shown);
    // The working sound's volume while the drink counter is shown.
    static float shownVolume();

    bool mIsWorking = false;
    std::vector<eng::Sprite*> mProducts;
    const Recipe* mRecipe = nullptr;
    float mProductionTime = 0.f;
    std::string mName;
    int mLevel = 1;
    unsigned mSoundId = 0;
    MachineHooks mHooks;
};
