// Machine progress bars.
#include "kitchen/MachineBar.h"

#include "config/AgentCreater.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

// Builds a hidden bar at a layout point and shows a percentage as the filled part of its picture.
// The owner turns elapsed time into a share with percentOf, hands it to setPercent, and shows or
// hides the node itself. When the content picture is missing, setPercent does nothing and
// getPercent answers 0.
MachineBar* MachineBar::create(const std::string& pointKey) {
    return eng::createWith<MachineBar>(pointKey);
}

bool MachineBar::init(const std::string& pointKey) {
    if (!eng::Node::init()) return false;
    setScaleY(0.5f);
    setVisible(false);
    setPosition(AgentCreater::getPoint(pointKey));
    // Missing pictures leave the bar empty; the machine works all the same.
    if (eng::Sprite* background = AgentCreater::getSpriteByPlist("bar.bkg")) addChild(background);
    if (eng::Sprite* content = AgentCreater::getSpriteByPlist("bar.content")) {
        mDisplay = eng::ProgressTimer::create(content);
        if (mDisplay) {
            // The display holds the sprite but takes none of its placement.
            mDisplay->setPosition(content->getPosition());
            mDisplay->setAnchorPoint(content->getAnchorPoint());
            mDisplay->setType(eng::ProgressTimer::Type::Bar);
            mDisplay->setMidpoint({0.f, 0.5f});
            // Growth is horizontal only; with the midpoint on the left edge, 25 percent fills the
            // left quarter.
            mDisplay->setBarChangeRate({1.f, 0.f});
            mDisplay->setPercentage(0.f);
            addChild(mDisplay, 0, DisplayTag);
        }
    }
    return true;
}

void MachineBar::setPercent(float percent) {
    if (mDisplay) mDisplay->setPercentage(percent);
}

float MachineBar::getPercent() const {
    return mDisplay ? mDisplay->getPercentage() : 0.f;
}

float MachineBar::percentOf(float elapsed, float total) {
    // Guards the division below; otherwise 3 of 12 seconds gives 25.
    if (total <= 0.f) return 100.f;
    return elapsed / total * 100.f;
}
