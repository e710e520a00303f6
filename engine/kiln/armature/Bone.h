#pragma once
#include <string>
#include <vector>

#include "kiln/armature/BoneData.h"
#include "kiln/armature/BonePose.h"
#include "kiln/armature/DisplayData.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Node.h"

namespace kiln {

class Armature;

// One bone of an armature: a node, a direct child of its armature, whose
// place is worked out from the bone chain rather than from the node's own
// fields.
//
// Its pose in its parent bone is the movement's pose (or the rest pose of
// its definition) combined with the node's own position, scale and
// rotation, which stay free for the game: setScale(0.3) shrinks whatever
// the movement does by 0.3, and shrinks the bones hanging from it too.
//
// A bone has numbered display slots (sprite frames, pictures, or any node)
// and shows at most one of them, as its only child; -1 shows none.
// Movements switch displays through their keyframes unless the bone holds a
// forced display or ignores the movement.
class Bone : public Node {
public:
    static Bone* create(const std::string& name);
    ~Bone() override;

    Armature* getArmature() const { return _armature; }
    Bone* getParentBone() const { return _parentBone; }
    const std::vector<Bone*>& getChildBones() const { return _childBones; }
    // The definition this bone was made from; none for a bone made in code.
    const BoneData* getBoneData() const { return _boneData; }

    // --- displays ---
    // Puts `display` into slot `index`, replacing what was there (the slots
    // up to it are made empty when needed). The bone keeps a reference. If
    // the slot is the one shown, the new display is shown at once.
    void addDisplay(Node* display, int index);
    // A frame of the sprite-frame cache, looked up now.
    void addDisplay(const std::string& frameName, int index);
    void addDisplay(const DisplayData& data, int index);
    void removeDisplay(int index);
    // Shows slot `index` (-1: none). A forced display stays against the
    // movement's display keyframes until the next unforced change. An index
    // past the slots is logged and changes nothing.
    void changeDisplayWithIndex(int index, bool force);
    int getDisplayIndex() const { return _displayIndex; }
    size_t getDisplayCount() const { return _displays.size(); }
    bool isDisplayForced() const { return _displayForced; }
    // The node of a slot, or none.
    Node* getDisplay(int index) const;
    // The node shown now, or none.
    Node* getDisplayRenderNode() const;
    // The frame name or picture path of a slot ("" for an empty slot, a
    // node, or an index past the slots).
    std::string getDisplayName(int index = 0) const;

    // While set, movements leave this bone alone: its pose, opacity and
    // display stay as they are (a node put in as its display stays shown).
    // It still moves with its parent bone.
    void setIgnoreMovementBoneData(bool ignore) { _ignoreMovementBoneData = ignore; }
    bool isIgnoreMovementBoneData() const { return _ignoreMovementBoneData; }

    // --- where it is ---
    // The pose the movement gave it (in its parent bone's space).
    const BonePose& getTweenPose() const { return _tweenPose; }
    // Its place in the armature's space: position, scale, rotation, and the
    // opacity it is drawn with. Worked out again whenever something changed.
    const BonePose& getWorldInfo() const;
    AffineTransform getNodeToArmatureTransform() const;

    // The bone's node transform is its transform in the armature.
    AffineTransform getNodeToParentAffineTransform() const override;
    void setPosition(const Vec2& position) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setRotation(float degrees) override;

    // --- used by the armature and its animation ---
    void attach(Armature* armature, Bone* parentBone, const BoneData* data);
    void detach();
    void setTweenPose(const BonePose& pose);
    // A display key of a movement: obeyed unless forced or ignoring.
    void applyMovementDisplay(int index);
    // Its pose in the parent bone: the movement's with the node's own.
    BonePose getLocalPose() const;
    void setWorldTransform(const AffineTransform& world);

protected:
    Bone() = default;
    bool initWithName(const std::string& name);

private:
    struct Slot {
        DisplayData data;
        RefPtr<Node> node;
    };
    void show(int index);
    void poseChanged();

    Armature* _armature = nullptr;
    Bone* _parentBone = nullptr;
    std::vector<Bone*> _childBones;
    const BoneData* _boneData = nullptr;

    std::vector<Slot> _displays;
    int _displayIndex = -1;
    Node* _shown = nullptr;
    bool _displayForced = false;
    bool _ignoreMovementBoneData = false;

    BonePose _tweenPose;
    AffineTransform _world;
    BonePose _worldInfo;
};

}  // namespace kiln
