#pragma once
#include "kiln/action/ActionEase.h"

namespace kiln {

// Starts and ends slowly along a half sine.
class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);

    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
