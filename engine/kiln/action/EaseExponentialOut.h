/*
 * An interval wrapper whose curve does nearly everything early: halfway through it has already
 * reached 1 - 2^-5, about 0.97.
 */
#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Ends very slowly: 1 - 2^(-10t).
class EaseExponentialOut : public ActionEase {
public:
    static EaseExponentialOut* create(ActionInterval* action);

    EaseExponentialOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
