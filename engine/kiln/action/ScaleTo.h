#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Scales its node to an absolute scale (uniform, or x and y).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    // Not reversible: logs and gives nothing.
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initWithDuration(float duration, float scaleX, float scaleY);

    float _startX = 1, _startY = 1;
    float _endX = 1, _endY = 1;
};

}  // namespace kiln
