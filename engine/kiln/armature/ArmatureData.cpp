/*
 * Finds bones and movements by scanning their lists for an exact name; the first match wins, and a
 * miss gives null or -1. The pointers lead into the vectors, so growing a vector invalidates them.
 */
#include "kiln/armature/ArmatureData.h"

namespace kiln {

const BoneData* ArmatureData::findBone(const std::string& boneName) const
{
    for (const BoneData& b : bones)
        if (b.name == boneName)
            return &b;
    return nullptr;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const
{
    int i = movementIndex(movementName);
    return i < 0 ? nullptr : &movements[static_cast<size_t>(i)];
}

int ArmatureData::movementIndex(const std::string& movementName) const
{
    for (size_t i = 0; i < movements.size(); ++i)
        if (movements[i].name == movementName)
            return static_cast<int>(i);
    return -1;
}

}  // namespace kiln
