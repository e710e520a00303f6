/*
 * Shows a freezer whose door is two pictures: a flat one for the shut door and one that swings.
 * Opening swaps to the swinging picture at once and turns it into place, while closing turns it
 * back first and swaps when the turn is over. isOpen changes before the swing, and a tap uses it
 * to choose both the area it must hit and the door change to make. The running shake acts on the
 * whole node, apart from the door's own actions.
 */
#include "Spare/FreezerNode.h"


#include "Depends/Utils/AudioHelp.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const char* kFolder = "content/make/freeze/";
const char* kDoorSound = "open_close_door.mp3";
// The swinging door turns about the line this far above its bottom edge.
constexpr float kHingeHeight = 540;
// Degrees about the x axis: the door is at -70 when a swing open begins and at 0 when it is fully
// open.
constexpr float kSwing = 70;

}  // namespace

bool FreezerNode::init()
{
    if (!Node::init())
        return false;
    bodySprite = Sprite::create(std::string(kFolder) + "refrigerator_1.png");
    addChild(bodySprite, 0);
    bodyFrontSprite = Sprite::create(std::string(kFolder) + "refrigerator_1_on.png");
    addChild(bodyFrontSprite, 5);
    closedDoorSprite = Sprite::create(std::string(kFolder) + "refrigerator_3.png");
    addChild(closedDoorSprite, 5);
    openDoorSprite = Sprite::create(std::string(kFolder) + "refrigerator_2.png");
    addChild(openDoorSprite, 5);

    const float height = openDoorSprite->getContentSize().height;
    if (height > 0) {
        // The anchor is a fraction of the picture's height, hence the test for 0. For a picture
        // 600 high it is 0.9, and the position below becomes y = 240, which puts the bottom edge
        // at 240 - 540 = -300, half the height below the origin.
        openDoorSprite->setAnchorPoint(Vec2(0.5f, kHingeHeight / height));
    } else {
        log("FreezerNode: the swinging door has no picture, it turns about its middle");
        openDoorSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    // Its bottom edge where a centred picture's would be.
    openDoorSprite->setPosition(0, kHingeHeight - height / 2);

    isOpen = false;
    touchEnable = true;
    openDoorSprite->setVisible(false);

    auto* listener = EventListenerTouchOneByOne::create();
    // Touches also go on to other listeners, since this one accepts them wherever they begin.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    listener->onTouchEnded = [this](Touch* touch, Event*) { onTapEnded(touch->getLocation()); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void FreezerNode::openDoor()
{
    AudioHelp::getInstance()->playEffect(kDoorSound);
    isOpen = true;
    closedDoorSprite->setVisible(false);
    // A close still swinging would end by showing the closed door.
    openDoorSprite->stopAllActions();
    // RotateBy turns from the present angle, so the start is set outright; otherwise a swing
    // stopped halfway would leave the open door crooked.
    openDoorSprite->setRotation3D(Vec3(-kSwing, 0, 0));
    openDoorSprite->setVisible(true);
    openDoorSprite->runAction(RotateBy::create(0.5f, Vec3(kSwing, 0, 0)));
}

void FreezerNode::closeDoor()
{
    AudioHelp::getInstance()->playEffect(kDoorSound);
    isOpen = false;
    // An opening swing still under way would turn against this one. The angle left at the end does
    // not matter, as openDoor sets its own start.
    openDoorSprite->stopAllActions();
    Sprite* closed = closedDoorSprite;
    Sprite* swinging = openDoorSprite;
    openDoorSprite->runAction(Sequence::create(RotateBy::create(0.5f, Vec3(-kSwing, 0, 0)),
                                               CallFunc::create([closed, swinging]() {
                                                   // Both doors are the freezer's children.
                                                   closed->setVisible(true);
                                                   swinging->setVisible(false);
                                               })));
}

void FreezerNode::doFreeze()
{
    AudioHelp::getInstance()->playLoopEffect("freeze_running.mp3");
    // The moves add up to 2 - 4 + 2 = 0, so each 0.3 s cycle ends where it began, and being
    // relative they keep the place the owner gave the freezer.
    runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.1f, Vec2(2, 0)),
                                                     MoveBy::create(0.1f, Vec2(-4, 0)),
                                                     MoveBy::create(0.1f, Vec2(2, 0)))));
}

void FreezerNode::stopFreeze()
{
    AudioHelp::getInstance()->stopLoopEffect();
    AudioHelp::getInstance()->playEffect("ding.mp3");
    // Stops every action on the freezer node, including any the owner runs on it. A door swing
    // runs on the door's sprite and goes on.
    stopAllActions();
}

void FreezerNode::onTapEnded(const Vec2& location)
{
    // Tested when the touch ends, so switching touchEnable off while a finger is down also cancels
    // that tap.
    if (!touchEnable)
        return;
    Rect area = bodySprite->getBoundingBox();
    area.origin = convertToWorldSpace(area.origin);
    // With the body's box from y 100 to 700, an open freezer is tapped between 700 and 1300.
    if (isOpen)
        area.origin.y += area.size.height;
    if (!area.containsPoint(location))
        return;
    if (isOpen)
        closeDoor();
    else
        openDoor();
    // Called after the change, so getIsOpen already gives the new state, though the swing has only
    // begun. Direct calls of openDoor and closeDoor do not report.
    if (doorCallback)
        doorCallback(this);
}
