#pragma once
#include "kiln/action/PathAction.h"

namespace kiln {

// Moves its node by a delta in `jumps` parabolic hops of `height` points.
class JumpBy : public PathAction {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    bool initWithDuration(float duration, const Vec2& delta, float height, int jumps);
    Vec2 offsetAt(float t) const override;

    Vec2 _delta;
    float _height = 0;
    int _jumps = 1;
};

}  // namespace kiln
