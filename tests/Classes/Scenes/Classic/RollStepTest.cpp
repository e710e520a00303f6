/*
 * Turns the director's frame count into a clock of 60 frames a second and drags one simulated
 * finger. Each touch is followed by one frame, so it is delivered before the caller checks, and
 * the clock moves on by 1/60 s.
 */
#include "RollStepTest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "kiln/audio/AudioCall.h"

using namespace kiln;

float RollStepTest::now() const { return static_cast<float>(director()->getTotalFrames() - entered) / 60.0f; }

void RollStepTest::runTo(float t)
{
    // Rounds to the nearest frame, so 0.35 s is frame 21 even if the float product falls just
    // short.
    const long target = std::lround(t * 60.0f);
    const long done = static_cast<long>(director()->getTotalFrames() - entered);
    if (target > done)
        stepFrames(static_cast<int>(target - done));
}

void RollStepTest::press(const Vec2& at)
{
    finger = at;
    touchDown(0, at.x, at.y);
    stepFrames(1);
}

void RollStepTest::moveFinger(const Vec2& to)
{
    finger = to;
    touchMove(0, to.x, to.y);
    stepFrames(1);
}

void RollStepTest::lift()
{
    // Lifts where the finger last was.
    touchUp(0, finger.x, finger.y);
    stepFrames(1);
}

bool RollStepTest::loopPlaying(const std::string& file) const
{
    const std::vector<unsigned> playing = audio()->playingEffects();
    for (const AudioCall& call : audio()->callsOf(AudioCall::Op::PlayEffect))
        if (call.loop && call.file == "sound/" + file &&
            std::find(playing.begin(), playing.end(), call.id) != playing.end())
            return true;
    return false;
}

bool RollStepTest::isNear(const Vec2& a, const Vec2& b)
{
    return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}
