#pragma once
#include <string>

#include "kiln/armature/BonePose.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class Armature;
class Bone;
class Sprite;
}  // namespace kiln

// Reads places and pictures out of a skeletal armature by bone name (where
// a guest's coin is, for instance). A missing armature or bone is logged and
// answered with a neutral value: the rest pose, the armature's origin, "".
class ArmatureHelper {
public:
    // The bone's place in the armature's space as the armature works it out
    // each frame: position, scale, rotation.
    static kiln::BonePose getBoneWorldInfo(kiln::Armature* armature, const std::string& boneName);
    // Its x and y, in the armature's space.
    static kiln::Vec2 getBonePoint(kiln::Armature* armature, const std::string& boneName);
    // The same point in world space.
    static kiln::Vec2 getBoneWorlPoint(kiln::Armature* armature, const std::string& boneName);
    // The name of the bone's first display: the picture it shows.
    static std::string getBoneName(kiln::Armature* armature, const std::string& boneName);
    // A new, unparented sprite of the cached frame that the bone's first
    // display names, placed at the bone's world point; none without an
    // armature.
    static kiln::Sprite* getBoneSprite(kiln::Armature* armature, const std::string& boneName);
    // The armature's bone of that name; when it has none, a new bone of that
    // name hung under `parentBoneName` and given the parent's z-order when
    // there is such a parent.
    static kiln::Bone* getBone(kiln::Armature* armature, const std::string& boneName,
                               const std::string& parentBoneName);
};
