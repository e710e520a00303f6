/*
 * Keeps up to three picture nodes as children and shows at most one of them. The setters swap a
 * child through replaceImage, and every change of picture or state ends in updateImagesVisibility,
 * which works out the look from the flags. The slots hold plain pointers; it is the child list
 * that retains the pictures.
 */
#include "kiln/menu/MenuItemSprite.h"

#include <new>

namespace kiln {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback)
{
    return create(normal, selected, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItemSprite();
    if (item && item->initWithNormalSprite(normal, selected, disabled, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback)
{
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image)
{
    // Without this check, setting the same picture again would remove it first and might drop its
    // last reference.
    if (slot == image)
        return;
    if (slot)
        removeChild(slot, true);
    slot = image;
    if (image) {
        // A picture already shown elsewhere moves here.
        if (image->getParent())
            image->removeFromParentAndCleanup(false);
        // Lines the picture up with the item's content box, whose origin is its lower-left corner.
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(0, 0);
        addChild(image);
    }
}

void MenuItemSprite::setNormalImage(Node* image)
{
    // The tint belongs to the old picture, so its own colour goes back before it leaves. With
    // _greyed cleared, the refresh below saves and tints the new picture if the item is still
    // disabled.
    if (_greyed && _normal) {
        _normal->setColor(_normalColor);
        _greyed = false;
    }
    replaceImage(_normal, image);
    setContentSize(_normal ? _normal->getContentSize() : Size::ZERO);
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image)
{
    replaceImage(_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image)
{
    replaceImage(_disabled, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected()
{
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected()
{
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility()
{
    Node* shown = _normal;
    if (!_enabled && _disabled)
        shown = _disabled;
    else if (_enabled && _selected && _selectedImage)
        shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image)
            image->setVisible(image == shown);

    const bool grey = !_enabled && !_disabled && _normal;
    // The colour is saved only on the change into grey; saving it again on a later refresh would
    // store GRAY as the picture's own colour.
    if (grey && !_greyed) {
        _normalColor = _normal->getColor();
        _normal->setColor(Color3B::GRAY);
    } else if (!grey && _greyed && _normal) {
        _normal->setColor(_normalColor);
    }
    _greyed = grey;
}

}  // namespace kiln
