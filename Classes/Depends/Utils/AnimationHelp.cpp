/*
 * Builds picture names from a prefix and a number range and turns them into sprite frames,
 * animations or texture removals. walk() drives every run and stops early when its step answers
 * false, which is how an unusable name or a missing picture ends an animation. getAnimFrames takes
 * its frames from picture files and getAnimFramesCache from the sprite-frame cache; the matching
 * create methods pass either list to makeAnimate.
 */
#include "Depends/Utils/AnimationHelp.h"

#include <cstdio>
#include <functional>

#include "kiln/base/Log.h"
#include "kiln/math/Rect.h"
#include "kiln/sprite/Animate.h"
#include "kiln/sprite/Animation.h"
#include "kiln/sprite/SpriteFrame.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

// Names are built in a buffer of this size, its end included.
constexpr size_t kNameBuffer = 50;

// Calls `step` with each number from `from` to `to` (down when from > to)
// until it answers false.
void walk(int from, int to, const std::function<bool(int)>& step)
{
    // From 5 to 3 this visits 5, 4, 3.
    const int direction = from <= to ? 1 : -1;
    for (int i = from;; i += direction) {
        // The end is tested after the step, so equal bounds still give one call, and `i` never
        // moves past `to`, which keeps a bound at the limit of int from overflowing.
        if (!step(i) || i == to)
            return;
    }
}

Animate* makeAnimate(const std::vector<SpriteFrame*>& frames, bool restore, float delay, unsigned int loops)
{
    Animation* animation = Animation::createWithSpriteFrames(frames, delay, loops);
    if (!animation)
        return nullptr;
    animation->setRestoreOriginalFrame(restore);
    return Animate::create(animation);
}

// The picture name for `number`, or "" (logged) when it would not fit the
// buffer.
std::string frameName(const std::string& prefix, int number, bool png)
{
    char buffer[kNameBuffer];
    const int length = std::snprintf(buffer, sizeof buffer, "%s%d.%s", prefix.c_str(), number, png ? "png" : "jpg");
    // snprintf returns the length the full name needs without its terminator: 49 fits, 50 would
    // have been cut. A cut name could match a different file, so it is refused; a negative result
    // means a formatting error.
    if (length < 0 || static_cast<size_t>(length) >= sizeof buffer) {
        log("AnimationHelp: the picture name %s%d.%s is longer than %d characters", prefix.c_str(), number,
            png ? "png" : "jpg", static_cast<int>(kNameBuffer - 1));
        return "";
    }
    return buffer;
}

}  // namespace

std::vector<SpriteFrame*> AnimationHelp::getAnimFrames(const std::string& prefix, int from, int to, bool png)
{
    std::vector<SpriteFrame*> frames;
    walk(from, to, [&](int i) {
        const std::string name = frameName(prefix, i, png);
        if (name.empty())
            return false;
        Texture2D* texture = TextureCache::getInstance()->addImage(name);
        if (!texture)
            return false;  // the animation ends at the last picture there is
        // The rectangle starts at zero and spans the texture, so the frame shows the whole
        // picture.
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
        if (!frame)
            return false;
        frames.push_back(frame);
        return true;
    });
    return frames;
}

std::vector<SpriteFrame*> AnimationHelp::getAnimFramesCache(const std::string& prefix, int from, int to, bool png)
{
    std::vector<SpriteFrame*> frames;
    walk(from, to, [&](int i) {
        const std::string name = frameName(prefix, i, png);
        if (name.empty())
            return false;
        // Nothing is loaded here: the frames must be in the cache before the call.
        SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
        if (!frame) {
            log("AnimationHelp: no sprite frame %s; the animation ends before it", name.c_str());
            return false;
        }
        frames.push_back(frame);
        return true;
    });
    return frames;
}

Animate* AnimationHelp::createAnimate(const std::string& prefix, int from, int to, bool restoreOriginalFrame,
                                      bool png, float delayPerFrame, unsigned int loops)
{
    // A shortened run still makes an animation: if 1 to 6 is asked for and picture 5 is missing,
    // it plays 1 to 4.
    return makeAnimate(getAnimFrames(prefix, from, to, png), restoreOriginalFrame, delayPerFrame, loops);
}

Animate* AnimationHelp::createAnimateCache(const std::string& prefix, int from, int to, bool restoreOriginalFrame,
                                           bool png, float delayPerFrame, unsigned int loops)
{
    return makeAnimate(getAnimFramesCache(prefix, from, to, png), restoreOriginalFrame, delayPerFrame, loops);
}

// Undoes the texture caching of getAnimFrames when given the same prefix, numbers and `png`, since
// the names must match. Entries in the sprite-frame cache are not touched.
void AnimationHelp::removeFrames(const std::string& prefix, int from, int to, bool png)
{
    walk(from, to, [&](int i) {
        const std::string name = frameName(prefix, i, png);
        if (!name.empty())
            TextureCache::getInstance()->removeTextureForKey(name);
        // True even for a refused name, so one gap does not leave the later textures cached: with
        // 3 missing from 1 to 5, 4 and 5 are still removed.
        return true;
    });
}
