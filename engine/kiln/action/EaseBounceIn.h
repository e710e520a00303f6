#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Bounces at the start, like a ball thrown off the floor.
class EaseBounceIn : public ActionEase {
public:
    static EaseBounceIn* create(ActionInterval* action);

    EaseBounceIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
