#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Starts slowly along a quarter sine.
class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
