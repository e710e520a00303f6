/*
 * A straight, even move: PathAction adds offsetAt to its start, so a delta of 100 gives 25 at t =
 * 0.25.
 */
#pragma once
#include "kiln/action/PathAction.h"

namespace kiln {

// Moves its node by a delta.
class MoveBy : public PathAction {
public:
    static MoveBy* create(float duration, const Vec2& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;

protected:
    bool initWithDuration(float duration, const Vec2& delta);
    Vec2 offsetAt(float t) const override { return _delta * t; }

    Vec2 _delta;
};

}  // namespace kiln
