#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Base of the power easings, which take a rate (the exponent).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return _rate; }
    void setRate(float rate) { _rate = rate; }

protected:
    bool initWithAction(ActionInterval* action, float rate);

    float _rate = 2;
};

}  // namespace kiln
