#pragma once

namespace desktop {

// The longest stretch of game time a run, a script time or a duration may
// name: a year. Far beyond any real run, and far below where a frame count
// (60 a second) stops fitting a 64-bit integer.
constexpr double kMaxGameSeconds = 365.0 * 24 * 60 * 60;
constexpr long long kMaxGameFrames = static_cast<long long>(kMaxGameSeconds) * 60;

}  // namespace desktop
