#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "RJComponent.h"

namespace kiln {
class ActionInterval;
}

// Stirring with inertia. While the child stirs, each move is handed to
// Invoke; when the finger lifts, stopInvoke lets the owner coast to a halt.
//
// The turn itself is the invoke action (the game passes a 60 degree RotateBy
// over 0 s): turning "by k" applies that action at fraction k, so the owner
// turns by 60 x k degrees. Times are frame times of the engine's clock (the
// director's frame count times its interval), never wall time.
//
// Invoke(value):
//   - dt = frame time since the previous Invoke; value / dt goes into a ring
//     of 16 samples (the oldest is overwritten);
//   - speed = the mean of the 6 samples nearest the ring's mean;
//   - "InertiaInvoking" is sent at once with the speed (float);
//   - the owner turns by speed x dt.
// stopInvoke(): clears the ring and coasts, once per frame (in the
// component's update, frame time dt) while |speed x dt| > 0.01: speed x 0.98,
// the owner turns by speed x dt, "Inertiaing" is sent with speed x dt. When
// the test fails, "InertiaStop" is sent (no payload) and coasting ends.
//
// Choices where the rule above leaves things open:
//   - No previous call (the first Invoke after creation or stopInvoke): the
//     move counts as one frame's worth, dt = one frame interval.
//   - Two moves in one frame (dt = 0): they are one move. The later value is
//     added to that frame's sample (the sum over the frame's dt), the speed
//     is taken again and sent, and the owner does not turn again (no time
//     has passed).
//   - A ring not yet full: its mean and nearest samples are over the samples
//     it holds (all of them while there are 6 or fewer).
//   - Moves that stop without stopInvoke: the samples stay until the next
//     Invoke. If that comes more than kStaleGap after the previous one, the
//     old samples are dropped and it counts as a first call, so a finger that
//     rested does not make the owner jump by the old speed times the pause.
//   - An Invoke while coasting ends the coasting without "InertiaStop".
class InertiaComponent : public RJComponent {
public:
    static constexpr size_t kRingSize = 16;
    static constexpr size_t kNearest = 6;
    static constexpr float kDecay = 0.98f;
    static constexpr float kStopStep = 0.01f;
    static constexpr double kStaleGap = 0.25;

    static constexpr const char* kInvoking = "InertiaInvoking";
    static constexpr const char* kCoasting = "Inertiaing";
    static constexpr const char* kStopped = "InertiaStop";

    static InertiaComponent* create();
    bool init() override;
    ~InertiaComponent() override;

    // Retained; applied to the owner, never run by the action manager.
    void setInvokeAction(kiln::ActionInterval* action);
    void Invoke(float value);
    void stopInvoke();

    float getSpeed() const { return _speed; }
    bool isCoasting() const { return _coasting; }
    size_t getSampleCount() const { return _count; }

    void update(float dt) override;

protected:
    InertiaComponent() = default;

private:
    void turn(float amount);
    float ringSpeed() const;
    void clearRing();
    static double frameTime(uint64_t frames);

    kiln::ActionInterval* _action = nullptr;  // retained
    std::array<float, kRingSize> _ring{};
    size_t _count = 0;
    size_t _next = 0;
    bool _hasPrevious = false;
    uint64_t _previousFrame = 0;
    float _frameValue = 0;  // the moves of the previous call's frame
    double _frameDt = 0;    // and the time they stand for
    float _speed = 0;
    bool _coasting = false;
};
