/*
 * Builds a picture button, passes its clicks on and places it in a parent. initWithFlag registers
 * a listener that leads to click(), which counts the click even when no callback is set.
 * showButton works out the position once, so a parent that changes size later needs another call.
 */
#include "VKXMoreGameButton.h"

#include <new>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"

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
    // A missing picture leaves an empty button that takes no touch.
    if (!init(kPicture, "", "", TextureResType::LOCAL))
        return false;
    _flag = flag;
    setPressedActionEnabled(true);
    addClickEventListener([this](kiln::Ref*) { click(); });
    return true;
}

void VKXMoreGameButton::click()
{
    ++_clicks;
    kiln::log("VKXMoreGameButton: clicked");
    if (_clickCall) {
        std::function<void()> call = _clickCall;  // the callback may replace itself
        // Keeps the button alive if the callback takes it off its parent.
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
    // With an area 640 wide, a button 100 wide and anchor 0.5, x is 640 - 0.5 * 100 = 590, which
    // puts the right edge at 640.
    setPosition(area.width - (1 - anchor.x) * size.width, anchor.y * size.height);
}
