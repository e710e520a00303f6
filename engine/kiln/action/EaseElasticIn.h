#pragma once
#include "kiln/action/EaseElastic.h"

namespace kiln {

// Winds up like a spring, then goes.
class EaseElasticIn : public EaseElastic {
public:
    static EaseElasticIn* create(ActionInterval* action, float period = 0.3f);

    EaseElasticIn* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
