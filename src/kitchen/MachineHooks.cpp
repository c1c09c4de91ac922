// The machines' shared bar clock and counter listening.
#include "kitchen/MachineHooks.h"

#include "engine/event/Event.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "kitchen/MachineBar.h"

#include <utility>

// Gives a machine its progress bar and its reaction to the counter buttons. makeBar() must succeed
// before startBar() and advanceBar(), which use the bar unchecked; entered() and exiting() add and
// remove the click listener that feeds listen().
MachineHooks::MachineHooks(eng::Node* machine, Counter counter, std::function<void(bool)> showSounds)
    : mMachine(machine), mCounter(counter), mShowSounds(std::move(showSounds)) {}

bool MachineHooks::makeBar(const std::string& pointKey) {
    mBar = MachineBar::create(pointKey);
    if (!mBar) return false;
    mMachine->addChild(mBar);
    return true;
}

void MachineHooks::startBar() {
    mBar->setPercent(0.f);
    mBar->setVisible(true);
    mElapsed = 0.f;
}

void MachineHooks::advanceBar(float dt, float total) {
    // After 2 of 8 seconds the bar stands at 25 percent.
    mElapsed += dt;
    mBar->setPercent(MachineBar::percentOf(mElapsed, total));
}

void MachineHooks::listen(eng::EventCustom* event) {
    const int* tag = static_cast<const int*>(event->getUserData());
    // Clicks without a tag, or from other buttons, leave the sounds as they are.
    if (!tag || (*tag != kFoodCounterTag && *tag != kDrinkCounterTag)) return;
    bool foodShown = *tag == kFoodCounterTag;
    // Equality serves both counters: for a drink machine the drink tag compares false with false
    // and turns its sounds on.
    mShowSounds(foodShown == (mCounter == Counter::Food));
}

void MachineHooks::entered(const eng::Node* counter) {
    if (counter && counter->isVisible()) mShowSounds(true);
    mMachine->getEventDispatcher()->addCustomEventListener(
        kClickEvent, [this](eng::EventCustom* event) { listen(event); });
}

void MachineHooks::exiting() {
    mMachine->getEventDispatcher()->removeCustomEventListeners(kClickEvent);
}
