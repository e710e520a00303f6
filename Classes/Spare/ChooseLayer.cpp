/*
 * Dims the screen, flies two tappable pictures in and turns the first tap into a delayed report.
 * showChooseBlender gives each item a tag and a callback, _onItemCallback locks the choice through
 * the chosen flag, and a timed action on the layer then calls chooseCallback and takes the overlay
 * away. The owner must therefore set chooseCallback before that delay has run out.
 */
#include "Spare/ChooseLayer.h"

#include <string>

#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "Unit/LockItem.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBounceOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/particle/ParticleSystemQuad.h"

using namespace kiln;

bool ChooseLayer::init()
{
    if (!Layer::init())
        return false;
    addChild(LayerColor::create(Color4B(0, 0, 0, 160)));
    // Claims and swallows every touch: the screen below hears none.
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ChooseLayer::showChooseBlender()
{
    AudioHelp::getInstance()->playEffect("pop_up.mp3");
    for (int i = 0; i < 2; ++i) {
        LockItem* item = LockItem::create();
        item->initWithName("content/common/tip/btn_blender" + std::to_string(i) + ".png", "", false);
        addChild(item);
        item->setScale(1.2f);
        // The layer holds its items: they call back only while it lives.
        item->itemCallback = [this](LockItem* chosenItem) { _onItemCallback(chosenItem); };
        // Each item starts one visible width to the right of its place, and the move below takes
        // the same width off again: item 1 starts at 440 plus the width and lands at 440.
        BWVisibleRect::setPosition(item, 200 + 240 * i + visibleSize.width, 480, BorderType::CENTER,
                                   BorderType::CENTER);
        // Touch stays off during the flight, so an item cannot be chosen before it has landed.
        item->setItemTouchEnable(false);
        item->runAction(Sequence::create(DelayTime::create(0.5f + 0.3f * static_cast<float>(i)),
                                         EaseBounceOut::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0))),
                                         CallFunc::create([item]() { item->setItemTouchEnable(true); })));
        // The tag is the number chooseCallback receives.
        item->setTag(i);
    }
}

void ChooseLayer::_onItemCallback(LockItem* item)
{
    // Both items stay touchable during the 0.8 s wait, so this flag alone stops a second report.
    if (chosen)
        return;
    AudioHelp::getInstance()->playSelectedEffect();
    chosen = true;
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create("particle/dec.plist");
    item->addChild(sparkle);
    sparkle->setPosition(Vec2::ZERO);
    const int tag = item->getTag();
    // The tag is copied, so the report does not need the item. It goes out before the removal,
    // since removing the layer may end its life and chooseCallback is its member.
    runAction(Sequence::create(DelayTime::create(0.8f), CallFunc::create([this, tag]() {
                                   if (chooseCallback)
                                       chooseCallback(tag);
                                   removeFromParent();
                               })));
}
