/*
 * Keeps a list of retained actions for each node and steps them from update. Callbacks can add or
 * remove actions at any moment, so a removal only empties its slot and marks whole lists dead;
 * purge frees them once no update or step is under way. Indices and list pointers therefore stay
 * good during a step. The frame number must advance between updates, because an action is passed
 * over while it equals the frame of its start.
 */
#include "kiln/scheduler/ActionManager.h"

#include <algorithm>

#include "kiln/action/Action.h"
#include "kiln/base/Log.h"
#include "kiln/node/Caller.h"
#include "kiln/node/Node.h"

namespace kiln {

ActionManager::ActionManager() = default;

ActionManager::~ActionManager()
{
    removeAll();
}

ActionManager::TargetActions* ActionManager::find(const Node* target) const
{
    auto it = _byTarget.find(target);
    return it == _byTarget.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target)
{
    if (!action || !target) {
        log("ActionManager: runAction needs an action and a node");
        return;
    }
    if (action->getTarget() && action->getTarget() != target) {
        log("ActionManager: this action already runs on another node");
        return;
    }
    TargetActions* t = find(target);
    if (!t) {
        t = new TargetActions;
        t->target = target;
        _order.push_back(t);
        _byTarget[target] = t;
    }
    // One action holds one slot and one reference per node, so running it twice is refused.
    for (const Item& item : t->items) {
        if (item.action == action) {
            log("ActionManager: this action already runs on this node");
            return;
        }
    }
    // This reference belongs to the slot; stepItem or retire gives it back.
    action->retain();
    t->items.push_back({action, _frame, false});
    if (!target->isRunning())
        return;
    size_t index = t->items.size() - 1;
    startItem(t, index);
    // Null for an action without a finite duration, which then waits for update. A paused node
    // also leaves its zero-length action to a later update.
    auto* finite = dynamic_cast<FiniteTimeAction*>(action);
    if (finite && finite->getDuration() <= 0 && !target->isPaused())
        stepItem(t, index, 0);
}

// The slot is filled in before the start call, because starting may run further actions and move
// the items in memory, leaving the reference dangling. A removal during the start also sees it as
// started and so stops it. The extra retain keeps the action alive through such a removal.
void ActionManager::startItem(TargetActions* t, size_t index)
{
    Item& item = t->items[index];
    item.started = true;
    item.stamp = _frame;
    Action* action = item.action;
    action->retain();
    action->startWithTarget(t->target);
    action->release();
}

// Holds the node and the action for the whole step, since a callback may drop the last other
// reference to either. Raising _updating keeps purge from deleting the list meanwhile, also when
// the step comes from addAction rather than update.
void ActionManager::stepItem(TargetActions* t, size_t index, float dt)
{
    Action* action = t->items[index].action;
    Node* node = t->target;
    node->retain();
    action->retain();
    // Lets retire see that this action is in mid-step. It is a stack because a callback can run a
    // zero-length action, which steps inside this one.
    _stepping.push_back(action);
    ++_updating;
    action->step(dt);
    --_updating;
    _stepping.pop_back();

    auto deferred = std::find(_deferredStops.begin(), _deferredStops.end(), action);
    if (deferred != _deferredStops.end()) {
        // Stopped by a callback of its own step; the list's reference came along.
        _deferredStops.erase(deferred);
        action->stop();
        action->release();
    } else if (!t->dead && index < t->items.size() && t->items[index].action == action && action->isDone()) {
        // The slot is checked again above because the step may have emptied it. It is cleared
        // before stop(), so a removal made from there cannot release the action a second time.
        t->items[index].action = nullptr;
        action->stop();
        action->release();
    }
    action->release();
    node->release();
}

// Takes over the slot's reference. An action in mid-step is interrupted and the reference passes
// to _deferredStops, for stepItem to stop and release. Otherwise a started action is stopped, or
// merely loses its target when callStop is false, and a waiting one is just released.
void ActionManager::retire(Action* action, bool started, bool callStop)
{
    if (callStop && std::find(_stepping.begin(), _stepping.end(), action) != _stepping.end()) {
        action->interrupt();
        _deferredStops.push_back(action);
        return;
    }
    if (started && callStop)
        action->stop();
    else if (started)
        action->setTarget(nullptr);
    action->release();
}

// Empties the slot before retiring the action, so calls made from stop() no longer find it. The
// slot itself stays, which keeps the indices of running loops valid.
void ActionManager::removeItem(TargetActions* t, size_t index)
{
    Item& item = t->items[index];
    Action* action = item.action;
    bool started = item.started;
    item.action = nullptr;
    if (action)
        retire(action, started);
}

void ActionManager::removeAction(Action* action)
{
    if (!action)
        return;
    auto removeFrom = [&](TargetActions* t) {
        for (size_t i = 0; i < t->items.size(); ++i) {
            if (t->items[i].action == action) {
                removeItem(t, i);
                return true;
            }
        }
        return false;
    };
    // Tries the list of the action's original target first, then searches every live list if it is
    // not there.
    TargetActions* t = find(action->getOriginalTarget());
    bool done = t && removeFrom(t);
    for (size_t i = 0; !done && i < _order.size(); ++i)
        done = !_order[i]->dead && removeFrom(_order[i]);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    TargetActions* t = find(target);
    if (!t)
        return;
    // Stops at the first match in running order; later actions with the same tag stay.
    for (size_t i = 0; i < t->items.size(); ++i) {
        if (t->items[i].action && t->items[i].action->getTag() == tag) {
            removeItem(t, i);
            break;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    TargetActions* t = find(target);
    if (!t)
        return;
    // The size is read anew each round, so an action with this tag that a stop() adds to the list
    // is removed too.
    for (size_t i = 0; i < t->items.size(); ++i) {
        if (t->items[i].action && t->items[i].action->getTag() == tag)
            removeItem(t, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    TargetActions* t = find(target);
    if (!t)
        return;
    // Unmapped before anything is stopped, so an action run on this node from a stop() gets a
    // fresh list instead of joining the one being emptied.
    _byTarget.erase(target);
    t->dead = true;
    for (size_t i = 0; i < t->items.size(); ++i)
        removeItem(t, i);
}

void ActionManager::forgetTarget(Node* target)
{
    TargetActions* t = find(target);
    if (!t)
        return;
    _byTarget.erase(target);
    // The dead list still holds the node's pointer, so update and purge test dead before they use
    // it.
    t->dead = true;
    for (Item& item : t->items) {
        Action* action = item.action;
        item.action = nullptr;
        if (action)
            retire(action, item.started, false);
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    if (tag == Action::INVALID_TAG)
        return nullptr;
    TargetActions* t = find(target);
    if (!t)
        return nullptr;
    for (const Item& item : t->items)
        if (item.action && item.action->getTag() == tag)
            return item.action;
    return nullptr;
}

// Counts waiting actions as well as started ones, but not emptied slots.
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const
{
    TargetActions* t = find(target);
    if (!t)
        return 0;
    size_t n = 0;
    for (const Item& item : t->items)
        n += item.action ? 1 : 0;
    return n;
}

void ActionManager::onTargetEnter(Node* target)
{
    TargetActions* t = find(target);
    if (!t)
        return;
    // Only the waiting ones: actions already under way carry on where they stood.
    for (size_t i = 0; i < t->items.size(); ++i)
        if (t->items[i].action && !t->items[i].started)
            startItem(t, i);
}

void ActionManager::removeAll()
{
    // Keeps a nested call from purging lists this loop still uses. The loop runs over a copy
    // because a stop() may append to _order. When called from within a step or update, the purge
    // at the end does nothing and the lists wait for a later one.
    ++_updating;
    std::vector<TargetActions*> order = _order;
    for (TargetActions* t : order) {
        if (t->dead)
            continue;
        t->dead = true;
        for (size_t i = 0; i < t->items.size(); ++i)
            removeItem(t, i);
    }
    _byTarget.clear();
    --_updating;
    purge();
}

void ActionManager::update(float dt)
{
    ++_updating;
    // Loops by index, since callbacks may append lists or items while it runs.
    for (size_t i = 0; i < _order.size(); ++i) {
        TargetActions* t = _order[i];
        if (t->dead)
            continue;
        Node* node = t->target;
        if (!node->isRunning() || node->isPaused())
            continue;
        node->retain();
        Caller::Scope caller(node);
        for (size_t j = 0; j < t->items.size() && !t->dead; ++j) {
            // Checked before each action, as the previous step may have paused the node or taken
            // it off the stage.
            if (!node->isRunning() || node->isPaused())
                break;
            const Item& item = t->items[j];
            // An action started in frame 7 is passed over while the frame is 7 and first steps in
            // frame 8.
            if (!item.action || !item.started || item.stamp >= _frame)
                continue;
            stepItem(t, j, dt);
        }
        node->release();
    }
    --_updating;
    purge();
}

// Shifts the later items down, so it must not run while an index into the list is in use; purge,
// its one caller, sees to that.
void ActionManager::compact(TargetActions* t)
{
    t->items.erase(std::remove_if(t->items.begin(), t->items.end(),
                                  [](const Item& item) { return item.action == nullptr; }),
                   t->items.end());
}

void ActionManager::purge()
{
    if (_updating)
        return;
    _order.erase(std::remove_if(_order.begin(), _order.end(),
                                [this](TargetActions* t) {
                                    if (!t->dead)
                                        compact(t);
                                    if (!t->dead && !t->items.empty())
                                        return false;
                                    // A dead list was unmapped when it died, and its key may by
                                    // now lead to a newer list, so only a live one is erased here.
                                    if (!t->dead)
                                        _byTarget.erase(t->target);
                                    delete t;
                                    return true;
                                }),
                 _order.end());
}

}  // namespace kiln
