/*
 * Turns a node to an absolute angle: startWithTarget works out an end at most half a turn from the
 * start, and update blends between the two.
 */
#include "kiln/action/RotateTo.h"

#include <cmath>
#include <new>

#include "kiln/node/Node.h"

namespace kiln {

RotateTo* RotateTo::create(float duration, float degrees)
{
    auto* action = new (std::nothrow) RotateTo();
    if (action && action->initWithDuration(duration)) {
        action->_to = degrees;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

RotateTo* RotateTo::clone() const { return create(_duration, _to); }

RotateTo* RotateTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (!target)
        return;
    _start = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign of its first argument, so diff can fall on either side of zero and may
    // need a full turn added or taken. From 350 to 10 it is -340, becomes 20, and the end is 370.
    float diff = std::fmod(_to - _start, 360.0f);
    if (diff > 180)
        diff -= 360;
    else if (diff < -180)
        diff += 360;
    _end = _start + diff;
}

void RotateTo::update(float t)
{
    // The turn may pass through 360; at its end the node reads exactly the
    // requested angle.
    if (_target)
        _target->setRotation(t == 1.0f ? _to : _start * (1 - t) + _end * t);
}

}  // namespace kiln
