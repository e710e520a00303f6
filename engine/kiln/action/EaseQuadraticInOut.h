#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Starts and ends slowly (t^2 halves).
class EaseQuadraticInOut : public ActionEase {
public:
    static EaseQuadraticInOut* create(ActionInterval* action);

    EaseQuadraticInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
