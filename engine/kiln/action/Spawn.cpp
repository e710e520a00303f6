/*
 * Runs child actions side by side on one clock. startWithTarget starts them in list order, and
 * step, update and advanceTo lead to seek, which moves each running child to the same time and
 * stops those that are done. _running marks children started and not yet stopped, while _run
 * changes on start, stop and interrupt, so a loop can tell that a child has ended or restarted the
 * run it belongs to.
 */
#include "kiln/action/Spawn.h"

#include <algorithm>
#include <new>

#include "kiln/base/Log.h"

namespace kiln {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* spawn = new (std::nothrow) Spawn();
    if (spawn && spawn->initWithActions(actions)) {
        spawn->autorelease();
        return spawn;
    }
    delete spawn;
    return nullptr;
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    _children.clear();
    _longest = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            bool trailing = std::all_of(actions.begin() + i, actions.end(), [](auto* a) { return !a; });
            if (!trailing)
                log("Spawn: a missing action in the list is skipped");
            continue;
        }
        _children.emplace_back(action);
        // Durations 1, 3 and 2 give a spawn of 3.
        _longest = std::max(_longest, static_cast<double>(action->getDuration()));
    }
    _running.assign(_children.size(), false);
    return ActionInterval::initWithDuration(static_cast<float>(_longest));
}

Spawn* Spawn::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& child : _children)
        copies.push_back(child->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& child : _children) {
        FiniteTimeAction* r = child->reverse();
        if (!r) {
            log("Spawn: cannot reverse, a child is not reversible");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target)
{
    const unsigned run = ++_run;
    ActionInterval::startWithTarget(target);
    _finished = false;
    _running.assign(_children.size(), false);
    for (size_t i = 0; i < _children.size(); ++i) {
        // Marked before the call, so that if the child stops the spawn while starting, stop()
        // reaches that child too.
        _running[i] = true;
        _children[i]->startWithTarget(target);
        if (run != _run)
            return;
    }
}

void Spawn::stop()
{
    ++_run;
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_running[i]) {
            // Cleared first, so a nested stop() coming from the child passes over it.
            _running[i] = false;
            _children[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::interrupt()
{
    ++_run;
    for (size_t i = 0; i < _children.size(); ++i) {
        if (_running[i])
            _children[i]->interrupt();
    }
}

void Spawn::step(float dt) { seek(_elapsed + dt, false); }

void Spawn::update(float t) { seek(t * _longest, true); }

bool Spawn::advanceTo(double time) { return seek(time, false); }

bool Spawn::seek(double time, bool eased)
{
    RefPtr<Spawn> keep(this);
    const unsigned run = _run;
    if (!eased)
        _elapsed = time;
    // Stays true if no child is left running, so an empty spawn is finished at its first seek.
    bool all = true;
    for (size_t i = 0; i < _children.size(); ++i) {
        if (!_running[i])
            continue;
        FiniteTimeAction* child = _children[i].get();
        const double duration = child->getDuration();
        // Several children can count as longest, since durations within the tolerance of the
        // maximum do.
        const bool longest = duration + kTimeTolerance >= _longest;
        bool done = false;
        // Plain time goes through advanceTo() for every child. Under an easing, children of 1 and
        // 4 seconds at t 0.5 get time 2: the short one is capped at 1 and can finish, the long one
        // gets update(0.5).
        if (!eased || duration <= kTimeTolerance || (!longest && time + kTimeTolerance >= duration)) {
            done = child->advanceTo(eased ? std::min(time, duration) : time);
        } else {
            child->update(static_cast<float>(time / duration));
        }
        // After a change of run the flags may belong to a new run, so this loop must not touch
        // them or _finished.
        if (run != _run)
            return false;
        if (!done) {
            all = false;
            continue;
        }
        _running[i] = false;
        child->stop();
        if (run != _run)
            return false;
    }
    _finished = all;
    return all;
}

}  // namespace kiln
