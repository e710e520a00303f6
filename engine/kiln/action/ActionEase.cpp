#include "kiln/action/ActionEase.h"

#include "kiln/base/Log.h"

namespace kiln {

bool ActionEase::initWithAction(ActionInterval* action)
{
    if (!action) {
        log("easing: no action to ease");
        return false;
    }
    _inner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    _inner->startWithTarget(target);
}

void ActionEase::stop()
{
    _inner->stop();
    ActionInterval::stop();
}

void ActionEase::interrupt() { _inner->interrupt(); }

void ActionEase::update(float t)
{
    // The inner action may hold a call that stops this one.
    RefPtr<ActionEase> keep(this);
    _inner->update(tween(t));
}

bool ActionEase::advanceTo(double time)
{
    _elapsed = time;
    if (!isDone() && time <= kTimeTolerance) {
        // Reached at its start: only instants due at time 0 inside run now.
        _inner->advanceTo(0);
        return false;
    }
    update(fractionFor(time));
    return isDone();
}

}  // namespace kiln
