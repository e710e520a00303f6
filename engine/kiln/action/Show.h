#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Makes its node visible.
class Show : public ActionInstant {
public:
    static Show* create();

    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace kiln
