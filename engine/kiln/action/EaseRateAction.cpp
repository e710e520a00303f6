/*
 * Stores the exponent, then lets ActionEase take the inner action and decide success.
 */
#include "kiln/action/EaseRateAction.h"

namespace kiln {

bool EaseRateAction::initWithAction(ActionInterval* action, float rate)
{
    _rate = rate;
    return ActionEase::initWithAction(action);
}

}  // namespace kiln
