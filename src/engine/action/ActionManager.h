// Steps the actions of every node once per frame. Actions belong to their node (it retains
// them); this keeps the list of nodes that have actions, in the order they first got one.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    // Lets go of a target's actions without stopping them: the target is being destroyed.
    void forgetTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    void update(double dt);

private:
    void removeAt(Node* target, size_t index, bool stop);
    void removeAll(Node* target, bool stop);
    void unregister(Node* target);
    void sweepTargets();

    std::vector<Node*> mTargets;
    bool mUpdating = false;
    bool mTargetsHaveHoles = false;
    // Counts null slots left in nodes' lists during an update, so lists without any are not swept.
    unsigned mRemovedWhileUpdating = 0;
};

} // namespace eng
