#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kiln/armature/BonePose.h"
#include "kiln/armature/MovementData.h"
#include "kiln/armature/MovementEventType.h"

namespace kiln {

class Armature;

// Plays an armature's movements.
//
// Timing: the frame position moves by dt x frame rate x the movement's
// speed x the speed scale on every per-frame update of the armature, so at
// 60 frames per second and the engine's 1/60 s frame a movement advances one
// frame per engine frame. A movement started (or sent to a frame with
// gotoAndPlay) takes its first step in the engine frame after the call, and
// shows its frame 0 at once. A movement of D frames played once reaches its
// last frame D - 1 and reports COMPLETE D frames after it began; played on
// repeat it reports LOOP_COMPLETE and comes back to frame 0 every D frames;
// a step that runs round more than kMaxRoundsPerUpdate times in one update
// reports that many rounds and lands where the whole step would have.
//
// Events (movement START, COMPLETE, LOOP_COMPLETE, and the movements' frame
// events) are handed to the callbacks from the armature's update, after the
// bones are posed, never from inside play or stop; a callback may play,
// stop or remove the armature.
class ArmatureAnimation {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string& movement)>;
    using FrameEventCallback = std::function<void(Armature*, const std::string& event, int frame)>;

    static constexpr int kMaxRoundsPerUpdate = 64;

    explicit ArmatureAnimation(Armature* armature);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // Starts a movement from frame 0 (again, if it is the one playing).
    // blendFrames: -1 the file's value, 0 a cut, n slides the bones from
    // where they stand to the movement over n frames. loop: -1 the file's
    // value, 0 once, any positive value on repeat. An unknown name is logged
    // and changes nothing.
    void play(const std::string& name, int blendFrames = -1, int loop = -1);
    // The movement of that place in the file's list.
    void playWithIndex(int index, int blendFrames = -1, int loop = -1);
    // Stops where it stands: no more steps and no events; the movement stays
    // current, so gotoAndPause and gotoAndPlay still work on it.
    void stop();
    void pause();
    void resume();
    // Jumps to a frame of the current movement (held within 0 to D - 1) and
    // shows it; without a current movement it is logged and does nothing.
    // Jumps send no events.
    void gotoAndPause(int frame);
    void gotoAndPlay(int frame);

    // "" before the first play.
    const std::string& getCurrentMovementID() const;
    int getCurrentFrameIndex() const;
    // The current movement's frame count (0 before the first play).
    int getDuration() const;
    bool isLooping() const { return _loop; }
    // Stepping on: started and neither paused, stopped nor complete.
    bool isPlaying() const;
    bool isPaused() const { return _paused; }
    // A movement played once has reached its end.
    bool isComplete() const { return _complete; }

    void setSpeedScale(float scale) { _speedScale = scale < 0 ? 0 : scale; }
    float getSpeedScale() const { return _speedScale; }

    size_t getMovementCount() const;

    void setMovementEventCallFunc(MovementCallback callback) { _movementCallback = std::move(callback); }
    void setFrameEventCallFunc(FrameEventCallback callback) { _frameCallback = std::move(callback); }

    // --- driven by the armature ---
    void update(float dt);
    void dispatchEvents();

private:
    struct PendingEvent {
        bool frameEvent;
        MovementEventType type;
        std::string name;
        int frame;
    };
    void start(const MovementData* movement, int blendFrames, int loop);
    // Frame events with a frame in (from, to].
    void queueFrameEvents(double from, double to);
    void applyPose();
    bool startedThisFrame() const;

    Armature* _armature;
    const MovementData* _movement = nullptr;
    double _position = 0;
    bool _playing = false;
    bool _paused = false;
    bool _complete = false;
    bool _loop = false;
    float _speedScale = 1;
    // The engine frame a start or jump happened in: no step in it.
    uint64_t _armedFrame = 0;
    bool _armed = false;

    // The bones' poses when the movement began, slid from over _blendFrames.
    std::vector<BonePose> _blendFrom;
    double _blendFrames = 0;
    double _blendDone = 0;

    // The track of each of the armature's bones in the current movement.
    std::vector<const BoneTrack*> _tracks;

    std::vector<PendingEvent> _pending;
    MovementCallback _movementCallback;
    FrameEventCallback _frameCallback;
};

}  // namespace kiln
