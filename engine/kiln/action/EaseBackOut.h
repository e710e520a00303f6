#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Overshoots the end a little, then settles.
class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);

    EaseBackOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
