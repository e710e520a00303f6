#pragma once
#include <string>
#include <vector>

#include "kiln/armature/BoneData.h"
#include "kiln/armature/MovementData.h"

namespace kiln {

// A whole armature definition, as read from its description file. Once
// built it is never changed: the data store and every armature made from it
// share it, so it lives as long as the last of them.
class ArmatureData {
public:
    static constexpr float kDefaultFrameRate = 60;

    // A sprite sheet the armature's frames come from: a property list and
    // its picture, as paths from the asset root.
    struct Sheet {
        std::string plist;
        std::string image;
    };

    std::string name;
    // Movement frames per second (before any movement's speed).
    float frameRate = kDefaultFrameRate;
    // Parents before their children.
    std::vector<BoneData> bones;
    // In file order: playWithIndex counts in it.
    std::vector<MovementData> movements;
    std::vector<Sheet> sheets;

    const BoneData* findBone(const std::string& boneName) const;
    const MovementData* findMovement(const std::string& movementName) const;
    // -1 when there is no such movement.
    int movementIndex(const std::string& movementName) const;
};

}  // namespace kiln
