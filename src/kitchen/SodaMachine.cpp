// Soda: a third of the time per filling step ("soda_2.png", "soda_3.png"), then done.
#include "kitchen/SodaMachine.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
// Describes the soda machine as a recipe and supplies the filling steps of one cup. The shared
// base does the rest: it reads the recipe in initMachine, calls cupRun for each cup of a batch,
// and gets control back through finishCup. An introLevel of 0 means the longer first wait is never
// used.
const ProductMachine::Recipe SodaRecipe{.food = "soda",
                                        .pictureKey = "sodamachine%d",
                                        .timeKey = "sodamachine.time",
                                        .timeStep = 2.f,
                                        .wholeSeconds = false,
                                        .barKey = "sodamachine%d.bar",
                                        .introLevel = 0,
                                        .sound = "sound/sodaSound.mp3",
                                        .animKey = "soda.anim",
                                        .animPosKey = "soda.anim%d.%d",
                                        .cupKey = "soda%d.%d",
                                        .selectedFrame = "soda_sel.png",
                                        .finishedFrame = "soda_4.png"};
} // namespace

SodaMachine* SodaMachine::create(int level) {
    return eng::createWith<SodaMachine>(level);
}

bool SodaMachine::init(int level) {
    return initMachine(SodaRecipe, level);
}

eng::FiniteTimeAction* SodaMachine::cupRun(eng::Sprite* cup) {
    // With a production time of 12 seconds the picture changes at 4 and 8, and the cup is done at
    // 12, when the bar reaches 100 percent.
    float third = mProductionTime / 3.f;
    return eng::Sequence::create(
        eng::DelayTime::create(third), eng::CallFunc::create([cup] { cup->setSpriteFrame("soda_2.png"); }),
        eng::DelayTime::create(third), eng::CallFunc::create([cup] { cup->setSpriteFrame("soda_3.png"); }),
        eng::DelayTime::create(third),
        eng::CallFunc::create([this, cup] { finishCup(cup, SodaRecipe.finishedFrame, true, true); }));
}
