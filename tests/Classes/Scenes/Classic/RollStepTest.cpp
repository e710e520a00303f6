#include "RollStepTest.h"

#include <algorithm>
#include <cmath>

#include "kiln/audio/AudioCall.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

template <class T, class Match>
void collect(const Node* root, Match match, std::vector<T*>& found)
{
    for (Node* child : root->getChildren()) {
        if (T* node = dynamic_cast<T*>(child))
            if (match(node))
                found.push_back(node);
        collect<T>(child, match, found);
    }
}

}  // namespace

float RollStepTest::now() const { return static_cast<float>(director()->getTotalFrames() - entered) / 60.0f; }

void RollStepTest::runTo(float t)
{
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

std::vector<Sprite*> RollStepTest::findSprites(const Node* root, const std::string& picture)
{
    std::vector<Sprite*> found;
    if (root)
        collect<Sprite>(root, [&](Sprite* s) { return s->getDescriptionPicture() == picture; }, found);
    return found;
}

Sprite* RollStepTest::findSprite(const Node* root, const std::string& picture)
{
    std::vector<Sprite*> found = findSprites(root, picture);
    return found.empty() ? nullptr : found.front();
}

std::vector<ParticleSystem*> RollStepTest::findParticles(const Node* root)
{
    std::vector<ParticleSystem*> found;
    if (root)
        collect<ParticleSystem>(root, [](ParticleSystem*) { return true; }, found);
    return found;
}
