/*
 * Restarts the inner action each time it finishes, carrying leftover time into the next pass, and
 * never reports itself done. It ends only through stop or interrupt, which change _run so that a
 * loop in progress notices and returns.
 */
#include "kiln/action/RepeatForever.h"

#include <limits>
#include <new>

#include "kiln/base/Log.h"

namespace kiln {

RepeatForever* RepeatForever::create(FiniteTimeAction* action)
{
    auto* repeat = new (std::nothrow) RepeatForever();
    if (repeat && repeat->initWithAction(action)) {
        repeat->autorelease();
        return repeat;
    }
    delete repeat;
    return nullptr;
}

bool RepeatForever::initWithAction(FiniteTimeAction* action)
{
    if (!action) {
        log("RepeatForever: no action to repeat");
        return false;
    }
    _inner = action;
    ActionInterval::initWithDuration(0);
    // Set after the base call so that infinity is the value that remains.
    _duration = std::numeric_limits<float>::infinity();
    return true;
}

RepeatForever* RepeatForever::clone() const { return create(_inner->clone()); }

RepeatForever* RepeatForever::reverse() const
{
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target)
{
    ++_run;
    ActionInterval::startWithTarget(target);
    _cycle = 0;
    _innerStarted = false;
}

void RepeatForever::stop()
{
    ++_run;
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::interrupt()
{
    ++_run;
    // _innerStarted stays set, so a later stop still reaches the inner action.
    if (_innerStarted)
        _inner->interrupt();
}

void RepeatForever::step(float dt) { advanceTo(_elapsed + dt); }

bool RepeatForever::advanceTo(double time)
{
    // Keeps this object alive while inner calls run, as they may drop the last other reference.
    RefPtr<RepeatForever> keep(this);
    const unsigned run = _run;
    _elapsed = time;
    const double duration = _inner->getDuration();
    for (;;) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
            if (run != _run)
                return false;
        }
        if (duration <= kTimeTolerance) {
            // Would loop without end inside one step: once per step instead.
            _inner->advanceTo(0);
            if (run != _run)
                return false;
            _innerStarted = false;
            _inner->stop();
            return false;
        }
        // With a 0.5 second inner action and time 1.2, the passes see 1.2, 0.7 and 0.2, and the
        // third stays running. Pass 0 avoids the product because an infinite duration times 0 is
        // NaN.
        const double local = time - (_cycle == 0 ? 0.0 : duration * static_cast<double>(_cycle));
        const bool done = _inner->advanceTo(local);
        if (run != _run)
            return false;
        if (!done)
            return false;
        _innerStarted = false;
        _inner->stop();
        // Stopping the inner action may have stopped or restarted this one, and then _cycle must
        // not be advanced.
        if (run != _run)
            return false;
        ++_cycle;
    }
}

}  // namespace kiln
