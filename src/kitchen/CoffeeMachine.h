// The coffee machine of the drink counter (from level 10): cups fill while working animations run
// over them, all finishing together after the production time.
#pragma once

#include "kitchen/ProductMachine.h"

class CoffeeMachine : public ProductMachine {
public:
    // `level`: the stored upgrade level, also the cups per batch.
    static CoffeeMachine* create(int level);
    using ProductMachine::init;
    bool init(int level);

    CoffeeMachine() = default;

protected:
    eng::FiniteTimeAction* cupRun(eng::Sprite* cup) override;
};
