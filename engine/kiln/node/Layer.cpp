/*
 * Sets up a window-sized node and, on request, connects it to touch dispatch through a listener
 * that forwards to the virtual onTouch methods. A non-null listener pointer is itself the
 * touch-enabled flag, and the layer holds its own reference to it.
 */
#include "kiln/node/Layer.h"

#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"

namespace kiln {

bool Layer::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer::~Layer()
{
    // This gives back the layer's reference; the Node destructor, which runs afterwards, removes
    // the listeners registered for this target.
    if (_touchListener)
        _touchListener->release();
}

void Layer::setTouchEnabled(bool enabled)
{
    if (enabled == isTouchEnabled())
        return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(_touchListener);
        _touchListener->release();
        _touchListener = nullptr;
        return;
    }
    _touchListener = EventListenerTouchOneByOne::create();
    _touchListener->retain();
    // Hands over the stored setting, so setSwallowsTouches works both before and after touches are
    // enabled.
    _touchListener->setSwallowTouches(_swallowsTouches);
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallow)
{
    _swallowsTouches = swallow;
    if (_touchListener)
        _touchListener->setSwallowTouches(swallow);
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

}  // namespace kiln
