#pragma once
#include <string>
#include <vector>

#include "kiln/armature/BoneFrame.h"

namespace kiln {

// The keyframes of one bone in one movement, sorted by frame.
class BoneTrack {
public:
    BoneTrack() = default;
    BoneTrack(std::string boneName, std::vector<BoneFrame> frames);

    const std::string& getBoneName() const { return _boneName; }
    const std::vector<BoneFrame>& getFrames() const { return _frames; }
    bool empty() const { return _frames.empty(); }

    // The pose at a (possibly fractional) frame position: the keyframes on
    // either side blended in a straight line, the first keyframe's pose
    // before it and the last one's after it.
    BonePose poseAt(float position) const;
    // The display the keyframes ask for at that frame: the last keyframe at
    // or before it that sets one. False when none does.
    bool displayAt(float position, int& displayIndex) const;

private:
    // Index of the last keyframe at or before the position, or -1.
    int keyBefore(float position) const;

    std::string _boneName;
    std::vector<BoneFrame> _frames;
};

}  // namespace kiln
