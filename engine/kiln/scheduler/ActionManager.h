#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace kiln {
class Action;
class Node;

// Steps the actions of every node on the stage once per frame, each node's in
// the order they were run. An action run on a node that is on the stage
// starts at once; on a node off the stage it waits and starts when the node
// enters. Either way its first step comes in the frame after the start. An
// action whose whole duration is zero, run on a node on the stage, completes
// inside the call that runs it.
//
// Callbacks inside a step may stop any action of their node (the running one
// included: its stop() is put off until its step returns), run new ones (they
// first step next frame) or remove the node (it stays alive until the step
// returns).
class ActionManager {
public:
    ActionManager();
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void setCurrentFrame(uint64_t frame) { _frame = frame; }
    uint64_t getCurrentFrame() const { return _frame; }

    void addAction(Action* action, Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    // For a node being destroyed: lets go of its actions without stopping
    // them (their stop() could reach into the half-destroyed node).
    void forgetTarget(Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    // Starts the node's waiting actions; they first step next frame.
    void onTargetEnter(Node* target);
    // Drops every action (stopping the started ones).
    void removeAll();

    void update(float dt);

private:
    struct Item {
        Action* action;  // retained; null once removed
        uint64_t stamp;
        bool started;
    };
    struct TargetActions {
        Node* target = nullptr;
        std::vector<Item> items;
        bool dead = false;
    };

    void startItem(TargetActions* t, size_t index);
    void stepItem(TargetActions* t, size_t index, float dt);
    void retire(Action* action, bool started, bool callStop = true);
    void removeItem(TargetActions* t, size_t index);
    void compact(TargetActions* t);
    void purge();
    TargetActions* find(const Node* target) const;

    uint64_t _frame = 0;
    int _updating = 0;
    std::vector<TargetActions*> _order;
    std::unordered_map<const Node*, TargetActions*> _byTarget;
    // Actions in the middle of their step, and the ones among them whose stop
    // has been put off.
    std::vector<Action*> _stepping;
    std::vector<Action*> _deferredStops;
};

}  // namespace kiln
