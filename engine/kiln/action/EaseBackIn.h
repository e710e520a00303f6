#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Pulls back a little, then goes.
class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);

    EaseBackIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
