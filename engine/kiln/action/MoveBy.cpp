/*
 * Stores a delta for PathAction to apply over time. Being relative, it needs no node to copy or
 * reverse: a move by (30, -10) reverses to one by (-30, 10).
 */
#include "kiln/action/MoveBy.h"

#include <new>

namespace kiln {

MoveBy* MoveBy::create(float duration, const Vec2& delta)
{
    auto* action = new (std::nothrow) MoveBy();
    if (action && action->initWithDuration(duration, delta)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta)
{
    _delta = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(_duration, _delta); }

MoveBy* MoveBy::reverse() const { return create(_duration, -_delta); }

}  // namespace kiln
