/*
 * A power-curve wrapper: at rate 2, a quarter of the time already gives 0.25^0.5 = 0.5.
 */
#pragma once
#include "kiln/action/EaseRateAction.h"

namespace kiln {

// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
