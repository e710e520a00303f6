#pragma once
#include "kiln/action/BezierBy.h"

namespace kiln {

// Moves its node along a cubic Bézier curve through absolute points, from
// where it stands at the start.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    // Not reversible: logs and gives nothing.
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    Vec2 positionAt(float t) const override;

    BezierConfig _absolute;
};

}  // namespace kiln
