#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Makes its node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();

    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace kiln
