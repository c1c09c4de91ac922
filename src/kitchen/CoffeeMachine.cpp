// Coffee: wait the production time, then the cup is done.
#include "kitchen/CoffeeMachine.h"

#include "engine/action/Actions.h"
#include "engine/scene/Sprite.h"

namespace {
// Supplies the coffee settings and the per-cup action to the shared product machine code. init()
// hands the recipe to initMachine(), and cupRun() builds a delay followed by finishCup() for the
// cup it is given. The designated initialisers must keep the order in which Recipe declares its
// fields.
const ProductMachine::Recipe CoffeeRecipe{.food = "coffee",
                                          .pictureKey = "coffeemachine%d",
                                          .timeKey = "coffeemachine.time",
                                          .timeStep = 3.f,
                                          .wholeSeconds = true,
                                          .barKey = "coffeemachine%d.bar",
                                          .introLevel = 10,
                                          .sound = "sound/coffeeSound.mp3",
                                          .animKey = "coffee.anim",
                                          .animPosKey = "coffee.anim%d.%d",
                                          .cupKey = "coffee%d.%d",
                                          .selectedFrame = "coffee_sel.png",
                                          .finishedFrame = "coffee.png"};
} // namespace

CoffeeMachine* CoffeeMachine::create(int level) {
    return eng::createWith<CoffeeMachine>(level);
}

bool CoffeeMachine::init(int level) {
    return initMachine(CoffeeRecipe, level);
}

// mProductionTime is read when the action is built, so a later change does not affect a cup
// already running. The callback keeps a raw pointer, so the cup must outlive the action.
eng::FiniteTimeAction* CoffeeMachine::cupRun(eng::Sprite* cup) {
    return eng::Sequence::create(eng::DelayTime::create(mProductionTime), eng::CallFunc::create([this, cup] {
                                     finishCup(cup, CoffeeRecipe.finishedFrame, true, true);
                                 }));
}
