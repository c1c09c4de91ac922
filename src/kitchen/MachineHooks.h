// What every kitchen machine does the same way, held by each machine since their bases differ:
// the progress bar counted up while a batch runs, and the machine's sounds following the counter
// on show. The HUD sends "clickBtn" with the pressed counter button's tag; a machine listens
// from the end of its entrance to the start of its exit.
#pragma once

#include <functional>
#include <string>

namespace eng {
class EventCustom;
class Node;
} // namespace eng
class MachineBar;

class MachineHooks {
public:
    static constexpr const char* kClickEvent = "clickBtn";
    // The HUD's counter buttons, as the "clickBtn" payload.
    static constexpr int kFoodCounterTag = 2;
    static constexpr int kDrinkCounterTag = 3;

    enum class Counter { Food, Drink };

    // `machine` holds this object. `showSounds(true)` runs when the machine's own counter comes
    // on show, `showSounds(false)` when the other counter does.
    MachineHooks(eng::Node* machine, Counter counter, std::function<void(bool)> showSounds);
    MachineHooks(const MachineHooks&) = delete;
    MachineHooks& operator=(const MachineHooks&) = delete;

    // The hidden bar at the layout point `pointKey`, added to the machine. False when it cannot
    // be made.
    bool makeBar(const std::string& pointKey);
    MachineBar* bar() const { return mBar; }
    // A batch starts: the bar empty and on show, its clock at zero.
    void startBar();
    // Adds `dt` to the batch clock and fills the bar to its share of `total` seconds.
    void advanceBar(float dt, float total);

    // After the machine's base entrance hook: sounds on when `counter` (the layer the machine
    // stands on) is visible, then listening.
    void entered(const eng::Node* counter);
    // Before the machine's base exit hook. Removes every "clickBtn" listener: the machines of
    // both counters leave the stage together.
    void exiting();
    // A "clickBtn" event: tag 2 (food counter shown) or 3 (drink counter shown) switches the
    // sounds; any other tag, or none, changes nothing.
    void listen(eng::EventCustom* event);

private:
    eng::Node* mMachine = nullptr;
    Counter mCounter = Counter::Food;
    std::function<void(bool)> mShowSounds;
    MachineBar* mBar = nullptr;
    float mElapsed = 0.f;
};
