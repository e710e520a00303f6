/*
 * A JumpBy whose delta is known only once it starts, so create passes a zero delta and clone
 * copies the end position.
 */
#include "kiln/action/JumpTo.h"

#include <new>

namespace kiln {

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps)
{
    auto* action = new (std::nothrow) JumpTo();
    if (action && action->initWithDuration(duration, Vec2(), height, jumps)) {
        action->_end = position;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

JumpTo* JumpTo::clone() const { return create(_duration, _end, _height, _jumps); }

JumpTo* JumpTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // Needs the _origin that the base call has just recorded; each start works the delta out
    // afresh.
    _delta = _end - _origin;
}

// Skips the rounding of start plus delta at the end.
Vec2 JumpTo::positionAt(float t) const { return t == 1.0f ? endPosition(_end) : JumpBy::positionAt(t); }

}  // namespace kiln
