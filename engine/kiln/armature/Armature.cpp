/*
 * Builds a node figure from a shared definition and keeps its bones placed. Creation makes one
 * Bone per entry, and addBone links it into both the bone list and the node tree. An update
 * advances the animation, places the bones, then delivers events. A dirty flag lets
 * updateBoneTransforms skip the work when nothing has changed.
 */
#include "kiln/armature/Armature.h"

#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/Log.h"
#include "kiln/sprite/Sprite.h"

namespace kiln {

Armature* Armature::create(const std::string& name)
{
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!data) {
        log("Armature: no armature named %s is loaded", name.c_str());
        return nullptr;
    }
    return create(std::move(data));
}

Armature* Armature::create(std::shared_ptr<const ArmatureData> data)
{
    if (!data) {
        log("Armature: no definition given");
        return nullptr;
    }
    Armature* armature = new (std::nothrow) Armature();
    if (armature && armature->initWithData(std::move(data))) {
        armature->autorelease();
        return armature;
    }
    // A failed allocation arrives here too, where deleting null does nothing; after a failed init
    // the destructor detaches the bones added so far.
    delete armature;
    return nullptr;
}

bool Armature::initWithData(std::shared_ptr<const ArmatureData> data)
{
    if (!Node::init())
        return false;
    _data = std::move(data);
    setName(_data->name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _animation = std::make_unique<ArmatureAnimation>(this);

    // Parents are looked up among the bones already added, so the definition must list a parent
    // before its children; a child listed first is hung from the armature instead.
    for (const BoneData& boneData : _data->bones) {
        Bone* bone = Bone::create(boneData.name);
        if (!bone)
            return false;
        for (size_t i = 0; i < boneData.displays.size(); ++i)
            bone->addDisplay(boneData.displays[i], static_cast<int>(i));
        if (boneData.displayIndex >= 0)
            bone->changeDisplayWithIndex(boneData.displayIndex, false);
        bone->setTweenPose(boneData.rest);
        bone->setLocalZOrder(boneData.zOrder);
        addBone(bone, boneData.parent, &boneData);
    }
    return true;
}

Armature::~Armature()
{
    // Bones may outlive us in someone's hands; they must not point back.
    for (const RefPtr<Bone>& bone : _bones)
        bone->detach();
}

Bone* Armature::getBone(const std::string& name) const
{
    for (const RefPtr<Bone>& bone : _bones)
        if (bone->getName() == name)
            return bone.get();
    return nullptr;
}

void Armature::addBone(Bone* bone, const std::string& parentName) { addBone(bone, parentName, nullptr); }

void Armature::addBone(Bone* bone, const std::string& parentName, const BoneData* data)
{
    if (!bone) {
        log("Armature %s: no bone to add", getName().c_str());
        return;
    }
    if (bone->getArmature() || bone->getParent()) {
        log("Armature %s: bone %s already belongs somewhere", getName().c_str(), bone->getName().c_str());
        return;
    }
    if (getBone(bone->getName())) {
        log("Armature %s: already has a bone %s", getName().c_str(), bone->getName().c_str());
        return;
    }
    Bone* parent = parentName.empty() ? nullptr : getBone(parentName);
    if (!parentName.empty() && !parent)
        log("Armature %s: no parent bone %s for %s; hung from the armature", getName().c_str(),
            parentName.c_str(), bone->getName().c_str());
    _bones.emplace_back(bone);
    bone->attach(this, parent, data);
    // Bones are direct children of the armature even when they have a parent bone, so z-orders
    // sort across the whole figure and only the link given to attach expresses the skeleton.
    addChild(bone, bone->getLocalZOrder());
    _transformsDirty = true;
}

void Armature::updateBoneTransforms() const
{
    if (!_transformsDirty)
        return;
    // Cleared before the loop, so a nested call made while bones are being placed returns at once
    // instead of starting over.
    _transformsDirty = false;
    // Parents come first in the list, so each parent is placed before its children.
    for (const RefPtr<Bone>& bone : _bones) {
        AffineTransform local = bone->getLocalPose().toTransform();
        Bone* parent = bone->getParentBone();
        // With no rotation or scale, a parent at (100, 0) and a child pose at (20, 0) put the
        // child at (120, 0) in the armature.
        bone->setWorldTransform(parent ? parent->getNodeToArmatureTransform().concat(local) : local);
    }
}

Node* Armature::makeDisplayNode(const DisplayData& data)
{
    switch (data.kind) {
    case DisplayData::Kind::FRAME:
        return Sprite::createWithSpriteFrameName(data.name);
    case DisplayData::Kind::IMAGE:
        return Sprite::create(data.name);
    case DisplayData::Kind::EMPTY:
        break;
    }
    return nullptr;
}

void Armature::onEnter()
{
    Node::onEnter();
    // Removal with clean-up drops the per-frame update; coming back brings it back.
    if (!isUpdateScheduled())
        scheduleUpdate();
}

void Armature::update(float dt)
{
    _animation->update(dt);
    updateBoneTransforms();
    // Comes last because a callback may drop the armature's last owner; nothing here may touch
    // members afterwards.
    _animation->dispatchEvents();
}

}  // namespace kiln
