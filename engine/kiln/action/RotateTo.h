#pragma once
#include "kiln/action/Action.h"

namespace kiln {

// Turns its node to an absolute rotation in degrees (clockwise positive),
// the shortest way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);

    RotateTo* clone() const override;
    // Not reversible: logs and gives nothing.
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float _to = 0;
    float _start = 0;
    float _end = 0;
};

}  // namespace kiln
