/*
 * Stacks the machine from pictures and turns touches into callbacks along two separate paths. The
 * flavour button's events go to onFlavorButton, which starts or stops the disk and then tells the
 * owner. The layer's own listener tests touches against the name picture and reports a tap. The
 * disk, button and name picture are null until their init methods have run, so the code that uses
 * them later checks for that.
 */
#include "Spare/SodaMachine.h"


#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const char* kFolder = "content/make/soda/";
const Vec2 kMachinePlace(106, 100);

std::string picture(const std::string& name) { return kFolder + name; }

}  // namespace

bool SodaMachine::init()
{
    if (!Layer::init())
        return false;
    machineBackSprite = Sprite::create(picture("machine0.png"));
    addChild(machineBackSprite);
    machineBackSprite->setLocalZOrder(1);
    machineFrontSprite = Sprite::create(picture("machine1.png"));
    addChild(machineFrontSprite);
    machineFrontSprite->setLocalZOrder(10);
    machineBackSprite->setPosition(kMachinePlace);
    machineFrontSprite->setPosition(kMachinePlace);

    auto* listener = EventListenerTouchOneByOne::create();
    // Not swallowing lets a touch on the name picture go on to the listeners behind it.
    listener->setSwallowTouches(false);
    // The listener goes through the virtual methods, so a subclass changes the handling by
    // overriding them.
    listener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { TouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { TouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void SodaMachine::initWithFlavor(int flavor)
{
    const std::string number = std::to_string(flavor);
    flavorClip = ClippingNode::create(Sprite::create(picture("machine_mask.png")));
    flavorSprite = Sprite::create(picture("flavor" + number + ".png"));
    flavorClip->addChild(flavorSprite);
    // Order 0 puts the disk behind the back picture at 1 and the front one at 10.
    addChild(flavorClip, 0);
    flavorClip->setPosition(kMachinePlace);
    flavorClip->setAlphaThreshold(0.5f);
    ParticleSystemQuad* bubbles = ParticleSystemQuad::create("particle/soda.plist");
    // As a child of the clip, the bubbles are cut by the same mask as the disk.
    flavorClip->addChild(bubbles);
    bubbles->setPosition(0, -100);

    const std::string normal = picture("flavor_button" + number + "_0.png");
    // The normal picture is passed again for the disabled state, so a disabled button looks
    // unchanged.
    flavorButton = ui::Button::create(normal, picture("flavor_button" + number + "_1.png"), normal);
    addChild(flavorButton, 0);
    flavorButton->setPosition(106, 245);
    flavorButton->setEnabled(true);
    flavorButton->addTouchEventListener([this](Ref*, ui::Widget::TouchEventType type) { onFlavorButton(type); });
}

void SodaMachine::initWithName(const std::string& name)
{
    if (name.empty())
        return;
    nameSprite = Sprite::create(name);
    addChild(nameSprite, 0);
    nameSprite->setPosition(Vec2::ZERO);
    setContentSize(nameSprite->getContentSize());
}

Vec2 SodaMachine::getMaterialValveWorldPoint() const
{
    // Converted on each call, so ask again after moving the machine.
    return machineFrontSprite->convertToWorldSpace(Vec2(110, 25));
}

void SodaMachine::rotateFlaver()
{
    if (flavorSprite)
        flavorSprite->runAction(RepeatForever::create(RotateBy::create(5.0f, 360)));
}

void SodaMachine::stopRotateFlavor()
{
    // This also ends other actions an owner has started on the disk through getFlavorSprite.
    if (flavorSprite)
        flavorSprite->stopAllActions();
}

void SodaMachine::onFlavorButton(ui::Widget::TouchEventType type)
{
    switch (type) {
    case ui::Widget::TouchEventType::BEGAN:
        rotateFlaver();
        if (pressCallback)
            pressCallback(this);
        break;
    case ui::Widget::TouchEventType::ENDED:
    // A finger lifted off the button arrives as CANCELED; handling it like ENDED keeps the disk
    // from spinning on after the release.
    case ui::Widget::TouchEventType::CANCELED:
        stopRotateFlavor();
        if (releaseCallback)
            releaseCallback(this);
        break;
    case ui::Widget::TouchEventType::MOVED:
        break;
    }
}

bool SodaMachine::nameHolds(const Vec2& location) const
{
    // Callers must check nameSprite first. A 200 by 80 picture with its anchor in the middle gives
    // the box (-100, -40, 200, 80) around the machine's origin.
    const Size& size = getContentSize();
    const Vec2& anchor = nameSprite->getAnchorPoint();
    Rect area = getNodeToParentAffineTransform().apply(
        Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height));
    if (Node* parent = getParent())
        area.origin = parent->convertToWorldSpace(area.origin);
    return area.containsPoint(location);
}

bool SodaMachine::TouchBegan(Touch* touch, Event*)
{
    // Returning false drops the touch, so TouchEnded hears only of touches that began on the name
    // picture.
    return nameSprite && nameHolds(touch->getLocation());
}

void SodaMachine::TouchMoved(Touch*, Event*) {}

void SodaMachine::TouchEnded(Touch* touch, Event*)
{
    // Tested again at the release, so sliding off the picture before lifting cancels the tap.
    if (nameSprite && nameHolds(touch->getLocation()) && tapCallback)
        tapCallback(this);
}

void SodaMachine::TouchCancelled(Touch*, Event*) {}
