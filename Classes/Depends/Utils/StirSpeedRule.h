#pragma once

// The speed check that both lines' mixing screens run on every stirring
// sample, and the progress a sample adds: the arithmetic only, so that the
// numbers cannot drift apart between the screens. The screens keep their
// own flags, timers and reactions.
//
// For a reported speed v (capped first):
//   - v <= slowAtMost: slow. Both timers are disarmed and the fast flag
//     cleared.
//   - v above it, fast flag clear: perfect. Above armAbove it arms the timer
//     that sets the fast flag after timerDelay, unless that is pending.
//   - v above it, fast flag set: fast. Above armAbove it arms the spill
//     timer, unless that is pending.
// Between the two limits a sample neither arms nor disarms. All comparisons
// are on floats: exactly slowAtMost is slow, exactly armAbove arms nothing.
//
// A screen whose numbers differ sets its own in a copy of kDefault.
struct StirSpeedRule {
    enum class Mode { Slow, Perfect, Fast };

    // What one sample does.
    struct Verdict {
        float speed;  // the capped speed
        Mode mode;
        bool arms;  // a perfect or fast sample arms its timer
    };

    // How a sample's progress is worked out.
    enum class Precision {
        // v x f x 0.6666 x 2 / 30 in double, stored as a float.
        Double,
        // The same with v x f taken in single precision first.
        FloatProduct,
    };

    float slowAtMost = 8.0f;
    float armAbove = 8.5f;
    float cap = 13.0f;
    // The wait of both timers, seconds.
    float timerDelay = 0.6f;

    static const StirSpeedRule kDefault;

    float capped(float reported) const { return reported > cap ? cap : reported; }
    Verdict judge(float reported, bool fast) const;

    // The percent after one sample at capped speed v with the tool's factor
    // (0.4 for the electric mixer, 0.3 for the spoon, as double literals).
    static float addPercent(float percent, float v, double factor, Precision precision = Precision::Double);
};
