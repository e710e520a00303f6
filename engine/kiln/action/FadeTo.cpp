/*
 * Blends linearly from the opacity read at the start to a stored end value, so one action can be
 * created early and still begin from the node's current state.
 */
#include "kiln/action/FadeTo.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/node/Node.h"

namespace kiln {

FadeTo* FadeTo::create(float duration, uint8_t opacity)
{
    auto* action = new (std::nothrow) FadeTo();
    if (action && action->initWithDuration(duration, opacity)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool FadeTo::initWithDuration(float duration, uint8_t opacity)
{
    _to = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(_duration, _to); }

FadeTo* FadeTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    if (target)
        _from = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (!_target)
        return;
    // Eased curves may overshoot; opacity stays within its range.
    float value = _from * (1 - t) + _to * t;
    // Clamping comes before the cast: fading 0 to 255 at t = 1.2 gives 306, which would wrap to 50
    // in a uint8_t.
    _target->setOpacity(static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)));
}

}  // namespace kiln
