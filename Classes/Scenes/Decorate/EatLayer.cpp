#include "Scenes/Decorate/EatLayer.h"

#include <new>

#include "kiln/event/Touch.h"

using namespace kiln;

EatLayer* EatLayer::create()
{
    EatLayer* layer = new (std::nothrow) EatLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    if (layer)
        layer->release();
    return nullptr;
}

bool EatLayer::init()
{
    if (!Layer::init())
        return false;
    // Widgets below still hear every touch.
    setSwallowsTouches(false);
    setTouchEnabled(true);
    return true;
}

bool EatLayer::onTouchBegan(Touch* touch, Event*)
{
    if (eatBeginCallback) {
        const Vec2 location = touch->getLocation();
        eatBeginCallback(location, drinkRect.containsPoint(location));
    }
    return true;
}

void EatLayer::onTouchMoved(Touch*, Event*) {}

void EatLayer::onTouchEnded(Touch* touch, Event*)
{
    if (eatEndCallback)
        eatEndCallback(touch->getLocation());
}

void EatLayer::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
