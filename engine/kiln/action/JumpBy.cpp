/*
 * Adds a bouncing height to a straight move; PathAction turns the offsets into positions. The
 * reverse negates the delta but keeps the height, so hops still rise the same way.
 */
#include "kiln/action/JumpBy.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"

namespace kiln {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps)
{
    auto* action = new (std::nothrow) JumpBy();
    if (action && action->initWithDuration(duration, delta, height, jumps)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool JumpBy::initWithDuration(float duration, const Vec2& delta, float height, int jumps)
{
    if (jumps < 0) {
        log("JumpBy: %d jumps, using 0", jumps);
        jumps = 0;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return ActionInterval::initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(_duration, _delta, _height, _jumps); }

JumpBy* JumpBy::reverse() const { return create(_duration, -_delta, _height, _jumps); }

Vec2 JumpBy::offsetAt(float t) const
{
    // hop is the fraction within the current jump, and 4 * hop * (1 - hop) peaks at 1. With 2
    // jumps, t = 0.25 gives hop 0.5 and full height; t = 1 gives hop 0, so no lift remains.
    float hop = std::fmod(t * static_cast<float>(_jumps), 1.0f);
    float lift = _height * 4 * hop * (1 - hop);
    return {_delta.x * t, lift + _delta.y * t};
}

}  // namespace kiln
