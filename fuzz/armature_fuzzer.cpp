// The armature reader (our JSON format, docs/armature-format.md) as the game
// uses it: the description registered with the store, an armature made by
// its name, each movement played for a while.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureAnimation.h"
#include "kiln/armature/ArmatureData.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/armature/ArmatureFileParser.h"
#include "kiln/node/Scene.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::FuzzEnvironment::writeScratchFile("model.ExportJson", data, size);
    kiln::ArmatureDataManager* store = kiln::ArmatureDataManager::getInstance();
    // The name is the description's own; read it the same way the store does.
    const auto parsed = kiln::ArmatureFileParser::parse(
        std::string(reinterpret_cast<const char*>(data), size), path);
    if (store->addArmatureFileInfo(path) && parsed) {
        if (kiln::Armature* armature = kiln::Armature::create(parsed->name)) {
            fuzz::FuzzEnvironment::stage()->addChild(armature);
            kiln::ArmatureAnimation* animation = armature->getAnimation();
            const int movements = static_cast<int>(parsed->movements.size());
            animation->playWithIndex(-1);
            animation->playWithIndex(movements);
            // Each movement as the file says, then once and repeating, with
            // and without blending from the pose before.
            for (int m = 0; m < movements && m < 4; ++m) {
                for (int loop : {-1, 0, 1}) {
                    animation->playWithIndex(m, loop == 0 ? 5 : -1, loop);
                    fuzz::FuzzEnvironment::runFrames(25);
                    armature->updateBoneTransforms();
                }
            }
            animation->stop();
            // The game forces displays of named bones.
            for (const auto& bone : armature->getBones())
                for (int display : {-1, 0, 1, 7})
                    armature->getBone(bone->getName())->changeDisplayWithIndex(display, true);
            armature->updateBoneTransforms();
        }
    }
    store->removeArmatureFileInfo(path);
    fuzz::FuzzEnvironment::endInput();
    return 0;
}
