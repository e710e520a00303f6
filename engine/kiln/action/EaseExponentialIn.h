/*
 * An interval wrapper whose curve barely moves at first: halfway through it has reached only 2^-5,
 * about 0.03.
 */
#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Starts very slowly: 2^(10(t-1)).
class EaseExponentialIn : public ActionEase {
public:
    static EaseExponentialIn* create(ActionInterval* action);

    EaseExponentialIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
