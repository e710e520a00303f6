/*
 * Implements a bone as a node whose transform comes from the movement's pose, the node's own
 * fields and the bone chain. Pose setters store their value and mark the armature's transforms
 * dirty; reading the world pose then asks the armature to bring them up to date. Displays live in
 * numbered slots, and the private show is the one place that swaps the shown child, so
 * _displayIndex and _shown change together there.
 */
#include "kiln/armature/Bone.h"

#include <algorithm>

#include "kiln/armature/Armature.h"
#include "kiln/base/Log.h"

namespace kiln {

Bone* Bone::create(const std::string& name)
{
    Bone* bone = new (std::nothrow) Bone();
    if (bone && bone->initWithName(name)) {
        bone->autorelease();
        return bone;
    }
    delete bone;
    return nullptr;
}

bool Bone::initWithName(const std::string& name)
{
    if (!Node::init())
        return false;
    setName(name);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

Bone::~Bone()
{
    // The slots let go of their nodes; the shown one is also our child and
    // goes with the node's own teardown.
    _displays.clear();
}

// --- displays ---

void Bone::addDisplay(Node* display, int index)
{
    if (index < 0) {
        log("Bone %s: display slot %d does not exist", getName().c_str(), index);
        return;
    }
    if (static_cast<size_t>(index) >= _displays.size())
        _displays.resize(static_cast<size_t>(index) + 1);
    Slot& slot = _displays[static_cast<size_t>(index)];
    // Clears the old frame name or path, so a slot filled with a plain node reports an empty
    // display name.
    slot.data = DisplayData();
    slot.node = display;
    if (index == _displayIndex)
        show(index);
}

void Bone::addDisplay(const std::string& frameName, int index)
{
    DisplayData data;
    data.kind = DisplayData::Kind::FRAME;
    data.name = frameName;
    addDisplay(data, index);
}

void Bone::addDisplay(const DisplayData& data, int index)
{
    RefPtr<Node> node(Armature::makeDisplayNode(data));
    addDisplay(node.get(), index);
    // Written after the node overload, which resets the slot's data. The range is tested again
    // because that overload refuses a negative index.
    if (index >= 0 && static_cast<size_t>(index) < _displays.size())
        _displays[static_cast<size_t>(index)].data = data;
}

void Bone::removeDisplay(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= _displays.size())
        return;
    // Done before the erase, while the slot still holds its node. It sets _displayIndex to -1, so
    // the shift below is skipped. Otherwise the index follows its slot: with slot 2 shown,
    // removing slot 0 makes it 1.
    if (index == _displayIndex)
        show(-1);
    _displays.erase(_displays.begin() + index);
    if (_displayIndex > index)
        --_displayIndex;
}

void Bone::changeDisplayWithIndex(int index, bool force)
{
    if (index < -1 || index >= static_cast<int>(_displays.size())) {
        log("Bone %s: no display %d (it has %zu)", getName().c_str(), index, _displays.size());
        return;
    }
    _displayForced = force;
    show(index);
}

void Bone::applyMovementDisplay(int index)
{
    if (_displayForced || _ignoreMovementBoneData || index == _displayIndex)
        return;
    if (index < -1 || index >= static_cast<int>(_displays.size()))
        return;
    show(index);
}

// Callers must have checked the index: -1 or an existing slot. If two slots hold the same node,
// just the index changes. The old node is taken off only while it is still this bone's child, so
// one that was moved elsewhere is left there.
void Bone::show(int index)
{
    Node* next = index >= 0 ? _displays[static_cast<size_t>(index)].node.get() : nullptr;
    _displayIndex = index;
    if (next == _shown)
        return;
    if (_shown && _shown->getParent() == this)
        _shown->removeFromParentAndCleanup(false);
    _shown = next;
    if (_shown) {
        // A node given as a display may still hang elsewhere.
        if (_shown->getParent())
            _shown->removeFromParentAndCleanup(false);
        addChild(_shown);
    }
}

Node* Bone::getDisplay(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= _displays.size())
        return nullptr;
    return _displays[static_cast<size_t>(index)].node.get();
}

Node* Bone::getDisplayRenderNode() const { return _shown && _shown->getParent() == this ? _shown : nullptr; }

std::string Bone::getDisplayName(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= _displays.size())
        return "";
    return _displays[static_cast<size_t>(index)].data.name;
}

// --- where it is ---

const BonePose& Bone::getWorldInfo() const
{
    // A loose bone has no armature to refresh it, so its world pose is worked out from its local
    // pose on each call.
    if (_armature)
        _armature->updateBoneTransforms();
    else
        const_cast<Bone*>(this)->setWorldTransform(getLocalPose().toTransform());
    return _worldInfo;
}

AffineTransform Bone::getNodeToArmatureTransform() const
{
    getWorldInfo();
    return _world;
}

AffineTransform Bone::getNodeToParentAffineTransform() const
{
    // The armature is the bone's node parent; a loose bone stands on its own pose.
    if (_armature && getParent() == _armature)
        return getNodeToArmatureTransform();
    return getLocalPose().toTransform();
}

// Offsets and rotations add, scales multiply: a movement x of 10 with a node x of 5 gives 15, and
// a scale of 2 with a node scale of 0.3 gives 0.6.
BonePose Bone::getLocalPose() const
{
    BonePose p = _tweenPose;
    p.x += _position.x;
    p.y += _position.y;
    p.scaleX *= _scaleX;
    p.scaleY *= _scaleY;
    p.rotation += _rotation;
    return p;
}

void Bone::setWorldTransform(const AffineTransform& world)
{
    _world = world;
    _worldInfo = BonePose::fromTransform(world);
    _worldInfo.opacity = getDisplayedOpacity();
}

void Bone::setTweenPose(const BonePose& pose)
{
    _tweenPose = pose;
    // Adding a half rounds to the nearest whole step: 127.5 becomes 128. The clamp comes first, so
    // the top value is 255.5, which is cut to 255 and fits the byte.
    uint8_t opacity = static_cast<uint8_t>(std::clamp(pose.opacity, 0.0f, 255.0f) + 0.5f);
    if (opacity != _opacity)
        Node::setOpacity(opacity);
    poseChanged();
}

// The setters below exist to call this: getLocalPose reads the node's own fields, so a change to
// them makes the armature's worked-out transforms stale.
void Bone::poseChanged()
{
    if (_armature)
        _armature->setBoneTransformsDirty();
}

void Bone::setPosition(const Vec2& position)
{
    Node::setPosition(position);
    poseChanged();
}

void Bone::setScale(float scale)
{
    Node::setScale(scale);
    poseChanged();
}

void Bone::setScale(float scaleX, float scaleY)
{
    Node::setScale(scaleX, scaleY);
    poseChanged();
}

void Bone::setScaleX(float scaleX)
{
    Node::setScaleX(scaleX);
    poseChanged();
}

void Bone::setScaleY(float scaleY)
{
    Node::setScaleY(scaleY);
    poseChanged();
}

void Bone::setRotation(float degrees)
{
    Node::setRotation(degrees);
    poseChanged();
}

// --- links ---

void Bone::attach(Armature* armature, Bone* parentBone, const BoneData* data)
{
    _armature = armature;
    _parentBone = parentBone;
    _boneData = data;
    // The parent's list holds plain pointers, so detach must take this bone out again before it is
    // destroyed.
    if (parentBone)
        parentBone->_childBones.push_back(this);
    poseChanged();
}

// Unlinks both ways: the parent forgets this bone, and the child bones lose their parent but keep
// their own armature.
void Bone::detach()
{
    if (_parentBone) {
        auto& siblings = _parentBone->_childBones;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (Bone* child : _childBones)
        child->_parentBone = nullptr;
    _childBones.clear();
    _parentBone = nullptr;
    _armature = nullptr;
}

}  // namespace kiln
