#pragma once
#include "kiln/action/PathAction.h"

namespace kiln {

// A cubic Bézier path: two control points and the end.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// Moves its node along a cubic Bézier curve whose points are offsets from
// the start.
class BezierBy : public PathAction {
public:
    static BezierBy* create(float duration, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;

protected:
    bool initWithDuration(float duration, const BezierConfig& config);
    Vec2 offsetAt(float t) const override;

    BezierConfig _config;
};

}  // namespace kiln
