/*
 * Supplies the offset from the start for each fraction of a cubic Bézier path, and builds the
 * reversed path from the same three points.
 */
#include "kiln/action/BezierBy.h"

#include <new>

namespace kiln {

BezierBy* BezierBy::create(float duration, const BezierConfig& config)
{
    auto* action = new (std::nothrow) BezierBy();
    if (action && action->initWithDuration(duration, config)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool BezierBy::initWithDuration(float duration, const BezierConfig& config)
{
    _config = config;
    return ActionInterval::initWithDuration(duration);
}

BezierBy* BezierBy::clone() const { return create(_duration, _config); }

BezierBy* BezierBy::reverse() const
{
    // The same curve walked backwards, measured from its end.
    BezierConfig r;
    // With the old end as origin the control points swap roles: for an end of (10, 0), a second
    // control point of (8, 5) becomes the first at (-2, 5).
    r.controlPoint1 = _config.controlPoint2 - _config.endPosition;
    r.controlPoint2 = _config.controlPoint1 - _config.endPosition;
    r.endPosition = -_config.endPosition;
    return create(_duration, r);
}

Vec2 BezierBy::offsetAt(float t) const
{
    float u = 1 - t;
    // The start point has offset zero, so its weight is left out. At t = 1 just b3 remains, which
    // gives endPosition.
    float b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
    return _config.controlPoint1 * b1 + _config.controlPoint2 * b2 + _config.endPosition * b3;
}

}  // namespace kiln
