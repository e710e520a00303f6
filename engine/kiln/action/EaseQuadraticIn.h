/*
 * An interval wrapper on a square curve: half the time gives 0.25, and 0.9 of it gives 0.81.
 */
#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Starts slowly: t^2.
class EaseQuadraticIn : public ActionEase {
public:
    static EaseQuadraticIn* create(ActionInterval* action);

    EaseQuadraticIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
