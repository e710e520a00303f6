#pragma once
#include "kiln/action/ScaleTo.h"

namespace kiln {

// Multiplies its node's scale by a factor (uniform, or x and y).
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // By the inverse factor; a zero factor cannot be undone (logs, nothing).
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    float _factorX = 1, _factorY = 1;
};

}  // namespace kiln
