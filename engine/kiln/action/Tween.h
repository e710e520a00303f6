#pragma once

// The easing curves: each maps a time fraction t in [0, 1] to a progress
// fraction, 0 at t = 0 and 1 at t = 1. Back and elastic curves overshoot in
// between. These are the usual textbook (Penner) equations.
namespace kiln::tween {

float linear(float t);

// Power curves: t^rate, t^(1/rate), and the two halves joined.
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineIn(float t);
float sineOut(float t);
float sineInOut(float t);

float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);

float expoIn(float t);
float expoOut(float t);
float expoInOut(float t);

// Pull back a little before going (overshoot 1.70158).
float backIn(float t);
float backOut(float t);
float backInOut(float t);

float bounceIn(float t);
float bounceOut(float t);
float bounceInOut(float t);

// A spring; `period` is the length of one swing as a fraction of the time.
float elasticIn(float t, float period = 0.3f);
float elasticOut(float t, float period = 0.3f);
float elasticInOut(float t, float period = 0.3f);

}  // namespace kiln::tween
