/*
 * Declares an instant action whose reverse is another action of the same kind.
 */
#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Flips its node's visibility.
class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    ActionInstant* reverse() const override;
    void update(float t) override;
};

}  // namespace kiln
