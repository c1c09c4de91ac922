// The soda machine of the drink counter (every level): each cup shows three filling pictures in
// thirds of the production time, which is not rounded to whole seconds.
#pragma once

#include "kitchen/ProductMachine.h"

class SodaMachine : public ProductMachine {
public:
    static SodaMachine* create(int level);
    using ProductMachine::init;
    bool init(int level);

    SodaMachine() = default;

protected:
    eng::FiniteTimeAction* cupRun(eng::Sprite* cup) override;
};
