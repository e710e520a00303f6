/*
 * Plays the inner action a fixed number of times through one loop, seek, which is reached with
 * seconds from step and advanceTo or with a fraction from update. Each pass starts, advances and
 * stops the inner action, then goes on with the time left.
 */
#include "kiln/action/Repeat.h"

#include <algorithm>
#include <new>

#include "kiln/base/Log.h"

namespace kiln {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times)
{
    auto* repeat = new (std::nothrow) Repeat();
    if (repeat && repeat->initWithAction(action, times)) {
        repeat->autorelease();
        return repeat;
    }
    delete repeat;
    return nullptr;
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times)
{
    if (!action) {
        log("Repeat: no action to repeat");
        return false;
    }
    _inner = action;
    _times = times;
    return ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
}

Repeat* Repeat::clone() const { return create(_inner->clone(), _times); }

Repeat* Repeat::reverse() const
{
    FiniteTimeAction* r = _inner->reverse();
    return r ? create(r, _times) : nullptr;
}

void Repeat::startWithTarget(Node* target)
{
    ++_run;
    ActionInterval::startWithTarget(target);
    _cycle = 0;
    _innerStarted = false;
    _finished = false;
}

void Repeat::stop()
{
    ++_run;
    // Cleared before the call, so a nested stop does not stop the inner action twice.
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::interrupt()
{
    ++_run;
    if (_innerStarted)
        _inner->interrupt();
}

void Repeat::step(float dt) { seek(_elapsed + dt, false); }

void Repeat::update(float t) { seek(t * static_cast<double>(_inner->getDuration()) * _times, true); }

bool Repeat::advanceTo(double time) { return seek(time, false); }

bool Repeat::seek(double time, bool eased)
{
    // Calls into the inner action may release this object, so it is held until seek returns.
    RefPtr<Repeat> keep(this);
    // startWithTarget, stop and interrupt change _run; a mismatch after an inner call means the
    // state now belongs to another run and must be left alone.
    const unsigned run = _run;
    if (!eased)
        _elapsed = time;
    const double duration = _inner->getDuration();
    while (_cycle < _times) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
            if (run != _run)
                return false;
        }
        // Each run's start is a product, not a running sum, so nothing drifts.
        const double local = time - (_cycle == 0 ? 0.0 : duration * _cycle);
        const bool last = _cycle + 1 == _times;
        bool done = false;
        // Passes that are over are completed by advanceTo, while the current eased one gets a
        // fraction. With 3 runs of 2 seconds, update(0.5) means 3 seconds: the first run completes
        // and the second gets 0.5. The last eased run stays open, so a curve may overshoot.
        if (!eased || duration <= kTimeTolerance || (!last && local + kTimeTolerance >= duration)) {
            done = _inner->advanceTo(eased ? std::min(local, duration) : local);
        } else {
            _inner->update(static_cast<float>(local / duration));
        }
        if (run != _run)
            return false;
        if (!done)
            break;
        _innerStarted = false;
        _inner->stop();
        if (run != _run)
            return false;
        ++_cycle;
    }
    _finished = _cycle >= _times;
    return _finished;
}

}  // namespace kiln
