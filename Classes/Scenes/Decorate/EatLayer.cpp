/*
 * Reports where a touch starts and where it ends through two optional callbacks, and ignores the
 * movement between.
 */
#include "Scenes/Decorate/EatLayer.h"

#include <new>

#include "kiln/event/Touch.h"

using namespace kiln;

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
    // True even with no begin callback set: a touch not claimed here would bring no onTouchEnded,
    // and its end would go unreported.
    return true;
}

void EatLayer::onTouchMoved(Touch*, Event*) {}

void EatLayer::onTouchEnded(Touch* touch, Event*)
{
    if (eatEndCallback)
        eatEndCallback(touch->getLocation());
}

void EatLayer::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
