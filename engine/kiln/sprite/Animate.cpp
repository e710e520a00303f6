/*
 * Turns an action's progress into the picture a sprite shows. Starting saves the sprite's picture
 * if the animation asks for it and shows frame 0. Each update() maps progress from 0 to 1 onto a
 * step counted across all loops, and show() swaps the picture only when that step changes. stop()
 * puts the saved picture back.
 */
#include "kiln/sprite/Animate.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/sprite/Sprite.h"

namespace kiln {
namespace {
// A step reached up to this share of a frame early still counts, so that
// frame i shows in the tick whose time reaches i * delay despite float
// rounding of the clock.
constexpr double kStepTolerance = 1e-3;
}  // namespace

Animate* Animate::create(Animation* animation)
{
    auto* action = new (std::nothrow) Animate();
    if (action && action->initWithAnimation(animation)) {
        action->autorelease();
        return action;
    }
    delete action;
    return nullptr;
}

bool Animate::initWithAnimation(Animation* animation)
{
    if (!animation) {
        log("Animate: no animation");
        return false;
    }
    // The animation is shared, not copied. The length is worked out once here, whereas update()
    // reads the frame count and loops afresh. A loop count of 0 plays once.
    _animation = animation;
    const unsigned loops = std::max(1u, animation->getLoops());
    return ActionInterval::initWithDuration(animation->getDuration() * static_cast<float>(loops));
}

Animate* Animate::clone() const
{
    Animation* copy = _animation->clone();
    return copy ? create(copy) : nullptr;
}

Animate* Animate::reverse() const
{
    std::vector<SpriteFrame*> frames;
    for (auto it = _animation->getFrames().rbegin(); it != _animation->getFrames().rend(); ++it)
        frames.push_back(it->get());
    Animation* reversed =
        Animation::createWithSpriteFrames(frames, _animation->getDelayPerUnit(), _animation->getLoops());
    if (!reversed)
        return nullptr;
    reversed->setRestoreOriginalFrame(_animation->getRestoreOriginalFrame());
    return create(reversed);
}

void Animate::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The -1 lets show(0) take effect when the action is run again. The original picture has to be
    // read before show(0) replaces it.
    _shown = -1;
    _originalFrame.reset();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (!sprite || frameCount() == 0)
        return;
    if (_animation->getRestoreOriginalFrame())
        _originalFrame = sprite->getSpriteFrame();
    show(0);
}

void Animate::stop()
{
    auto* sprite = dynamic_cast<Sprite*>(_target);
    if (sprite && _originalFrame && _animation->getRestoreOriginalFrame())
        sprite->setSpriteFrame(_originalFrame.get());
    _originalFrame.reset();
    ActionInterval::stop();
}

void Animate::update(float t)
{
    const int frames = frameCount();
    if (frames == 0 || !dynamic_cast<Sprite*>(_target))
        return;
    // With 4 frames and 2 loops the total is 8: t 0.5 gives step 4, the first frame of the second
    // run, and t 1 gives 8, held at 7 so the last frame stays up.
    const int total = frames * static_cast<int>(std::max(1u, _animation->getLoops()));
    const double position = static_cast<double>(std::clamp(t, 0.0f, 1.0f)) * total;
    const int step = std::min(total - 1, static_cast<int>(std::floor(position + kStepTolerance)));
    show(step);
}

// Callers must have checked that the target is a Sprite and that there are frames: the cast is
// unchecked and the modulo divides by the frame count.
void Animate::show(int step)
{
    if (step == _shown)
        return;
    _shown = step;
    auto* sprite = static_cast<Sprite*>(_target);
    sprite->setSpriteFrame(_animation->getFrames()[static_cast<size_t>(step % frameCount())].get());
}

}  // namespace kiln
