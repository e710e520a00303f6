#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Removes its node from its parent; with clean-up (the default) that stops
// the node's actions and timers, this action's sequence included.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    RemoveSelf* reverse() const override;
    void update(float t) override;

protected:
    bool _cleanup = true;
};

}  // namespace kiln
