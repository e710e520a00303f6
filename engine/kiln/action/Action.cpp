/*
 * Supplies the default life cycle of actions and the time keeping of those with a duration.
 * startWithTarget() sets the target and, for instants and intervals, resets progress; stop() drops
 * the target. An interval's step() adds the frame's dt to the elapsed time, whereas its
 * advanceTo() sets that time outright, so a container can drive it on its own clock.
 */
#include "kiln/action/Action.h"

#include <algorithm>

#include "kiln/base/Log.h"

namespace kiln {

Action* Action::reverse() const
{
    log("reverse() not supported by this action");
    return nullptr;
}

bool Action::isDone() const { return true; }

void Action::startWithTarget(Node* target)
{
    _originalTarget = _target = target;
}

void Action::stop() { _target = nullptr; }

void Action::step(float) {}

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const
{
    Action::reverse();
    return nullptr;
}

bool FiniteTimeAction::advanceTo(double)
{
    update(1.0f);
    return true;
}

ActionInstant* ActionInstant::reverse() const
{
    Action::reverse();
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float)
{
    _done = true;
    update(1.0f);
}

void ActionInstant::update(float) {}

bool ActionInstant::advanceTo(double)
{
    // A container may call this again after the instant was reached; _done keeps it from running
    // twice in one start.
    if (!_done)
        step(0);
    return true;
}

bool ActionInterval::initWithDuration(float duration)
{
    _duration = std::max(0.0f, duration);
    _elapsed = 0;
    return true;
}

ActionInterval* ActionInterval::reverse() const
{
    Action::reverse();
    return nullptr;
}

bool ActionInterval::isDone() const { return _elapsed + kTimeTolerance >= _duration; }

void ActionInterval::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

float ActionInterval::fractionFor(double elapsed) const
{
    if (_duration <= 0)
        return 1.0f;
    // Uses the same test as isDone(), so a finished action gets exactly 1: with a duration of 1,
    // an elapsed time of 0.99995 already counts as the end.
    if (elapsed + kTimeTolerance >= _duration)
        return 1.0f;
    return static_cast<float>(std::clamp(elapsed / _duration, 0.0, 1.0));
}

double ActionInterval::advance(double dt)
{
    _elapsed += dt;
    double left = _elapsed - _duration;
    return left > 0 ? left : 0;
}

void ActionInterval::step(float dt)
{
    _elapsed += dt;
    update(fractionFor(_elapsed));
}

bool ActionInterval::advanceTo(double time)
{
    _elapsed = time;
    bool done = isDone();
    // A zero-length action is done at time 0, so it still gets its update here.
    if (done || time > kTimeTolerance)
        update(fractionFor(time));
    return done;
}

}  // namespace kiln
