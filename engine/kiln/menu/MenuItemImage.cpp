/*
 * Turns file names into sprites and passes them to the sprite item, which keeps them as children
 * and chooses the one to show.
 */
#include "kiln/menu/MenuItemImage.h"

#include <new>

#include "kiln/sprite/Sprite.h"

namespace kiln {
namespace {

// Null is the sprite item's sign for a role without a picture. For the disabled role that leads to
// the grey tint, for the normal role to a content size of zero.
Node* pictureOf(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback)
{
    return create(normalImage, selectedImage, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItemImage();
    if (item && item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const Callback& callback)
{
    // C++ does not fix the order in which the three sprites are made, so nothing may depend on it.
    return initWithNormalSprite(pictureOf(normalImage), pictureOf(selectedImage), pictureOf(disabledImage),
                                callback);
}

// The item's content size, and with it the touch area, follows the new picture.
void MenuItemImage::setNormalImageFile(const std::string& file) { setNormalImage(pictureOf(file)); }

void MenuItemImage::setSelectedImageFile(const std::string& file) { setSelectedImage(pictureOf(file)); }

void MenuItemImage::setDisabledImageFile(const std::string& file) { setDisabledImage(pictureOf(file)); }

}  // namespace kiln
