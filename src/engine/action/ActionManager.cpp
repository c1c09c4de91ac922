// Steps actions node by node. A removed action leaves a null slot while its node's list is being
// stepped; slots and targets are swept when the step is over.
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace eng {

// Takes a reference to the action and registers the node when it has no entry yet. Because stop()
// keeps the original target, an action that has already run can't be added again; add a clone
// instead. An action added during an update is started at once but first stepped in the next
// update, as the loops there fix their counts beforehand.
void ActionManager::addAction(Action* action, Node* target) {
    assert(action && target);
    assert(!action->getOriginalTarget() && "an action runs on one node at a time");
    action->retain();
    target->mActions.push_back(action);
    if (!target->mRegisteredForActions) {
        target->mRegisteredForActions = true;
        target->mActionTargetIndex = mTargets.size();
        mTargets.push_back(target);
    }
    action->startWithTarget(target);
}

void ActionManager::removeAt(Node* target, size_t index, bool stop) {
    Action* action = target->mActions[index];
    if (!action) return;
    // A stop reaches every step of a composite, so one stopped from its own callback ends there.
    if (stop && action->isRunning()) action->stop();
    if (mUpdating) {
        target->mActions[index] = nullptr;
        ++mRemovedWhileUpdating;
    } else {
        target->mActions.eraseAt(index);
    }
    action->release();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Node* target = action->getOriginalTarget();
    if (!target) return;
    auto& list = target->mActions;
    auto it = std::find(list.begin(), list.end(), action);
    if (it != list.end()) removeAt(target, static_cast<size_t>(it - list.begin()), true);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    removeAll(target, true);
}

void ActionManager::forgetTarget(Node* target) {
    removeAll(target, false);
}

void ActionManager::removeAll(Node* target, bool stop) {
    if (!target) return;
    auto& list = target->mActions;
    for (size_t i = list.size(); i-- > 0;)
        removeAt(target, i, stop);
    // Also while stepping: the target may be on its way to destruction.
    unregister(target);
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    auto& list = target->mActions;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->getTag() == tag) {
            removeAt(target, i, true);
            return;
        }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    auto& list = target->mActions;
    for (size_t i = list.size(); i-- > 0;)
        if (list[i] && list[i]->getTag() == tag) removeAt(target, i, true);
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (Action* action : target->mActions)
        if (action && action->getTag() == tag) return action;
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<size_t>(std::count_if(target->mActions.begin(), target->mActions.end(),
                                             [](const Action* a) { return a != nullptr; }));
}

// Does nothing while the node still has a live action; null slots don't count. Clearing the flag
// lets a later addAction register the node again at a new index.
void ActionManager::unregister(Node* target) {
    if (!target->mRegisteredForActions || getNumberOfRunningActionsInTarget(target) > 0) return;
    target->mRegisteredForActions = false;
    // Leaves a hole, swept at the next update: removing many nodes stays linear.
    assert(mTargets[target->mActionTargetIndex] == target);
    mTargets[target->mActionTargetIndex] = nullptr;
    mTargetsHaveHoles = true;
}

// Closes the holes in place and keeps the order: [A, null, C] becomes [A, C], and C's stored index
// changes from 2 to 1. Without that index update, unregister would clear another node's entry.
void ActionManager::sweepTargets() {
    if (!mTargetsHaveHoles) return;
    mTargetsHaveHoles = false;
    size_t kept = 0;
    for (Node* target : mTargets) {
        if (!target) continue;
        target->mActionTargetIndex = kept;
        mTargets[kept++] = target;
    }
    mTargets.resize(kept);
}

void ActionManager::update(double dt) {
    bool outer = !mUpdating;
    if (outer) sweepTargets();
    mUpdating = true;
    for (size_t t = 0, targetCount = mTargets.size(); t < targetCount; ++t) {
        Node* target = mTargets[t];
        if (!target || target->isPaused()) continue;
        target->retain();
        auto& list = target->mActions;
        unsigned removedBefore = mRemovedWhileUpdating;
        for (size_t i = 0, n = list.size(); i < n; ++i) {
            Action* action = list[i];
            if (!action) continue;
            // The step may run game code that stops this action or destroys its node's tree.
            action->retain();
            if (action->step(dt) && list[i] == action) removeAt(target, i, true);
            action->release();
            if (target->isPaused()) break;
        }
        if (mRemovedWhileUpdating != removedBefore) list.eraseNulls();
        if (list.empty()) {
            target->mRegisteredForActions = false;
            mTargets[t] = nullptr;
            mTargetsHaveHoles = true;
        }
        target->release();
    }
    if (outer) {
        mUpdating = false;
        sweepTargets();
    }
}

} // namespace eng
