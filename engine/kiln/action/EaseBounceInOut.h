/*
 * Declares an ease whose reverse is of the same class, around the reversed inner action.
 */
#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Bounces at both ends.
class EaseBounceInOut : public ActionEase {
public:
    static EaseBounceInOut* create(ActionInterval* action);

    EaseBounceInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
