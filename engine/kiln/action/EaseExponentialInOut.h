#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Starts and ends very slowly.
class EaseExponentialInOut : public ActionEase {
public:
    static EaseExponentialInOut* create(ActionInterval* action);

    EaseExponentialInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
