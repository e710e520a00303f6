/*
 * Declares an elastic ease that hands its period on to both its clones and its reverse.
 */
#pragma once
#include "kiln/action/EaseElastic.h"

namespace kiln {

// Springs at both ends.
class EaseElasticInOut : public EaseElastic {
public:
    static EaseElasticInOut* create(ActionInterval* action, float period = 0.3f);

    EaseElasticInOut* clone() const override;
    ActionEase* reverse() const override;
    float tween(float t) const override;
};

}  // namespace kiln
