/*
 * Builds one tappable picture cell from up to four image names and reports taps on it through a
 * callback. Only the icon is required; the other pictures are optional, so later code checks their
 * pointers before use. The touch path runs from the cell's own listener through the hit test on
 * the icon to cellCallback, while the highlight changes only when the owner calls setSelected.
 */
#include "Scenes/Decorate/ItemCell.h"

#include <new>

#include "kiln/base/Log.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

ItemCell* ItemCell::create(const std::string& backgroundName, const std::string& selectedName,
                           const std::string& overlayName, const std::string& iconName)
{
    ItemCell* cell = new (std::nothrow) ItemCell();
    if (cell && cell->init(backgroundName, selectedName, overlayName, iconName)) {
        // The caller gets an autoreleased cell and must add it to a parent or retain it to keep
        // it.
        cell->autorelease();
        return cell;
    }
    delete cell;
    return nullptr;
}

bool ItemCell::init(const std::string& background, const std::string& selected, const std::string& overlay,
                    const std::string& icon)
{
    if (!Node::init())
        return false;
    cellCallback = nullptr;
    backgroundName = background;
    selectedName = selected;
    overlayName = overlay;
    iconName = icon;

    Size size;
    if (!background.empty()) {
        backgroundSprite = Sprite::create(background);
        if (backgroundSprite) {
            addChild(backgroundSprite);
            size = backgroundSprite->getContentSize();
        }
    }
    if (!selected.empty()) {
        selectedSprite = Sprite::create(selected);
        if (selectedSprite) {
            selectedSprite->setVisible(false);
            addChild(selectedSprite);
        }
    }
    if (!overlay.empty()) {
        overlaySprite = Sprite::create(overlay);
        if (overlaySprite) {
            overlaySprite->setVisible(false);
            // Drawn above the icon, which is added later at the default order.
            addChild(overlaySprite, 2);
        }
    }
    iconButton = ui::Button::create(icon, icon, icon);
    if (!iconButton)
        return false;
    iconButton->setPressedActionEnabled(false);
    // The cell hears the touches; the button only shows the icon.
    iconButton->setTouchEnabled(false);
    addChild(iconButton);
    const Size& iconSize = iconButton->getContentSize();
    // Only the widths are compared: a 100 x 50 background with a 90 x 80 icon gives 100 x 50.
    // Without a background the size is zero, so the icon's is used.
    setContentSize(size.width > iconSize.width ? size : iconSize);

    touchListener = EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(false);
    touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

bool ItemCell::onTouchBegan(Touch* touch, Event*)
{
    // An icon that could not be loaded leaves nothing to tap.
    if (iconButton->getContentSize().isZero())
        return false;
    // The button's bounding box is in the cell's space, so the touch is converted to that space
    // too.
    if (!iconButton->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch)))
        return false;
    log("contain");
    return true;
}

void ItemCell::onTouchEnded(Touch*, Event*)
{
    if (cellCallback) {
        // The copy keeps the function alive if the handler assigns a new cellCallback while it
        // runs.
        CellCallback callback = cellCallback;
        callback(this);
    }
}

void ItemCell::setSelected(bool selected)
{
    if (backgroundSprite)
        backgroundSprite->setVisible(!selected);
    if (selectedSprite)
        selectedSprite->setVisible(selected);
    if (overlaySprite)
        overlaySprite->setVisible(selected);
}
