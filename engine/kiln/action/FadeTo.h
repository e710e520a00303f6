#pragma once
#include <cstdint>

#include "kiln/action/Action.h"

namespace kiln {

// Fades its node from its opacity at the start to an absolute opacity.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);

    FadeTo* clone() const override;
    // Not reversible: logs and gives nothing.
    FadeTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, uint8_t opacity);

    uint8_t _from = 255;
    uint8_t _to = 255;
};

}  // namespace kiln
