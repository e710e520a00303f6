#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kiln/armature/ArmatureAnimation.h"
#include "kiln/armature/ArmatureData.h"
#include "kiln/armature/Bone.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Node.h"

namespace kiln {

// A skeletal figure: a node whose children are its bones, posed each frame
// by its animation.
//
// The armature shares its definition with the data store: removing the
// description from the store, or destroying the store, leaves every armature
// made from it playing, and its displays keep the frames and pictures they
// were made with.
class Armature : public Node {
public:
    // An armature of a definition registered with ArmatureDataManager; none
    // (and a log line) when no definition has that name.
    static Armature* create(const std::string& name);
    // An armature of a definition at hand (the store is not consulted).
    static Armature* create(std::shared_ptr<const ArmatureData> data);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return _animation.get(); }
    const ArmatureData* getArmatureData() const { return _data.get(); }
    std::shared_ptr<const ArmatureData> getSharedArmatureData() const { return _data; }

    // --- bones ---
    // None when there is no such bone.
    Bone* getBone(const std::string& name) const;
    // Every bone, parents before their children.
    const std::vector<RefPtr<Bone>>& getBones() const { return _bones; }
    // Hangs a new bone under the bone `parentName` ("" or an unknown name:
    // under the armature itself) and puts it on the stage as the armature's
    // child at the bone's own local z-order. A bone of the same name, or a
    // bone that already belongs somewhere, is refused with a log line.
    void addBone(Bone* bone, const std::string& parentName);

    // Works out every bone's place in the armature if anything changed
    // since the last time. Called before drawing and whenever a bone's
    // place is read.
    void updateBoneTransforms() const;
    void setBoneTransformsDirty() { _transformsDirty = true; }

    // The display node for a slot of a definition: a sprite of the frame or
    // picture (an empty sprite, logged, when it is missing), or none for an
    // empty slot.
    static Node* makeDisplayNode(const DisplayData& data);

    void onEnter() override;
    void update(float dt) override;

protected:
    Armature() = default;
    bool initWithData(std::shared_ptr<const ArmatureData> data);

private:
    void addBone(Bone* bone, const std::string& parentName, const BoneData* data);

    std::shared_ptr<const ArmatureData> _data;
    std::unique_ptr<ArmatureAnimation> _animation;
    std::vector<RefPtr<Bone>> _bones;
    mutable bool _transformsDirty = true;
};

}  // namespace kiln
