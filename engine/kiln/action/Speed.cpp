/*
 * Runs another action on a scaled clock: step multiplies dt by the speed, while start, stop,
 * interrupt and isDone are handed to the inner action.
 */
#include "kiln/action/Speed.h"

#include <new>

#include "kiln/base/Log.h"

namespace kiln {

Speed* Speed::create(ActionInterval* action, float speed)
{
    if (!action) {
        log("Speed: no action to run");
        return nullptr;
    }
    auto* wrapper = new (std::nothrow) Speed();
    if (!wrapper)
        return nullptr;
    wrapper->_inner = action;
    wrapper->_speed = speed;
    wrapper->autorelease();
    return wrapper;
}

Speed* Speed::clone() const { return create(_inner->clone(), _speed); }

Speed* Speed::reverse() const
{
    // Only the inner action is reversed; the speed is kept.
    ActionInterval* r = _inner->reverse();
    return r ? create(r, _speed) : nullptr;
}

bool Speed::isDone() const { return _inner->isDone(); }

void Speed::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    _inner->startWithTarget(target);
}

void Speed::stop()
{
    _inner->stop();
    Action::stop();
}

void Speed::interrupt() { _inner->interrupt(); }

void Speed::step(float dt)
{
    // Holds the wrapper until the inner step returns, as that step may lead to its last reference
    // being released.
    RefPtr<Speed> keep(this);
    _inner->step(dt * _speed);
}

}  // namespace kiln
