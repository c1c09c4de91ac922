// The ice-cream machine of the drink counter (from level 18): no working sound or animation; the
// machine turns to its working picture at the first batch and stays so, and each cup plays the
// serving animation in its last second.
#pragma once

#include "kitchen/ProductMachine.h"

class IcecreamMachine : public ProductMachine {
public:
    static IcecreamMachine* create(int level);
    using ProductMachine::init;
    bool init(int level);

    IcecreamMachine() = default;

protected:
    void beginBatch() override;
    eng::FiniteTimeAction* cupRun(eng::Sprite* cup) override;
};
