#pragma once
#include <string>
#include <vector>

#include "kiln/armature/BoneTrack.h"
#include "kiln/armature/FrameEvent.h"

namespace kiln {

// One named motion of an armature. Its frames are numbered 0 to
// duration - 1; played at the armature's frame rate times `speed`, it lasts
// duration / (frameRate * speed) seconds.
struct MovementData {
    std::string name;
    int duration = 1;
    bool loop = false;
    float speed = 1;
    // Frames over which a play of this movement slides from the pose the
    // armature had, when the caller asks for the file's value.
    int blendFrames = 0;
    std::vector<BoneTrack> tracks;
    // Sorted by frame.
    std::vector<FrameEvent> events;

    // The track of a bone, or none.
    const BoneTrack* findTrack(const std::string& boneName) const
    {
        for (const BoneTrack& t : tracks)
            if (t.getBoneName() == boneName)
                return &t;
        return nullptr;
    }
};

}  // namespace kiln
