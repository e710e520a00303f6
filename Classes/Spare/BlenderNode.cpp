/*
 * Turns touches on a blender machine into crushing calls on its jug. For type 0 the crank's touch
 * resumes the jug, its moves are counted into stages, and lifting the finger pauses it. For type 1
 * the first tap starts the automatic crushing and a second, possible only after the jug has
 * reported its end, stops it. Both types share `operable`, which gates touches and taps and which
 * onCrushEnd clears, then sets again for the switch alone.
 */
#include "Spare/BlenderNode.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "Depends/Utils/AudioHelp.h"
#include "Spare/BlenderCup.h"
#include "Spare/LayoutPositions.h"
#include "kiln/base/Log.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const char* kSwitchOff = "content/make/blender/blender2_off.png";
const char* kSwitchOn = "content/make/blender/blender2_on.png";
// Counts move events, not distance or degrees.
constexpr int kMovesPerStage = 120;

}  // namespace

BlenderNode* BlenderNode::create(int type)
{
    auto* machine = new (std::nothrow) BlenderNode();
    if (machine && machine->init(type)) {
        // The autorelease pool now holds the machine, so the caller must add it to a parent or
        // retain it. A machine whose init failed is deleted instead.
        machine->autorelease();
        return machine;
    }
    delete machine;
    return nullptr;
}

bool BlenderNode::init(int machineType)
{
    if (!Layer::init())
        return false;
    type = machineType;
    // The layout name uses the type as it is, the picture counts from 1: type 0 reads
    // "BlenderNode0.csb" and shows "blender1.png".
    LayoutPositions layout("BlenderNode" + std::to_string(type) + ".csb");

    machineSprite = Sprite::create("content/make/blender/blender" + std::to_string(type + 1) + ".png");
    addChild(machineSprite);
    machineSprite->setPosition(layout.position("blender"));

    cup = BlenderCup::create(true);
    addChild(cup);
    cup->setPosition(layout.position("cup"));
    // The jug is the machine's child: it calls back only while both live.
    cup->crushEndCallback = [this]() { onCrushEnd(); };

    if (type == 0) {
        crankSprite = Sprite::create("content/make/blender/blender1_1.png");
        addChild(crankSprite);
        // The anchor is the point the crank turns about in TouchMove, so it comes from the layout.
        crankSprite->setAnchorPoint(layout.anchor("blender1_1", crankSprite->getAnchorPoint()));
        crankSprite->setPosition(layout.position("blender1_1"));
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { TouchMove(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        // Everything pauses while no finger is on the crank, a gesture the
        // system cancelled included.
        listener->onTouchCancelled = [this](Touch* t, Event* e) { TouchEnded(t, e); };
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    } else if (type == 1) {
        switchButton = ui::Button::create(kSwitchOff, kSwitchOff, kSwitchOn);
        addChild(switchButton);
        switchButton->setPosition(layout.position("blender2_switch"));
        // Enabled but untouchable, the switch shows its "off" picture and takes no tap. The owner
        // has to enable its touch as well as call setOperable.
        switchButton->setTouchEnabled(false);
        switchButton->setEnabled(true);
        switchButton->addTouchEventListener(
            [this](Ref* sender, ui::Widget::TouchEventType event) { onButtonCallback(sender, event); });
    }
    return true;
}

bool BlenderNode::TouchBegan(Touch* touch, Event*)
{
    // Returning false gives the touch up, so no move or end follows for it.
    if (!operable || !crankSprite)
        return false;
    Rect area = getNodeToParentAffineTransform().apply(crankSprite->getBoundingBox());
    if (Node* parent = getParent())
        area.origin = parent->convertToWorldSpace(area.origin);
    if (!area.containsPoint(touch->getLocation()))
        return false;
    if (operateCallback)
        operateCallback();
    // Until the first 120 moves are done, each new touch asks for stage 0 again before resuming.
    if (crushStage == 0) {
        cup->crushIceManual(0);
        cup->resumeCrushIceManual(0);
    } else {
        cup->resumeCrushIceManual(crushStage);
    }
    log("contain");
    return true;
}

void BlenderNode::TouchMove(Touch* touch, Event*)
{
    if (!operable || !crankSprite)
        return;
    // The larger of the two distances counts: 3 points left and 7 up turn the crank by 7 degrees.
    // Fractions are cut off, so a move of less than one point turns nothing but is still counted
    // below.
    Vec2 d = touch->getPreviousLocation() - touch->getLocation();
    // Whichever way the finger goes, the crank turns the same way.
    int degrees = std::max(std::abs(static_cast<int>(d.x)), std::abs(static_cast<int>(d.y)));
    crankSprite->setRotation(crankSprite->getRotation() + static_cast<float>(degrees));
    ++moveCount;
    // The count runs on across touches. Move 120 only raises the stage to 1, as stage 0 began with
    // the touch; move 240 resumes the jug with 1 and then raises it to 2.
    if (moveCount % kMovesPerStage == 0) {
        if (crushStage != 0)
            cup->resumeCrushIceManual(crushStage);
        ++crushStage;
    }
}

// Does not look at `operable`, so a finger lifted after the crushing has ended still pauses the
// jug.
void BlenderNode::TouchEnded(Touch*, Event*) { cup->pauceCrushIceManual(crushStage); }

void BlenderNode::onButtonCallback(Ref*, ui::Widget::TouchEventType event)
{
    if (!operable || event != ui::Widget::TouchEventType::ENDED || !switchButton)
        return;
    if (!finished) {
        if (operateCallback)
            operateCallback();
        AudioHelp::getInstance()->playEffect("blender_button.mp3");
        // Disabled, it shows the "on" picture and takes no quick second tap.
        switchButton->setTouchEnabled(false);
        switchButton->setEnabled(false);
        cup->crushIce();
        // Stays false while the jug works; onCrushEnd sets it again.
        operable = false;
    } else {
        switchButton->setTouchEnabled(false);
        switchButton->setEnabled(false);
        // The jug ignores the number; the call is what ends the loop sound of the automatic
        // crushing.
        cup->pauceCrushIceManual(5);
        if (switchOffCallback)
            switchOffCallback();
    }
}

void BlenderNode::onCrushEnd()
{
    operable = false;
    // The owner is told before `finished` is set, so inside the callback isFinished() is still
    // false. For type 1 the lines below then override whatever the callback did to `operable`.
    if (crushEndCallback)
        crushEndCallback();
    finished = true;
    if (type == 1 && switchButton) {
        operable = true;
        // The pictures swap roles: "on" is now the normal look, and disabling the switch after the
        // last tap shows "off".
        switchButton->loadTextures(kSwitchOn, kSwitchOff, kSwitchOff);
        switchButton->setTouchEnabled(true);
        switchButton->setEnabled(true);
    }
}
