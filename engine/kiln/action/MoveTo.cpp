/*
 * A MoveBy whose delta is worked out at the start; until then it is zero and only _end matters.
 */
#include "kiln/action/MoveTo.h"

#include <new>

namespace kiln {

MoveTo* MoveTo::create(float duration, const Vec2& position)
{
    auto* action = new (std::nothrow) MoveTo();
    if (action && action->initWithDuration(duration, Vec2())) {
        action->_end = position;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

MoveTo* MoveTo::clone() const { return create(_duration, _end); }

MoveTo* MoveTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets _origin: from 20 to an end of 100 the delta is 80.
    _delta = _end - _origin;
}

Vec2 MoveTo::positionAt(float t) const { return t == 1.0f ? endPosition(_end) : MoveBy::positionAt(t); }

}  // namespace kiln
