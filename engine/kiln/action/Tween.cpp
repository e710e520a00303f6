/*
 * Maps a time fraction to an eased one through stateless curves. Some return an end point
 * directly, because rounding or the formula itself would only come near it. The back and elastic
 * curves leave the range 0 to 1 on the way.
 */
#include "kiln/action/Tween.h"

#include <cmath>

namespace kiln::tween {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kBack = 1.70158f;
}  // namespace

float linear(float t) { return t; }

float easeIn(float t, float rate) { return std::pow(t, rate); }

float easeOut(float t, float rate) { return std::pow(t, 1 / rate); }

float easeInOut(float t, float rate)
{
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(t, rate);
    // Mirrors the first half: with rate 2, t 0.25 gives 0.125 and t 0.75 gives 0.875.
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

// kPi is rounded, so the cosine at t 1 is not exactly 0 and the end is returned directly.
float sineIn(float t) { return t == 1.0f ? 1.0f : 1 - std::cos(t * kPi / 2); }

float sineOut(float t) { return t == 1.0f ? 1.0f : std::sin(t * kPi / 2); }

float sineInOut(float t) { return t == 1.0f ? 1.0f : -0.5f * (std::cos(kPi * t) - 1); }

float quadIn(float t) { return t * t; }

float quadOut(float t) { return -t * (t - 2); }

float quadInOut(float t)
{
    t *= 2;
    if (t < 1)
        return 0.5f * t * t;
    t -= 1;
    return -0.5f * (t * (t - 2) - 1);
}

// The power never reaches 0: at t 0 it would give about 0.001.
float expoIn(float t) { return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)); }

float expoOut(float t) { return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }

float expoInOut(float t)
{
    if (t == 0 || t == 1)
        return t;
    t *= 2;
    if (t < 1)
        return 0.5f * std::pow(2.0f, 10 * (t - 1));
    return 0.5f * (2 - std::pow(2.0f, -10 * (t - 1)));
}

// Dips below 0 before rising: t 0.5 gives about -0.088.
float backIn(float t) { return t == 1 ? 1 : t * t * ((kBack + 1) * t - kBack); }

float backOut(float t)
{
    t -= 1;
    return t * t * ((kBack + 1) * t + kBack) + 1;
}

float backInOut(float t)
{
    const float s = kBack * 1.525f;
    t *= 2;
    if (t < 1)
        return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

float bounceOut(float t)
{
    if (t == 1)
        return 1;
    // Four parabolas meet at these bounds, the later ones shifted and raised so that the curve has
    // no jumps. At t 0.5 the second gives about 0.766.
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The out curve turned round in both time and value.
float bounceIn(float t) { return 1 - bounceOut(1 - t); }

float bounceInOut(float t)
{
    if (t < 0.5f)
        return 0.5f * bounceIn(t * 2);
    return 0.5f * bounceOut(t * 2 - 1) + 0.5f;
}

float elasticIn(float t, float period)
{
    // A period of zero would divide by zero below, so periods that are not positive fall back to
    // linear.
    if (t == 0 || t == 1 || period <= 0)
        return t;
    // The quarter-period shift puts the sine at -1 when the moved t is 0, so the curve arrives at
    // 1.
    float s = period / 4;
    t -= 1;
    return -std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
}

float elasticOut(float t, float period)
{
    if (t == 0 || t == 1 || period <= 0)
        return t;
    float s = period / 4;
    return std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

float elasticInOut(float t, float period)
{
    if (t == 0 || t == 1 || period <= 0)
        return t;
    float s = period / 4;
    t = t * 2 - 1;
    if (t < 0)
        return -0.5f * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / period);
    return 0.5f * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1;
}

}  // namespace kiln::tween
