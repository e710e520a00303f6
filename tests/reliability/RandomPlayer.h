#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "kiln/math/Rect.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class Scene;
}

// A child's hands on the game, drawn from a seed: taps on what can be
// touched and anywhere, drags of any length and speed, touches cancelled
// half-way, a second finger, the back key, trips to the background, and
// pauses. The same seed and the same screens give the same input.
class RandomPlayer {
public:
    struct Input {
        enum class Kind { DOWN, MOVE, UP, CANCEL, BACK, BACKGROUND, FOREGROUND };
        int frame;  // frames after the gesture starts
        Kind kind;
        int finger = 0;
        kiln::Vec2 point;
    };
    // One gesture: its inputs in frame order, then nothing until `frames`
    // have passed.
    struct Gesture {
        std::string what;
        std::vector<Input> inputs;
        int frames = 1;
    };

    explicit RandomPlayer(uint64_t seed) : _random(seed) {}

    // The next gesture, aimed at `targets` (points the player can touch now)
    // or anywhere in `screen`.
    Gesture next(const std::vector<kiln::Vec2>& targets, const kiln::Rect& screen);
    // Only the back key, as a child who finds nothing to touch presses it.
    static Gesture backKey();

    // The middle of everything on the running scene that would take a touch
    // now: visible, enabled menu items and widgets, and the pictures of the
    // other nodes whose touch listeners hear, inside `screen`. Nothing during
    // a transition, when input is dropped.
    static std::vector<kiln::Vec2> touchTargets(const kiln::Rect& screen);
    // Whether the running scene shows any picture at all; a screen that shows
    // none is one whose contents are not built yet.
    static bool showsAnyPicture(const kiln::Scene* scene);

private:
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(_random); }
    float between(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }
    kiln::Vec2 anywhere(const kiln::Rect& screen);
    kiln::Vec2 startPoint(const std::vector<kiln::Vec2>& targets, const kiln::Rect& screen);
    Gesture tap(kiln::Vec2 at, const char* what);
    Gesture drag(kiln::Vec2 from, const kiln::Rect& screen, bool cancel);
    Gesture twoFingers(const std::vector<kiln::Vec2>& targets, const kiln::Rect& screen);

    std::mt19937_64 _random;
};
