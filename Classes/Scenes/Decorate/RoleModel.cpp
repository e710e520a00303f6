/*
 * Wraps one skeletal armature as a node. setRole loads the sheets and builds the armature, the
 * play calls drive it, and its movement events go on to the callback the screen has set. Until
 * setRole has succeeded the armature pointer is null, and the animation calls do nothing.
 */
#include "Scenes/Decorate/RoleModel.h"

#include <new>

#include "Scenes/Decorate/SaleManager.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/Log.h"

using namespace kiln;

RoleModel::~RoleModel()
{
    // The manager points at the current guest without holding it.
    SaleManager::guestGone(this);
}

bool RoleModel::init() { return Node::init(); }

void RoleModel::setRole(const std::string& folder, const std::string& name, int sheetCount)
{
    // The old armature goes first, so when the new one cannot be made the guest is left empty
    // instead of showing its former role.
    if (armature) {
        armature->removeFromParent();
        armature = nullptr;
    }
    ArmatureDataManager* data = ArmatureDataManager::getInstance();
    const std::string description = folder + name + ".ExportJson";
    // With folder "boy1/", name "boy1" and two sheets this registers boy1/boy10 and boy1/boy11,
    // both with boy1/boy1.ExportJson.
    for (int i = 0; i < sheetCount; ++i) {
        const std::string sheet = folder + name + std::to_string(i);
        data->addArmatureFileInfo(sheet + ".png", sheet + ".plist", description);
    }
    armature = Armature::create(name);
    if (!armature) {
        log("RoleModel: no armature \"%s\" (from %s); this guest shows nothing and does nothing", name.c_str(),
            description.c_str());
        return;
    }
    addChild(armature);
    // movementCallback is read when an event fires, so the screen may set it after setRole.
    armature->getAnimation()->setMovementEventCallFunc(
        [this](Armature* source, MovementEventType type, const std::string& movement) {
            if (movementCallback)
                movementCallback(source, type, movement);
        });
}

void RoleModel::playArmation(const std::string& name, bool loop)
{
    if (!armature)
        return;
    armature->getAnimation()->stop();
    armature->getAnimation()->play(name, -1, loop ? 1 : 0);
}

void RoleModel::playArmation(int index, bool loop)
{
    if (armature)
        armature->getAnimation()->playWithIndex(index, -1, loop ? 1 : 0);
}

void RoleModel::gotoAndPause(int frame)
{
    if (armature)
        armature->getAnimation()->gotoAndPause(frame);
}
