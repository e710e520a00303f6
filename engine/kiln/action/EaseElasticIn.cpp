/*
 * Eases an inner action with tween::elasticIn; the reverse wraps the reversed inner action in
 * EaseElasticOut.
 */
#include "kiln/action/EaseElasticIn.h"

#include <new>

#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/Tween.h"

namespace kiln {

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period)
{
    auto* ease = new (std::nothrow) EaseElasticIn();
    if (ease && ease->initWithAction(action, period)) {
        ease->autorelease();
        return ease;
    }
    delete ease;
    return nullptr;
}

EaseElasticIn* EaseElasticIn::clone() const { return create(_inner->clone(), _period); }

ActionEase* EaseElasticIn::reverse() const
{
    ActionInterval* r = _inner->reverse();
    // The period goes along, since leaving it out would make the reverse fall back to the default
    // of 0.3.
    return r ? EaseElasticOut::create(r, _period) : nullptr;
}

float EaseElasticIn::tween(float t) const { return tween::elasticIn(t, _period); }

}  // namespace kiln
