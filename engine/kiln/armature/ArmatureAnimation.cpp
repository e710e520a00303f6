/*
 * Advances a position through a movement and poses the armature's bones from it. Starting a
 * movement caches one track and one starting pose per bone, by index in the bone list; update then
 * steps the position, queues the events it crossed and applies the pose. Queued events wait for
 * dispatchEvents, which the armature calls once its bones are placed. Starts, jumps and resumes
 * record the engine frame, and neither stepping nor delivery happens within that frame.
 */
#include "kiln/armature/ArmatureAnimation.h"

#include <cmath>

#include "kiln/armature/Armature.h"
#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/director/Director.h"

namespace kiln {
namespace {

// Steps are sums of float frame times; a hair off a whole frame is that frame.
constexpr double kFrameTolerance = 1e-4;

double snap(double v)
{
    double r = std::round(v);
    return std::fabs(v - r) < kFrameTolerance ? r : v;
}

uint64_t currentEngineFrame() { return Director::getInstance()->getTotalFrames(); }

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature) : _armature(armature) {}

size_t ArmatureAnimation::getMovementCount() const
{
    const ArmatureData* data = _armature->getArmatureData();
    return data ? data->movements.size() : 0;
}

void ArmatureAnimation::play(const std::string& name, int blendFrames, int loop)
{
    const ArmatureData* data = _armature->getArmatureData();
    const MovementData* movement = data ? data->findMovement(name) : nullptr;
    if (!movement) {
        log("Armature %s: no movement %s", _armature->getName().c_str(), name.c_str());
        return;
    }
    start(movement, blendFrames, loop);
}

void ArmatureAnimation::playWithIndex(int index, int blendFrames, int loop)
{
    const ArmatureData* data = _armature->getArmatureData();
    if (!data || index < 0 || static_cast<size_t>(index) >= data->movements.size()) {
        log("Armature %s: no movement at %d", _armature->getName().c_str(), index);
        return;
    }
    start(&data->movements[static_cast<size_t>(index)], blendFrames, loop);
}

void ArmatureAnimation::start(const MovementData* movement, int blendFrames, int loop)
{
    _movement = movement;
    _position = 0;
    _playing = true;
    _paused = false;
    _complete = false;
    _loop = loop < 0 ? movement->loop : loop > 0;
    _armed = true;
    _armedFrame = currentEngineFrame();

    const std::vector<RefPtr<Bone>>& bones = _armature->getBones();
    _tracks.assign(bones.size(), nullptr);
    _blendFrom.resize(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        // Null for a bone the movement does not animate. The pointers lead into the definition the
        // armature holds, so they stay valid while it lives.
        _tracks[i] = movement->findTrack(bones[i]->getName());
        _blendFrom[i] = bones[i]->getTweenPose();
    }
    _blendFrames = blendFrames < 0 ? movement->blendFrames : blendFrames;
    _blendDone = 0;

    // A restart drops what the old movement had not yet told.
    _pending.clear();
    _pending.push_back({false, MovementEventType::START, movement->name, 0});
    // The range (-1, 0] picks up frame 0's events, which the first step would miss, since a step
    // excludes its starting frame.
    queueFrameEvents(-1, 0);
    applyPose();
}

void ArmatureAnimation::stop()
{
    _playing = false;
    _paused = false;
    _blendFrames = 0;
    _pending.clear();
}

void ArmatureAnimation::pause() { _paused = true; }

void ArmatureAnimation::resume()
{
    if (_paused) {
        _paused = false;
        _armed = true;
        _armedFrame = currentEngineFrame();
    }
}

void ArmatureAnimation::gotoAndPause(int frame)
{
    gotoAndPlay(frame);
    if (_movement)
        _paused = true;
}

void ArmatureAnimation::gotoAndPlay(int frame)
{
    if (!_movement) {
        log("Armature %s: no movement to go to frame %d of", _armature->getName().c_str(), frame);
        return;
    }
    int last = _movement->duration - 1;
    _position = frame < 0 ? 0 : (frame > last ? last : frame);
    _playing = true;
    _paused = false;
    _complete = false;
    _blendFrames = 0;
    _armed = true;
    _armedFrame = currentEngineFrame();
    applyPose();
}

const std::string& ArmatureAnimation::getCurrentMovementID() const
{
    static const std::string none;
    return _movement ? _movement->name : none;
}

int ArmatureAnimation::getCurrentFrameIndex() const
{
    return static_cast<int>(std::floor(_position + kFrameTolerance));
}

int ArmatureAnimation::getDuration() const { return _movement ? _movement->duration : 0; }

bool ArmatureAnimation::isPlaying() const { return _movement && _playing && !_paused && !_complete; }

bool ArmatureAnimation::startedThisFrame() const { return _armed && _armedFrame == currentEngineFrame(); }

void ArmatureAnimation::update(float dt)
{
    if (!isPlaying() || startedThisFrame())
        return;
    _armed = false;

    const ArmatureData* data = _armature->getArmatureData();
    // At 24 frames a second and unit speeds, a dt of 1/60 moves 0.4 of a frame.
    double step = snap(static_cast<double>(dt) * data->frameRate * _movement->speed * _speedScale);
    if (step <= 0)
        return;
    if (_blendFrames > 0) {
        // Blending counts movement frames, not updates: steps of 2 finish a 10-frame blend in five
        // updates.
        _blendDone += step;
        if (_blendDone >= _blendFrames - kFrameTolerance)
            _blendFrames = 0;
    }

    const double duration = _movement->duration;
    double from = _position;
    double to = snap(_position + step);
    if (to < duration - kFrameTolerance) {
        queueFrameEvents(from, to);
    } else if (_loop) {
        // Round the end, as often as a large step needs, but report at most
        // kMaxRoundsPerUpdate rounds: a file's speed or frame rate can ask
        // for more rounds a frame than memory holds (or than subtracting the
        // duration can ever count down).
        int rounds = 0;
        // With duration 10, position 8 and a step of 5, to is 13: frame 9's events and
        // LOOP_COMPLETE are queued, to becomes 3, and from becomes -1 so that the call after the
        // loop reports frames 0 to 3.
        while (to >= duration - kFrameTolerance) {
            if (++rounds > kMaxRoundsPerUpdate) {
                to = snap(std::fmod(to, duration));
                // fmod stays below the duration, but snap can lift a remainder such as 9.99999 to
                // 10, which is frame 0 of the next round.
                if (to >= duration - kFrameTolerance)
                    to = 0;
                break;
            }
            queueFrameEvents(from, duration - 1);
            _pending.push_back({false, MovementEventType::LOOP_COMPLETE, _movement->name, 0});
            to = snap(to - duration);
            from = -1;
        }
        queueFrameEvents(from, to);
    } else {
        // The last frame lasts a full frame: with duration 10, arriving at 9 does not complete,
        // but the next step of 1 does. A large step still reports the events it passed before
        // COMPLETE.
        to = duration - 1;
        queueFrameEvents(from, to);
        _complete = true;
        _pending.push_back({false, MovementEventType::COMPLETE, _movement->name, 0});
    }
    _position = to;
    applyPose();
}

void ArmatureAnimation::queueFrameEvents(double from, double to)
{
    for (const FrameEvent& e : _movement->events) {
        double f = e.frame;
        if (f > from + kFrameTolerance && f <= to + kFrameTolerance)
            _pending.push_back({true, MovementEventType::START, e.name, e.frame});
    }
}

void ArmatureAnimation::applyPose()
{
    const std::vector<RefPtr<Bone>>& bones = _armature->getBones();
    float position = static_cast<float>(_position);
    // With 3 of 10 blend frames done the weight is 0.3 toward the movement's pose; just after a
    // start it is 0, so the bones begin where they stood.
    float blend = _blendFrames > 0 ? static_cast<float>(_blendDone / _blendFrames) : 1.0f;
    for (size_t i = 0; i < bones.size(); ++i) {
        Bone* bone = bones[i].get();
        const BoneData* data = bone->getBoneData();
        // Bones made in code, and bones told to, are left to the game.
        if (!data || bone->isIgnoreMovementBoneData())
            continue;
        // A bone added after the start lies past the end of _tracks and is treated as having no
        // track, so it takes its rest pose.
        const BoneTrack* track = i < _tracks.size() ? _tracks[i] : nullptr;
        BonePose pose = track ? track->poseAt(position) : data->rest;
        if (blend < 1 && i < _blendFrom.size())
            pose = BonePose::lerp(_blendFrom[i], pose, blend);
        bone->setTweenPose(pose);
        int display = 0;
        if (track && track->displayAt(position, display))
            bone->applyMovementDisplay(display);
    }
}

void ArmatureAnimation::dispatchEvents()
{
    if (_pending.empty() || startedThisFrame())
        return;
    std::vector<PendingEvent> events;
    // Taken out first, since a callback that plays or stops rewrites _pending while this loop
    // runs.
    events.swap(_pending);
    // A callback may drop the armature from the stage; keep it for the rest.
    RefPtr<Armature> keep(_armature);
    for (const PendingEvent& e : events) {
        if (e.frameEvent) {
            if (_frameCallback)
                _frameCallback(_armature, e.name, e.frame);
        } else if (_movementCallback) {
            _movementCallback(_armature, e.type, e.name);
        }
    }
}

}  // namespace kiln
