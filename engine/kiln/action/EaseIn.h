/*
 * A power-curve wrapper: at rate 2 the halfway point gives 0.25, and a rate of 1 is linear.
 */
#pragma once
#include "kiln/action/EaseRateAction.h"

namespace kiln {

// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
