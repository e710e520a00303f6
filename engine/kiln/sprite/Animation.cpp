/*
 * Builds and copies a frame list with its timing settings; the factories return autoreleased
 * objects, or null when allocation fails.
 */
#include "kiln/sprite/Animation.h"

#include <new>

#include "kiln/base/Log.h"

namespace kiln {

Animation* Animation::create()
{
    auto* animation = new (std::nothrow) Animation();
    if (animation)
        animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops)
{
    Animation* animation = create();
    if (!animation)
        return nullptr;
    // Null frames are logged and left out, which shortens the run: three pointers, one of them
    // null, at 0.5 seconds each give a duration of 1.
    for (SpriteFrame* frame : frames)
        animation->addSpriteFrame(frame);
    animation->_delayPerUnit = delayPerUnit;
    animation->_loops = loops;
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        log("Animation: no frame to add");
        return;
    }
    _frames.emplace_back(frame);
}

bool Animation::addSpriteFrameWithFile(const std::string& filename)
{
    SpriteFrame* frame = SpriteFrame::create(filename);
    if (!frame)
        return false;
    _frames.emplace_back(frame);
    return true;
}

Animation* Animation::clone() const
{
    Animation* copy = create();
    if (!copy)
        return nullptr;
    // The copy gets its own list but shares the SpriteFrame objects, so adding frames to one
    // animation leaves the other as it was.
    copy->_frames = _frames;
    copy->_delayPerUnit = _delayPerUnit;
    copy->_loops = _loops;
    copy->_restoreOriginalFrame = _restoreOriginalFrame;
    return copy;
}

}  // namespace kiln
