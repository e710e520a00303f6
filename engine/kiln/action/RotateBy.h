#pragma once
#include "kiln/action/Action.h"
#include "kiln/math/Vec2.h"

namespace kiln {

// Turns its node by degrees (clockwise positive), or in 3-D by degrees about
// x, y and z. Adds only its own change, so several turns on one node add up.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    static RotateBy* create(float duration, const Vec3& degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, const Vec3& degrees, bool is3D);

    Vec3 _angle;
    bool _is3D = false;
    Vec3 _start;  // the start shifted by every other turn since
    Vec3 _last;   // what this action last set
};

}  // namespace kiln
