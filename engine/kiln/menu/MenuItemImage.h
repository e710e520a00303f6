#pragma once
#include <string>

#include "kiln/menu/MenuItemSprite.h"

namespace kiln {

// A picture item from files: sprites of the normal, selected and (optional)
// disabled pictures. An empty name leaves that role without a picture; a
// missing file gives the sprites' empty picture (logged).
class MenuItemImage : public MenuItemSprite {
public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback = Callback());
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback = Callback());

    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const Callback& callback);

    void setNormalImageFile(const std::string& file);
    void setSelectedImageFile(const std::string& file);
    void setDisabledImageFile(const std::string& file);

protected:
    MenuItemImage() = default;
};

}  // namespace kiln
