#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Does nothing for a while; the wait inside sequences.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;
    void update(float) override {}
};

}  // namespace kiln
