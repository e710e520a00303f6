#pragma once
#include <cstdint>

#include "kiln/action/Action.h"
#include "kiln/math/Color.h"

namespace kiln {

// Shifts its node's colour by signed amounts per channel (clamped to 0-255).
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    int16_t _deltaR = 0, _deltaG = 0, _deltaB = 0;
    Color3B _from;
};

}  // namespace kiln
