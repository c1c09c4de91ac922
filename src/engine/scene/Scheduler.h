// Per-frame updates and timers, run once per frame by the director. Timing is exact across
// frame lengths: a timer fires once per interval that a long frame spans.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Node;
class ActionManager;

class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // First call after `delay`, or after one `interval` when there is no delay; `repeat` further
    // calls follow (kRepeatForever: no end). Scheduling an existing key replaces its settings.
    // A null target is the engine's own: never paused.
    void schedule(Node* target, std::function<void(float)> callback, float interval, unsigned repeat,
                  float delay, const std::string& key);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAllForTarget(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Runs `fn` on the main thread during the next frame, after the timers. Thread-safe.
    void performFunctionInMainThread(std::function<void()> fn);

    // One frame: actions, then per-frame updates, then timers, each in the order scheduled.
    void update(float dt);
    // The queued main-thread functions, in the order they were queued.
    void runFunctionsFromOtherThreads();

    void setActionManager(ActionManager* manager) { mActionManager = manager; }
    // Scales every dt handed to actions, updates and timers (1 = real time).
    void setTimeScale(float scale) { mTimeScale = scale; }
    float getTimeScale() const { return mTimeScale; }

private:
    struct UpdateEntry {
        Node* target = nullptr;
        bool dead = false;
    };
    struct Timer {
        Node* target = nullptr;
        std::string key;
        std::function<void(float)> callback;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned calls = 0;
        double elapsed = 0;
        bool dead = false;
    };
    void runTimer(Timer& timer, float dt);
    Timer* findTimer(const Node* target, const std::string& key);
    const Timer* findTimer(const Node* target, const std::string& key) const;
    static bool targetPaused(const Node* target);
    void compact();

    ActionManager* mActionManager = nullptr;
    float mTimeScale = 1.f;
    std::vector<UpdateEntry> mUpdates;
    // Timers live in stable blocks so an entry is never moved while its callback runs.
    std::vector<std::unique_ptr<Timer>> mTimers;
    std::vector<std::unique_ptr<Timer>> mAddedTimers;
    bool mUpdating = false;
    bool mNeedsCompact = false;

    std::mutex mFunctionsMutex;
    std::vector<std::function<void()>> mFunctions;
    std::vector<std::function<void()>> mRunningFunctions;
};

} // namespace eng
