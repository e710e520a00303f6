/*
 * Turns the touches a layer receives into press, release and activation of one item, and lays
 * items out in a row or column. A touch claimed in onTouchBegan stores a retained item in
 * _pressed; the later touch handlers work on that pointer and give it up through releasePressed.
 * The same release runs when the menu is disabled, leaves the stage or loses the pressed child, so
 * no item is left looking pressed. The item list is not stored: it is read from the children at
 * each use, in drawing order.
 */
#include "kiln/menu/Menu.h"

#include <new>

#include "kiln/base/RefPtr.h"
#include "kiln/director/Director.h"
#include "kiln/event/Touch.h"
#include "kiln/menu/MenuItem.h"

namespace kiln {

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items)
{
    auto* menu = new (std::nothrow) Menu();
    if (menu && menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    _enabled = true;
    // The whole window, origin at its centre until placed.
    const Size win = Director::getInstance()->getWinSize();
    setPosition(win.width / 2, win.height / 2);
    // Null entries are skipped and use up no z value, so {a, null, b} gives a z 0 and b z 1.
    int z = 0;
    for (MenuItem* item : items)
        if (item)
            addChild(item, z++);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child && child == _pressed)
        releasePressed();
    Layer::removeChild(child, cleanup);
}

std::vector<MenuItem*> Menu::items() const
{
    std::vector<MenuItem*> out;
    for (Node* child : _children)
        if (auto* item = dynamic_cast<MenuItem*>(child))
            out.push_back(item);
    return out;
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    const std::vector<MenuItem*> list = items();
    // Starts one padding short because the loop adds one per item. Widths 40 and 60 with padding 5
    // give -5 + 45 + 65 = 105, so x starts at -52.5 and the items are centred at -32.5 and 22.5.
    float width = -padding;
    for (MenuItem* item : list)
        width += item->getContentSize().width * item->getScaleX() + padding;
    float x = -width / 2;
    for (MenuItem* item : list) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    const std::vector<MenuItem*> list = items();
    float height = -padding;
    for (MenuItem* item : list)
        height += item->getContentSize().height * item->getScaleY() + padding;
    // With y up, the first item hangs from the top edge and y works downwards.
    float y = height / 2;
    for (MenuItem* item : list) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::setEnabled(bool enabled)
{
    _enabled = enabled;
    if (!enabled)
        releasePressed();
}

bool Menu::isShown() const
{
    // Hiding a node sets its own flag alone, so the walk up is what finds a menu hidden through an
    // ancestor.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemForTouch(const Touch* touch) const
{
    const Vec2 location = touch->getLocation();
    const std::vector<MenuItem*> list = items();
    // Topmost first: children are kept in drawing order.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        MenuItem* item = *it;
        if (item->isVisible() && item->isEnabled() && item->containsWorldPoint(location))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*)
{
    // A second finger is refused while an item is pressed.
    if (!_enabled || _pressed || !isShown())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    _pressed = item;
    _pressed->retain();
    _pressed->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*)
{
    if (!_pressed)
        return;
    // The pressed item looks pressed only while the finger is over it.
    const bool over = itemForTouch(touch) == _pressed;
    if (over && !_pressed->isSelected())
        _pressed->selected();
    else if (!over && _pressed->isSelected())
        _pressed->unselected();
}

void Menu::onTouchEnded(Touch* touch, Event*)
{
    if (!_pressed)
        return;
    RefPtr<Menu> keep(this);  // the item's callback may take the menu away
    RefPtr<MenuItem> item(_pressed);
    // Decided before releasePressed clears _pressed; afterwards a miss would compare null with
    // null and count as a hit.
    const bool over = _enabled && itemForTouch(touch) == _pressed;
    releasePressed();
    if (over)
        item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) { releasePressed(); }

void Menu::onExit()
{
    releasePressed();
    Layer::onExit();
}

void Menu::releasePressed()
{
    if (!_pressed)
        return;
    MenuItem* item = _pressed;
    // Cleared before unselected() runs, so a nested call stops at the check above and the item is
    // released once.
    _pressed = nullptr;
    item->unselected();
    item->release();
}

}  // namespace kiln
