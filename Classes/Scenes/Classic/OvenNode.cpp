/*
 * Shows an oven whose pictures, sounds and door animation follow a small set of states, and passes
 * each state on through stateCallback. The owner drives it by calling closeDoor, setSwitchEnable,
 * bakeOK and openDoor, while the switch button and, if enabled, taps on the door come in as
 * touches. Whatever the source, the pictures and the stored state change before the report, except
 * in bakeOK, which reports first. The layout's children are looked up once in init and may be
 * null, so they are tested before use.
 */
#include "Scenes/Classic/OvenNode.h"

#include <new>
#include <string>

#include "Depends/Utils/AnimationHelp.h"
#include "Depends/Utils/AudioHelp.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/base/Log.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/layout/LayoutReader.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/Helper.h"

using namespace kiln;

namespace {

const char* kLayoutFile = "res/OvenNode.csb";
const char* kSwitchOff = "res/oven/off.png";
const char* kSwitchOnPicture = "res/oven/switch2.png";
const char* kSwitchOffPicture = "res/oven/switch1.png";
const char* kDoorClosedPicture = "res/oven/oven_door_close.png";
const char* kDoorWorkingPicture = "res/oven/door0_1.png";
const char* kDoorOffPicture = "res/oven/door0.png";
const char* kDoorFrames = "res/oven/oven_door_close";
constexpr float kDoorFrameTime = 1.0f;
constexpr int kDoorZOrder = 10;
constexpr int kFoodZOrder = 1;

// In the body's own space, from its lower-left corner.
const Rect kFoodDropRect(120, 285, 470, 330);
// The area a tap must hit to move the door; larger than the drop area and independent of which
// door is showing.
const Rect kDoorTapRect(75, 243, 560, 430);

// Looks among the direct children of root only. A missing child and one of another type both give
// null, each with its own log line, so callers need a single null test.
template <class T>
T* childOfKind(Node* root, const char* name, const char* kind)
{
    Node* child = root->getChildByName(name);
    if (!child) {
        log("===OvenNode: %s has no \"%s\"", kLayoutFile, name);
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(child);
    if (!typed)
        log("===OvenNode: \"%s\" of %s is not a %s", name, kLayoutFile, kind);
    return typed;
}

}  // namespace

bool OvenNode::init()
{
    if (!Node::init())
        return false;

    root = LayoutReader::loadScene(kLayoutFile);
    if (!root) {
        // An empty root keeps putinFood working: the food still shows.
        log("===OvenNode: %s did not load", kLayoutFile);
        // Created nodes are autoreleased, so the addChild below is what keeps either root alive.
        root = Node::create();
    }
    addChild(root);
    ui::Helper::doLayout(root);

    ovenSprite = childOfKind<Sprite>(root, "oven", "sprite");
    doorCloseSprite = childOfKind<Sprite>(root, "oven_door_close", "sprite");
    doorOpenSprite = childOfKind<Sprite>(root, "oven_door_open", "sprite");
    spareSwitch = childOfKind<Sprite>(root, "switch3", "sprite");
    switchButton = childOfKind<ui::Button>(root, "switch1", "button");

    if (spareSwitch)
        spareSwitch->setVisible(false);
    if (doorCloseSprite)
        doorCloseSprite->setLocalZOrder(kDoorZOrder);
    if (doorOpenSprite)
        doorOpenSprite->setLocalZOrder(kDoorZOrder);
    // The button takes its touches through its own listener, apart from the door listener set up
    // below.
    if (switchButton)
        switchButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType type) { onSwitchCallback(sender, type); });

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    // Touches go on to whatever lies below the oven, such as food being dragged.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    // The listener is bound to this node and goes with it, so the captured this stays valid.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    // Last, because it works on the children found above and brings pictures and flags to the same
    // start.
    reset();
    return true;
}

void OvenNode::reset()
{
    // Sets everything directly instead of calling openDoor, which would report a state to the
    // owner.
    setSwitchEnable(false);
    showSwitchPicture(kSwitchOff);
    if (doorOpenSprite)
        doorOpenSprite->setVisible(true);
    if (doorCloseSprite) {
        doorCloseSprite->setVisible(false);
        // The sprite may still hold the working or switched-off picture from an earlier round, and
        // would show it at the next closing.
        doorCloseSprite->setTexture(kDoorClosedPicture);
    }
    doorTouchEnabled = false;
    state = kDoorOpened;
    working = false;
    doorOpen = true;
}

void OvenNode::setSwitchEnable(bool enabled)
{
    if (switchButton)
        switchButton->setTouchEnabled(enabled);
}

void OvenNode::putinFood(Node* food)
{
    if (food)
        root->addChild(food, kFoodZOrder);
}

void OvenNode::openDoor()
{
    if (doorCloseSprite)
        doorCloseSprite->setVisible(false);
    if (doorOpenSprite)
        doorOpenSprite->setVisible(true);
    // Stored before the report, so a callback that asks getState already gets the new value.
    state = kDoorOpened;
    report(kDoorOpened);
}

void OvenNode::closeDoor()
{
    if (doorOpenSprite)
        doorOpenSprite->setVisible(false);
    if (doorCloseSprite)
        doorCloseSprite->setVisible(true);
    state = kDoorClosed;
    report(kDoorClosed);
}

void OvenNode::bakeOK()
{
    // The owner's step for 6 runs before the sound and the look change.
    report(kBakeOK);
    AudioHelp::getInstance()->playEffect("baking_ok.mp3");
    // The repeating door frames must stop before the closed picture is set at the end, or the next
    // frame would replace it.
    if (doorCloseSprite)
        doorCloseSprite->stopAllActions();
    AudioHelp::getInstance()->stopLoopEffect();
    setDoorPicture(kDoorClosedPicture);
}

void OvenNode::onSwitchCallback(Ref* sender, ui::Widget::TouchEventType type)
{
    (void)sender;
    if (type != ui::Widget::TouchEventType::ENDED)
        return;
    // The owner enables the switch again for the next press.
    setSwitchEnable(false);
    // One button serves both ways: the first press after a reset reports 4, the second 5.
    working = !working;
    if (working) {
        state = kSwitchedOn;
        showSwitchPicture(kSwitchOnPicture);
        setDoorPicture(kDoorWorkingPicture);
        AudioHelp::getInstance()->playLoopEffect("baking.mp3");
        // Runs on the closed-door sprite, where bakeOK stops it together with the looping sound.
        if (doorCloseSprite)
            doorCloseSprite->runAction(RepeatForever::create(
                AnimationHelp::createAnimate(kDoorFrames, 1, 2, false, true, kDoorFrameTime, 1)));
        report(kSwitchedOn);
    } else {
        state = kSwitchedOff;
        showSwitchPicture(kSwitchOffPicture);
        setDoorPicture(kDoorOffPicture);
        report(kSwitchedOff);
    }
}

Rect OvenNode::getDoorWorldRect() const { return bodyRectToWorld(kFoodDropRect); }

// The button's position is in the layout root's space; converting it through this node holds while
// root sits at the node's origin.
Vec2 OvenNode::getSwitchWorldPosition() const
{
    // Without a switch, the oven's own place is as good a point as any.
    return convertToWorldSpace(switchButton ? switchButton->getPosition() : Vec2::ZERO);
}

bool OvenNode::onTouchBegan(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
    // Claiming the touch is what brings its end to onTouchEnded.
    return true;
}

void OvenNode::onTouchMoved(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void OvenNode::onTouchEnded(Touch* touch, Event* event)
{
    (void)event;
    // The door does not answer taps while the oven works, even if door taps are enabled.
    if (working || !doorTouchEnabled)
        return;
    // In world space, like the touch location. Without a body the area is empty and no tap counts.
    const Rect area = bodyRectToWorld(kDoorTapRect);
    if (area.isEmpty() || !area.containsPoint(touch->getLocation()))
        return;
    doorOpen = !doorOpen;
    if (doorOpen)
        openDoor();
    else
        closeDoor();
}

void OvenNode::onTouchCancelled(Touch* touch, Event* event)
{
    (void)touch;
    (void)event;
}

void OvenNode::report(State value)
{
    if (stateCallback)
        stateCallback(value);
}

// The same picture serves all three looks of the button, so pressing or disabling the switch does
// not change how it appears.
void OvenNode::showSwitchPicture(const char* picture)
{
    if (switchButton)
        switchButton->loadTextures(picture, picture, picture);
}

// Changes the closed door only, so the new picture is seen once that door is visible.
void OvenNode::setDoorPicture(const char* picture)
{
    if (doorCloseSprite)
        doorCloseSprite->setTexture(picture);
}

// With an unscaled body whose lower-left corner is at (50, 100), the drop area starts at (170,
// 385) and stays 470 by 330. The size is not converted, so the result fits a body shown at its own
// size.
Rect OvenNode::bodyRectToWorld(const Rect& rect) const
{
    if (!ovenSprite)
        return Rect::ZERO;
    return Rect(ovenSprite->convertToWorldSpace(rect.origin), rect.size);
}
