// Updates and timers. Entries added during a frame start with the next frame; entries removed
// during a frame are marked dead and swept afterwards, so callbacks may change the lists freely.
#include "engine/scene/Scheduler.h"

#include "engine/action/ActionManager.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times add up in floating point; a hair of tolerance keeps 60 frames of 1/60 s at 1 s.
constexpr double kTimeEpsilon = 1e-7;
} // namespace

// Runs each frame's actions, node updates and timers, and hands over functions queued by other
// threads. Targets are held as plain pointers and retained only around a call, so a target must be
// unscheduled before it is destroyed. While update() runs, mUpdating makes removals mark entries
// dead and sends new timers to mAddedTimers; compact() then merges and sweeps. Queued functions
// are separate: update() does not run them, so runFunctionsFromOtherThreads() has to be called as
// well.
Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

bool Scheduler::targetPaused(const Node* target) {
    return target && target->isPaused();
}

void Scheduler::scheduleUpdate(Node* target) {
    for (UpdateEntry& entry : mUpdates)
        if (entry.target == target) {
            // Reviving a dead entry that is not yet swept keeps its old place in the order and
            // avoids a second entry for the same target.
            entry.dead = false;
            return;
        }
    mUpdates.push_back({target, false});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (UpdateEntry& entry : mUpdates)
        if (entry.target == target && !entry.dead) {
            entry.dead = true;
            mNeedsCompact = true;
        }
    if (!mUpdating) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(mUpdates.begin(), mUpdates.end(),
                       [&](const UpdateEntry& e) { return e.target == target && !e.dead; });
}

// Both lists are searched so that a timer added during this frame can already be changed or
// removed. Dead timers are skipped, so a key that was just unscheduled can be scheduled again as a
// new timer.
Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) {
    for (auto* list : {&mTimers, &mAddedTimers})
        for (auto& timer : *list)
            if (!timer->dead && timer->target == target && timer->key == key) return timer.get();
    return nullptr;
}

const Scheduler::Timer* Scheduler::findTimer(const Node* target, const std::string& key) const {
    return const_cast<Scheduler*>(this)->findTimer(target, key);
}

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval, unsigned repeat,
                         float delay, const std::string& key) {
    if (Timer* existing = findTimer(target, key)) {
        // Rescheduling keeps the timer's place but takes the new settings.
        existing->interval = std::max(0.f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.f, delay);
        existing->callback = std::move(callback);
        return;
    }
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = std::move(callback);
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    (mUpdating ? mAddedTimers : mTimers).push_back(std::move(timer));
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    if (Timer* timer = findTimer(target, key)) {
        timer->dead = true;
        mNeedsCompact = true;
    }
    if (!mUpdating) compact();
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    for (auto* list : {&mTimers, &mAddedTimers})
        for (auto& timer : *list)
            if (timer->target == target && !timer->dead) {
                timer->dead = true;
                mNeedsCompact = true;
            }
    for (UpdateEntry& entry : mUpdates)
        if (entry.target == target && !entry.dead) {
            entry.dead = true;
            mNeedsCompact = true;
        }
    if (!mUpdating) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return findTimer(target, key) != nullptr;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mFunctionsMutex);
    mFunctions.push_back(std::move(fn));
}

void Scheduler::runFunctionsFromOtherThreads() {
    {
        std::lock_guard<std::mutex> lock(mFunctionsMutex);
        if (mFunctions.empty()) return;
        // Swapping under the lock and running outside it lets a function queue another without
        // deadlock; that one waits for the next call.
        mRunningFunctions.swap(mFunctions);
    }
    for (auto& fn : mRunningFunctions)
        fn();
    mRunningFunctions.clear();
}

// Adds the frame's time and fires once for each wait it covers, carrying the rest over. With an
// interval of 0.5 and no delay, a first frame of 1.2 s gives two calls and leaves 0.2 s.
void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    bool forever = timer.repeat == kRepeatForever;
    // The first call waits for the delay, or for one interval when there is none.
    double firstWait = timer.delay > 0 ? timer.delay : timer.interval;
    while (!timer.dead && !targetPaused(timer.target)) {
        double wait = timer.calls == 0 ? firstWait : timer.interval;
        if (timer.elapsed + kTimeEpsilon < wait) break;
        // The tolerance can let a call through slightly early, so the remainder is kept from going
        // below zero.
        timer.elapsed = std::max(0.0, timer.elapsed - wait);
        ++timer.calls;
        // The first call is not a repeat: a repeat of 2 ends the timer at its third call.
        bool last = !forever && timer.calls > timer.repeat;
        if (last) {
            // Marked dead before the callback runs, so the callback can schedule the same key
            // again and get a new timer.
            timer.dead = true;
            mNeedsCompact = true;
        }
        // The callback may unschedule this very timer or destroy its target; keep the target alive.
        Node* target = timer.target;
        if (target) target->retain();
        // The callback runs from a local copy, because rescheduling its own key from inside would
        // replace the stored function while it is executing.
        auto callback = last ? std::move(timer.callback) : timer.callback;
        callback(static_cast<float>(wait > 0 ? wait : dt));
        if (target) target->release();
        // An interval of zero means once per frame, not once per loop turn.
        if (timer.interval <= 0) break;
    }
}

void Scheduler::update(float dt) {
    dt *= mTimeScale;
    mUpdating = true;
    if (mActionManager) mActionManager->update(dt);

    // The count is taken after the actions, so an update that an action schedules still runs this
    // frame, while one added by another update waits for the next.
    for (size_t i = 0, n = mUpdates.size(); i < n; ++i) {
        // Copied, because an update that schedules another node can make the vector reallocate.
        UpdateEntry entry = mUpdates[i];
        if (entry.dead || targetPaused(entry.target)) continue;
        entry.target->retain();
        entry.target->update(dt);
        entry.target->release();
    }

    for (size_t i = 0, n = mTimers.size(); i < n; ++i) {
        Timer& timer = *mTimers[i];
        if (timer.dead || targetPaused(timer.target)) continue;
        runTimer(timer, dt);
    }
    mUpdating = false;
    compact();
}

void Scheduler::compact() {
    // Merging comes before the sweep, so timers added and removed within the same frame are
    // dropped too.
    if (!mAddedTimers.empty()) {
        for (auto& timer : mAddedTimers)
            mTimers.push_back(std::move(timer));
        mAddedTimers.clear();
    }
    if (!mNeedsCompact) return;
    mNeedsCompact = false;
    std::erase_if(mTimers, [](const std::unique_ptr<Timer>& t) { return t->dead; });
    std::erase_if(mUpdates, [](const UpdateEntry& e) { return e.dead; });
}

} // namespace eng
