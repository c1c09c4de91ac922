// The progress bar every kitchen machine shows while a batch runs: a plain node squashed to half
// height, holding the "bar.bkg" picture and, above it with tag 100, a horizontal bar display of
// the "bar.content" picture that fills from the left. Hidden until a batch starts.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace eng {
class ProgressTimer;
}

class MachineBar : public eng::Node {
public:
    static constexpr int DisplayTag = 100;

    // Placed at the layout point `pointKey` ("coffeemachine2.bar", ...).
    static MachineBar* create(const std::string& pointKey);
    using eng::Node::init;
    bool init(const std::string& pointKey);

    // 0 to 100.
    void setPercent(float percent);
    float getPercent() const;
    // The share of `total` seconds that `elapsed` makes, as a percentage; full when there is no time.
    static float percentOf(float elapsed, float total);

    // Null when "bar.content" names no frame.
    eng::ProgressTimer* getDisplay() const { return mDisplay; }

    MachineBar() = default;

private:
    eng::ProgressTimer* mDisplay = nullptr;
};
