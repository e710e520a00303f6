/*
 * Chooses the guests in turn and translates the screen's steps into animation calls and bone
 * changes on the current one. produceGuest has to come first: it sets role, which the animation
 * and bone steps check through hasRole before they act. Both role and dialogSprite are plain
 * pointers that keep nothing alive, so a guest's destructor calls guestGone to have them cleared.
 */
#include "Scenes/Decorate/SaleManager.h"

#include <string>

#include "Depends/Utils/ArmatureHelper.h"
#include "Scenes/Decorate/RoleModel.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/Bone.h"
#include "kiln/base/Log.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

// Every step names itself in the log.
#define SALE_LOG() log("----SaleManager-----%s", __PRETTY_FUNCTION__)

namespace {

constexpr int kStandbyFrame = 135;
constexpr int kPayFrame = 65;
constexpr int kFoodDisplay = 1;
constexpr int kCoinDisplay = 0;
constexpr int kCoinBoneZOrder = 15;
const char* const kBubblePicture = "content/sale/dialog.png";
const Vec2 kBubblePosition(300, 500);
constexpr float kBubbleScale = 2.3f;

// The bone of the guest's armature, or none (logged).
Bone* boneOf(RoleModel* guest, const char* name)
{
    Armature* armature = guest->getArmature();
    Bone* bone = armature ? armature->getBone(name) : nullptr;
    if (!bone)
        log("SaleManager: the guest has no bone \"%s\"", name);
    return bone;
}

}  // namespace

int SaleManager::guestCounter = 0;
// Static, so that it can still be read once the manager is gone: guestGone looks here before it
// asks for the instance.
bool SaleManager::destroyed = false;

SaleManager::~SaleManager() { destroyed = true; }

void SaleManager::resetTurnForTests() { guestCounter = 0; }

bool SaleManager::hasRole(const char* step) const
{
    if (role)
        return true;
    log("SaleManager: %s without a guest; nothing done", step);
    return false;
}

RoleModel* SaleManager::produceGuest()
{
    SALE_LOG();
    RoleModel* guest = RoleModel::create();
    // A failed create leaves before the counter moves, so the turn is not lost and the former
    // guest stays current.
    if (!guest)
        return nullptr;
    // Stepping before use makes guest 1 the first; after 3 the remainder wraps to 0, which gives
    // boy1, boy2, boy3, boy0.
    guestCounter = (guestCounter + 1) % kGuestCount;
    const std::string name = "boy" + std::to_string(guestCounter);
    guest->setRole(name + "/", name, guestCounter < 2 ? 2 : 1);
    role = guest;
    roleIndex = guestCounter;
    return guest;
}

void SaleManager::guestCome()
{
    SALE_LOG();
    if (hasRole("guestCome"))
        role->playArmation("run", true);
}

void SaleManager::guestStandby()
{
    SALE_LOG();
    if (hasRole("guestStandby"))
        role->gotoAndPause(kStandbyFrame);
}

void SaleManager::guestStandby2()
{
    SALE_LOG();
    if (hasRole("guestStandby2"))
        role->gotoAndPause(kStandbyFrame);
}

void SaleManager::guestStandbyPay()
{
    if (hasRole("guestStandbyPay"))
        role->gotoAndPause(kPayFrame);
}

void SaleManager::guestBack()
{
    SALE_LOG();
    if (hasRole("guestBack"))
        role->playArmation("food", true);
}

void SaleManager::guestGetPizza(Node* food, float scale)
{
    SALE_LOG();
    if (!hasRole("guestGetPizza"))
        return;
    // The movement starts before the hand is looked up. A guest without the bone, or a null food,
    // still plays "na", and the screen needs the end of that movement to go on with the sale.
    role->playArmation("na", false);
    Bone* hand = boneOf(role, "cookie");
    if (!hand || !food)
        return;
    hand->addDisplay(food, kFoodDisplay);
    hand->setIgnoreMovementBoneData(true);
    hand->setScale(scale);
    hand->changeDisplayWithIndex(kFoodDisplay, true);
}

void SaleManager::guestGetCoint(Node* coin)
{
    SALE_LOG();
    if (!hasRole("guestGetCoint"))
        return;
    Bone* bone = boneOf(role, "coin");
    if (!bone || !coin)
        return;
    bone->setLocalZOrder(kCoinBoneZOrder);
    bone->addDisplay(coin, kCoinDisplay);
    bone->changeDisplayWithIndex(kCoinDisplay, true);
}

void SaleManager::guestPay(Node* coin)
{
    SALE_LOG();
    if (!hasRole("guestPay"))
        return;
    Bone* bone = boneOf(role, "coin");
    if (!bone)
        return;
    bone->addDisplay(Node::create(), kCoinDisplay);
    bone->changeDisplayWithIndex(kCoinDisplay, true);
    bone->setVisible(false);
    if (coin)
        coin->setPosition(ArmatureHelper::getBoneWorlPoint(role->getArmature(), "coin"));
}

void SaleManager::showDialog(Node* content)
{
    SALE_LOG();
    if (!hasRole("showDialog"))
        return;
    dialogSprite = Sprite::create(kBubblePicture);
    // As a child of the guest the bubble moves with it, and its position and scale are in the
    // guest's own space.
    role->addChild(dialogSprite);
    dialogSprite->setPosition(kBubblePosition);
    dialogSprite->setScale(kBubbleScale);
    if (content)
        dialogSprite->addChild(content);
}

void SaleManager::removeDialog()
{
    SALE_LOG();
    if (!dialogSprite) {
        log("SaleManager: removeDialog without a bubble; nothing done");
        return;
    }
    // Only its parent held it.
    dialogSprite->removeFromParent();
    dialogSprite = nullptr;
}

void SaleManager::guestSad()
{
    SALE_LOG();
    if (hasRole("guestSad"))
        role->playArmation("sad", false);
}

void SaleManager::guestGone(RoleModel* guest)
{
    if (destroyed)
        return;
    SaleManager* manager = getInstance();
    // This runs in the guest's destructor, before the Node part is torn down, so a bubble still
    // attached has the guest as its parent here.
    if (manager->dialogSprite && manager->dialogSprite->getParent() == guest)
        manager->dialogSprite = nullptr;
    // An earlier guest may be destroyed after produceGuest has made the next one; the comparison
    // keeps it from clearing its successor.
    if (manager->role == guest)
        manager->role = nullptr;
}
