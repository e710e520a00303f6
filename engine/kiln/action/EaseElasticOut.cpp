/*
 * Eases an inner action with tween::elasticOut; the reverse wraps the reversed inner action in
 * EaseElasticIn.
 */
#include "kiln/action/EaseElasticOut.h"

#include <new>

#include "kiln/action/EaseElasticIn.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period)
{
    auto* ease = new (std::nothrow) EaseElasticOut();
    if (ease && ease->initWithAction(action, period)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseElasticOut* EaseElasticOut::clone() const { return create(_inner->clone(), _period); }

ActionEase* EaseElasticOut::reverse() const
{
    ActionInterval* r = _inner->reverse();
    return r ? EaseElasticIn::create(r, _period) : nullptr;
}

// The period is read at each update, so setPeriod() on a running ease changes the curve from the
// next update on.
float EaseElasticOut::tween(float t) const { return tween::elasticOut(t, _period); }

}  // namespace kiln
