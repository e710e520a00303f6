#pragma once
#include <string>
#include <vector>

// Callers run the action or put it into sequences.
#include "kiln/sprite/Animate.h"

namespace kiln {
class SpriteFrame;
}  // namespace kiln

// Frame animations from runs of numbered pictures: prefix + number + ".png"
// (".jpg" when `png` is false). The numbers count from `from` to `to`, up or
// down as `from` is smaller or greater (once when equal). A built name may
// have at most 49 characters; a longer one is refused with a log line and
// ends the run like a missing picture.
class AnimationHelp {
public:
    // The frames of getAnimFrames played `loops` times, `delayPerFrame`
    // seconds each; with `restoreOriginalFrame` the sprite gets its earlier
    // picture back when the animation ends. No frames: an action that shows
    // nothing.
    static kiln::Animate* createAnimate(const std::string& prefix, int from, int to, bool restoreOriginalFrame,
                                        bool png, float delayPerFrame, unsigned int loops);
    // One frame per picture file, each its whole texture, loaded through the
    // texture cache; the run stops at the first picture that cannot be
    // loaded (a missing first picture gives none).
    static std::vector<kiln::SpriteFrame*> getAnimFrames(const std::string& prefix, int from, int to, bool png);

    // The same with frames taken by name from the sprite-frame cache; the run
    // stops, with a log line, at the first name the cache does not have.
    static kiln::Animate* createAnimateCache(const std::string& prefix, int from, int to,
                                             bool restoreOriginalFrame, bool png, float delayPerFrame,
                                             unsigned int loops);
    static std::vector<kiln::SpriteFrame*> getAnimFramesCache(const std::string& prefix, int from, int to,
                                                              bool png);

    // Takes each of those pictures out of the texture cache, going on past a
    // missing one.
    static void removeFrames(const std::string& prefix, int from, int to, bool png);
};
