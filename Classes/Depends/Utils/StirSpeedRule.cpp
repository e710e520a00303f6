/*
 * Judges a stirring sample from its capped speed and the caller's fast flag, and works out the
 * progress it adds; neither step keeps any state.
 */
#include "Depends/Utils/StirSpeedRule.h"

const StirSpeedRule StirSpeedRule::kDefault{};

StirSpeedRule::Verdict StirSpeedRule::judge(float reported, bool fast) const
{
    const float v = capped(reported);
    if (v <= slowAtMost)
        return Verdict{v, Mode::Slow, false};
    return Verdict{v, fast ? Mode::Fast : Mode::Perfect, v > armAbove};
}

float StirSpeedRule::addPercent(float percent, float v, double factor, Precision precision)
{
    // The constant is 0.6666, not two thirds: the bar's length in samples
    // depends on it.
    const double product = precision == Precision::FloatProduct
                               ? static_cast<double>(v * static_cast<float>(factor))
                               : static_cast<double>(v) * factor;
    // From 0 percent, v = 10 with factor 0.3 gives 3 x 0.6666 x 2 / 30, about 0.133.
    return static_cast<float>(percent + product * 0.6666 * 2 / 30);
}
