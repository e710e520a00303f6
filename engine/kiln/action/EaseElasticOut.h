#pragma once
#include "kiln/action/EaseElastic.h"

namespace kiln {

// Springs past the end and swings to rest.
class EaseElasticOut : public EaseElastic {
public:
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    EaseElasticOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
