#include "VKXMoreGameButton.h"

#include <new>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"

VKXMoreGameButton* VKXMoreGameButton::create(bool flag)
{
    auto* button = new (std::nothrow) VKXMoreGameButton();
    if (button && button->initWithFlag(flag)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool VKXMoreGameButton::initWithFlag(bool flag)
{
    // A missing picture leaves an empty (untouchable) button, not a crash.
    if (!initWithFile(kPicture) && !init())
        return false;
    _flag = flag;
    _listener = kiln::EventListenerTouchOneByOne::create();
    _listener->retain();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](kiln::Touch* touch, kiln::Event*) { return isShownOnStage() && hits(touch); };
    _listener->onTouchEnded = [this](kiln::Touch* touch, kiln::Event*) {
        if (hits(touch))
            click();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

VKXMoreGameButton::~VKXMoreGameButton()
{
    if (_listener)
        _listener->release();
}

bool VKXMoreGameButton::isShownOnStage() const
{
    for (const kiln::Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool VKXMoreGameButton::hits(kiln::Touch* touch) const
{
    kiln::Vec2 p = convertTouchToNodeSpace(touch);
    const kiln::Size& size = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x < size.width && p.y < size.height;
}

void VKXMoreGameButton::click()
{
    ++_clicks;
    kiln::log("VKXMoreGameButton: clicked");
    if (_clickCall) {
        std::function<void()> call = _clickCall;  // the callback may replace itself
        retain();
        call();
        release();
    }
}

void VKXMoreGameButton::showButton(kiln::Node* parent, bool flag)
{
    if (!parent) {
        kiln::log("VKXMoreGameButton::showButton: no parent");
        return;
    }
    kiln::log("VKXMoreGameButton: shown (flag %s)", flag ? "true" : "false");
    kiln::Size area = parent->getContentSize();
    if (area.width <= 0 || area.height <= 0)
        area = kiln::Director::getInstance()->getVisibleSize();
    const kiln::Size& size = getContentSize();
    const kiln::Vec2& anchor = getAnchorPoint();
    if (getParent() != parent) {
        retain();  // the old parent may hold the only other reference
        removeFromParentAndCleanup(false);
        parent->addChild(this, kZOrder);
        release();
    } else {
        setLocalZOrder(kZOrder);
    }
    setPosition(area.width - (1 - anchor.x) * size.width, anchor.y * size.height);
}
