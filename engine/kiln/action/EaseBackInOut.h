#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Pulls back at the start and overshoots at the end.
class EaseBackInOut : public ActionEase {
public:
    static EaseBackInOut* create(ActionInterval* action);

    EaseBackInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
