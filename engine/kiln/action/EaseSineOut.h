#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Ends slowly along a quarter sine.
class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
