/*
 * Eases an inner action with tween::elasticInOut and reverses into its own class with the same
 * period.
 */
#include "kiln/action/EaseElasticInOut.h"

#include <new>

#include "kiln/action/Tween.h"

namespace kiln {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period)
{
    auto* ease = new (std::nothrow) EaseElasticInOut();
    if (ease && ease->initWithAction(action, period)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

// Reads _period at the time of the call, so a positive value set later with setPeriod() reaches
// the clone.
EaseElasticInOut* EaseElasticInOut::clone() const { return create(_inner->clone(), _period); }

ActionEase* EaseElasticInOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseElasticInOut::create(r, _period) : nullptr;
}

float EaseElasticInOut::tween(float t) const { return tween::elasticInOut(t, _period); }

}  // namespace kiln
