/*
 * Passes touches on to whatever callbacks its owner has set, through a one-by-one listener
 * registered in init. The listener's handlers call the layer's own methods, which look up the
 * matching callback at the moment of the touch, so an owner may set, replace or clear callbacks at
 * any time after creation.
 */
#include "Unit/TouchLayer.h"

#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"

using namespace kiln;

TouchLayer* TouchLayer::create()
{
    TouchLayer* layer = new (std::nothrow) TouchLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    if (layer)
        layer->release();
    return nullptr;
}

bool TouchLayer::init()
{
    if (!Layer::init())
        return false;
    touchListener = EventListenerTouchOneByOne::create();
    // Touches are claimed but not swallowed, so listeners that come later in the order still get
    // them.
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return TouchBegan(t, e); };
    touchListener->onTouchMoved = [this](Touch* t, Event* e) { TouchMove(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    // No cancel handler: a cancelled touch reports no end.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

bool TouchLayer::TouchBegan(Touch* touch, Event* event)
{
    if (touchBeganCallback)
        touchBeganCallback(touch, event);
    // Claimed even without a callback, so the moves and the end come here.
    return true;
}

void TouchLayer::TouchMove(Touch* touch, Event* event)
{
    if (touchMovedCallback)
        touchMovedCallback(touch, event);
}

void TouchLayer::TouchEnded(Touch* touch, Event* event)
{
    // The end is reported wherever the finger lifts; no position is tested here.
    if (touchEndedCallback)
        touchEndedCallback(touch, event);
}
