#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Bounces at the end, like a ball landing.
class EaseBounceOut : public ActionEase {
public:
    static EaseBounceOut* create(ActionInterval* action);

    EaseBounceOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
