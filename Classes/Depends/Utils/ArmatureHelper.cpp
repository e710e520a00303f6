/*
 * Answers questions about an armature's bones by name. The lookups build on one another: findBone
 * fetches the bone, getBoneWorldInfo takes its pose, getBonePoint cuts that down to x and y, and
 * getBoneWorlPoint carries the point into world space. getBoneSprite joins that chain with
 * getBoneName to make a placed picture. Of these methods only getBone adds to the armature, when
 * the bone it is asked for isn't there.
 */
#include "Depends/Utils/ArmatureHelper.h"

#include "kiln/armature/Armature.h"
#include "kiln/armature/Bone.h"
#include "kiln/base/Log.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Does the null check and the logging for the lookups built on it, so they only have to test the
// returned pointer.
Bone* findBone(Armature* armature, const std::string& boneName)
{
    if (!armature) {
        log("ArmatureHelper: no armature to find bone %s in", boneName.c_str());
        return nullptr;
    }
    Bone* bone = armature->getBone(boneName);
    if (!bone)
        log("ArmatureHelper: armature %s has no bone %s", armature->getName().c_str(), boneName.c_str());
    return bone;
}

}  // namespace

BonePose ArmatureHelper::getBoneWorldInfo(Armature* armature, const std::string& boneName)
{
    Bone* bone = findBone(armature, boneName);
    return bone ? bone->getWorldInfo() : BonePose();
}

Vec2 ArmatureHelper::getBonePoint(Armature* armature, const std::string& boneName)
{
    BonePose info = getBoneWorldInfo(armature, boneName);
    return Vec2(info.x, info.y);
}

Vec2 ArmatureHelper::getBoneWorlPoint(Armature* armature, const std::string& boneName)
{
    Vec2 point = getBonePoint(armature, boneName);
    // Without an armature the point comes from the default pose and is returned unconverted.
    return armature ? armature->convertToWorldSpace(point) : point;
}

std::string ArmatureHelper::getBoneName(Armature* armature, const std::string& boneName)
{
    Bone* bone = findBone(armature, boneName);
    return bone ? bone->getDisplayName(0) : std::string();
}

Sprite* ArmatureHelper::getBoneSprite(Armature* armature, const std::string& boneName)
{
    if (!armature) {
        log("ArmatureHelper: no armature to take bone %s from", boneName.c_str());
        return nullptr;
    }
    // A missing frame gives an empty sprite (logged by the sprite).
    Sprite* sprite = Sprite::createWithSpriteFrameName(getBoneName(armature, boneName));
    if (sprite)
        sprite->setPosition(getBoneWorlPoint(armature, boneName));
    return sprite;
}

Bone* ArmatureHelper::getBone(Armature* armature, const std::string& boneName, const std::string& parentBoneName)
{
    if (!armature) {
        log("ArmatureHelper: no armature to get bone %s from", boneName.c_str());
        return nullptr;
    }
    // Asks the armature directly and not through findBone, so a missing bone, a normal case here,
    // isn't logged as a failure.
    if (Bone* bone = armature->getBone(boneName))
        return bone;
    Bone* bone = Bone::create(boneName);
    if (!bone)
        return nullptr;
    armature->addBone(bone, parentBoneName);
    // With no such parent the new bone is still returned, and its z-order isn't touched here.
    if (Bone* parent = armature->getBone(parentBoneName))
        bone->setLocalZOrder(parent->getLocalZOrder());
    return bone;
}
