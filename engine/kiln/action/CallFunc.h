#pragma once
#include <functional>

#include "kiln/action/Action.h"

namespace kiln {

// Calls a function once, in the step in which it is reached. The function
// may stop its node's actions (this one and any sequence holding it
// included) and run new ones.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);

    CallFunc* clone() const override;
    // A call stays a call when a sequence is reversed.
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    std::function<void()> _function;
};

}  // namespace kiln
