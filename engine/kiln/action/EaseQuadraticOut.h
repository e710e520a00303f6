#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Ends slowly: the mirrored t^2.
class EaseQuadraticOut : public ActionEase {
public:
    static EaseQuadraticOut* create(ActionInterval* action);

    EaseQuadraticOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
