#pragma once
#include <string>
#include <vector>

#include "kiln/base/Ref.h"
#include "kiln/base/RefPtr.h"
#include "kiln/sprite/SpriteFrame.h"

namespace kiln {

// A frame animation: pictures shown one after another, each for
// `delayPerUnit` seconds, the whole run `loops` times; with the restore
// flag the sprite gets back the picture it had before when the animation
// ends. Played by the Animate action.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit = 0,
                                             unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // The whole picture of a file; false (and nothing added, with the
    // cache's log line) when it cannot be loaded.
    bool addSpriteFrameWithFile(const std::string& filename);
    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    // One run through the frames.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    Animation* clone() const;

protected:
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> _frames;
    float _delayPerUnit = 0;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

}  // namespace kiln
