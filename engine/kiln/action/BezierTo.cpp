/*
 * Reuses the relative curve for absolute points: they stay as given in _absolute and are turned
 * into offsets in _config at each start.
 */
#include "kiln/action/BezierTo.h"

#include <new>

namespace kiln {

BezierTo* BezierTo::create(float duration, const BezierConfig& config)
{
    auto* action = new (std::nothrow) BezierTo();
    if (action && action->initWithDuration(duration, config)) {
        action->_absolute = config;
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

// Copies _absolute, because _config holds offsets from one particular start once the action has
// run.
BezierTo* BezierTo::clone() const { return create(_duration, _absolute); }

BezierTo* BezierTo::reverse() const
{
    Action::reverse();
    return nullptr;
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    _config.controlPoint1 = _absolute.controlPoint1 - _origin;
    _config.controlPoint2 = _absolute.controlPoint2 - _origin;
    _config.endPosition = _absolute.endPosition - _origin;
}

Vec2 BezierTo::positionAt(float t) const
{
    // The end is taken from _absolute directly, so no rounding from subtracting _origin gets into
    // it.
    return t == 1.0f ? endPosition(_absolute.endPosition) : BezierBy::positionAt(t);
}

}  // namespace kiln
