/*
 * Checks the period for the elastic easings before the common set-up: 0 or less is logged and
 * becomes 0.3.
 */
#include "kiln/action/EaseElastic.h"

#include "kiln/base/Log.h"

namespace kiln {

bool EaseElastic::initWithAction(ActionInterval* action, float period)
{
    if (period <= 0) {
        log("elastic easing: period %g, using 0.3", static_cast<double>(period));
        period = 0.3f;
    }
    _period = period;
    return ActionEase::initWithAction(action);
}

}  // namespace kiln
