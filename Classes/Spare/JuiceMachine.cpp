/*
 * Builds the dispenser from layout places and runs it from its lever. init creates the nodes and
 * records the lever's rest position; touches then pass through onButtonCallback to _turnOn, which
 * starts or stops the sound, the ripple and the sinking and finally calls switchCallback. The
 * juice is nested as clip, grid and sprite: the ripple runs on the grid and the sinking on the
 * sprite, so each has its own actions to stop. setFlavor swaps textures on sprites that init made,
 * so it has to come after init.
 */
#include "Spare/JuiceMachine.h"

#include <string>

#include "Depends/Utils/AudioHelp.h"
#include "Spare/LayoutPositions.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/Liquid.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const char* kFolder = "content/make/machine/";
const char* kLever = "content/make/machine/machine_switch_1.png";

std::string picture(const std::string& name) { return kFolder + name; }

}  // namespace

bool JuiceMachine::init()
{
    if (!Node::init())
        return false;
    // Needed only while init runs, as positions are copied out by value. A missing layout does not
    // fail init: its places read as the origin.
    LayoutPositions layout("MachineNode.csb");

    machineBackSprite = Sprite::create(picture("machine_1_down.png"));
    addChild(machineBackSprite, 0);
    machineBackSprite->setPosition(layout.position("machine_1_down"));
    machineFrontSprite = Sprite::create(picture("machine_1_on.png"));
    addChild(machineFrontSprite, 10);
    machineFrontSprite->setPosition(layout.position("machine_1_on"));
    switchButton = ui::Button::create(kLever, kLever, kLever);
    addChild(switchButton, 11);
    switchButton->setPosition(layout.position("machine_switch_1") + Vec2(0, 30));
    switchButton->addTouchEventListener(
        [this](Ref* sender, ui::Widget::TouchEventType type) { onButtonCallback(sender, type); });

    switchBaseSprite = Sprite::create(picture("machine_switch_2.png"));
    addChild(switchBaseSprite, 10);
    switchBaseSprite->setPosition(layout.position("machine_switch_2"));
    juiceClip = ClippingNode::create(Sprite::create(picture("machine_fruit juice_mask.png")));
    // Depth 1 puts the juice over the machine's back at 0 and under its front at 10.
    addChild(juiceClip, 1);
    juiceClip->setAlphaThreshold(0.5f);
    juiceClip->setPosition(layout.position("mask"));
    tasteLabelSprite = Sprite::create(picture("taste_label/1.png"));
    addChild(tasteLabelSprite, 12);
    tasteLabelSprite->setPosition(layout.position("taste_label"));

    juiceGrid = NodeGrid::create();
    juiceClip->addChild(juiceGrid);
    juiceGrid->setPosition(Vec2::ZERO);
    juiceSprite = Sprite::create(picture("machine_juice/1.png"));
    juiceGrid->addChild(juiceSprite, 12);
    // On the layout's juice place, in the machine's space.
    juiceSprite->setPosition(layout.position("juice") - juiceClip->getPosition());

    switchButton->setEnabled(false);
    // Taken after the 30-point lift, because _turnOn moves the lever to absolute places around it.
    // With a layout y of 100 this is 130: a press ends at 110 and a release at 150.
    switchRestPosition = switchButton->getPosition();
    return true;
}

void JuiceMachine::onExit()
{
    Node::onExit();
    AudioHelp::getInstance()->stopLoopEffect();
}

void JuiceMachine::setFlavor(int flavor)
{
    const std::string number = std::to_string(flavor + 1) + ".png";
    tasteLabelSprite->setTexture(picture("taste_label/" + number));
    juiceSprite->setTexture(picture("machine_juice/" + number));
}

void JuiceMachine::onButtonCallback(Ref*, ui::Widget::TouchEventType type)
{
    switch (type) {
    case ui::Widget::TouchEventType::BEGAN:
        _turnOn(true);
        break;
    case ui::Widget::TouchEventType::ENDED:
    case ui::Widget::TouchEventType::CANCELED:
        _turnOn(false);
        break;
    // A finger sliding on the lever changes nothing; the machine runs on until the touch ends or
    // is cancelled.
    case ui::Widget::TouchEventType::MOVED:
        break;
    }
}

void JuiceMachine::_turnOn(bool on)
{
    AudioHelp* audio = AudioHelp::getInstance();
    if (on) {
        audio->playEffect("open_close_door.mp3");
        audio->playLoopEffect("pouring_juice.mp3");
        juiceGrid->runAction(RepeatForever::create(Liquid::create(1.0f, Size(10, 10), 1, 13)));
        // Held for 6.9 s, the juice sinks 15 points. The off branch leaves it at that height, and
        // the next press goes on from there.
        juiceSprite->runAction(
            RepeatForever::create(Sequence::create(MoveBy::create(2.0f, Vec2(0, -5)), DelayTime::create(0.3f))));
        // The move of an earlier release may still be running; it is stopped and the lever set to
        // a known start, so that two moves do not pull at it.
        switchButton->stopAllActions();
        switchButton->setPosition(switchRestPosition);
        switchButton->setScale(1.0f, 0.8f);
        switchButton->runAction(Spawn::create(MoveTo::create(0.3f, switchRestPosition + Vec2(0, -20)),
                                              ScaleTo::create(0.3f, 1.0f, 0.8f)));
    } else {
        audio->stopLoopEffect();
        juiceGrid->stopAllActions();
        juiceSprite->stopAllActions();
        switchButton->stopAllActions();
        switchButton->setPosition(switchRestPosition - Vec2(0, 20));
        switchButton->setScale(1.0f);
        switchButton->runAction(
            Spawn::create(MoveTo::create(0.3f, switchRestPosition + Vec2(0, 20)), ScaleTo::create(0.3f, 1.0f)));
    }
    // Reported last, so the callback finds the sound and actions already switched.
    if (switchCallback)
        switchCallback(this, on);
}
