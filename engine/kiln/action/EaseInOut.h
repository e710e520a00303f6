#pragma once
#include "kiln/action/EaseRateAction.h"

namespace kiln {

// Starts and ends slowly (power rate).
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);

    EaseInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
