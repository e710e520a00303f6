/*
 * Plays child actions back to back on one clock. initWithActions lays them out with their start
 * times, and step, update and advanceTo all lead to seek, which starts, advances and stops
 * children until one is not done or none is left. Because a child may stop or restart the sequence
 * from inside a call, _run changes on each start, stop and interrupt, and seek gives up when it
 * sees a new value.
 */
#include "kiln/action/Sequence.h"

#include <algorithm>
#include <new>

#include "kiln/base/Log.h"

namespace kiln {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions)
{
    auto* sequence = new (std::nothrow) Sequence();
    if (sequence && sequence->initWithActions(actions)) {
        sequence->autorelease();
        return sequence;
    }
    delete sequence;
    return nullptr;
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions)
{
    _children.clear();
    _starts.clear();
    _total = 0;
    for (size_t i = 0; i < actions.size(); ++i) {
        FiniteTimeAction* action = actions[i];
        if (!action) {
            // Nulls that only end the list stay quiet; a null with an action somewhere after it is
            // logged.
            bool trailing = std::all_of(actions.begin() + i, actions.end(), [](auto* a) { return !a; });
            if (!trailing)
                log("Sequence: a missing action in the list is skipped");
            continue;
        }
        _children.emplace_back(action);
        // Starts are running sums: durations 1, 2 and 0 give starts 0, 1 and 3 and a total of 3.
        _starts.push_back(_total);
        _total += action->getDuration();
    }
    return ActionInterval::initWithDuration(static_cast<float>(_total));
}

Sequence* Sequence::clone() const
{
    std::vector<FiniteTimeAction*> copies;
    for (const auto& child : _children)
        copies.push_back(child->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const
{
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) {
            log("Sequence: cannot reverse, a child is not reversible");
            return nullptr;
        }
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target)
{
    ++_run;
    ActionInterval::startWithTarget(target);
    _current = 0;
    _childStarted = false;
    _finished = false;
}

void Sequence::stop()
{
    ++_run;
    if (_current < _children.size() && _childStarted) {
        // Cleared before the call, so a nested stop() coming from the child does not stop it a
        // second time.
        _childStarted = false;
        _children[_current]->stop();
    }
    ActionInterval::stop();
}

void Sequence::interrupt()
{
    ++_run;
    if (_current < _children.size() && _childStarted)
        _children[_current]->interrupt();
}

void Sequence::step(float dt) { seek(_elapsed + dt, false); }

void Sequence::update(float t) { seek(t * _total, true); }

bool Sequence::advanceTo(double time) { return seek(time, false); }

bool Sequence::seek(double time, bool eased)
{
    // A child may release the last reference to this sequence.
    RefPtr<Sequence> keep(this);
    const unsigned run = _run;
    // Eased time is not the real clock that step() adds to, so it leaves _elapsed alone.
    if (!eased)
        _elapsed = time;
    while (_current < _children.size()) {
        FiniteTimeAction* child = _children[_current].get();
        if (!_childStarted) {
            _childStarted = true;
            child->startWithTarget(_target);
            if (run != _run)
                return false;
        }
        const double duration = child->getDuration();
        // With children of 1 and 2 seconds, time 1.5 hands the first 1.5 and, once that is done,
        // the second 0.5.
        const double local = time - _starts[_current];
        const bool last = _current + 1 == _children.size();
        bool done = false;
        // Under an easing, update() cannot report an end, so advanceTo() serves children that are
        // instant or, unless last, have reached their end. Testing for a tiny duration here also
        // keeps the division below away from zero.
        if (!eased || duration <= kTimeTolerance || (!last && local + kTimeTolerance >= duration)) {
            done = child->advanceTo(eased ? std::min(local, duration) : local);
        } else {
            child->update(static_cast<float>(local / duration));
        }
        if (run != _run)
            return false;
        if (!done)
            break;
        _childStarted = false;
        child->stop();
        if (run != _run)
            return false;
        ++_current;
    }
    // An empty sequence skips the loop and is finished at its first seek.
    _finished = _current >= _children.size();
    return _finished;
}

}  // namespace kiln
