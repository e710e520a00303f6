#pragma once
#include <string>

#include "kiln/menu/MenuItem.h"

namespace kiln {

// A menu item shown by pictures (any nodes, usually sprites): the normal one,
// the selected one while pressed, and the disabled one while disabled. With
// no selected picture the normal one stays while pressed; with no disabled
// picture the normal one is tinted grey while disabled. The item's content
// size is the normal picture's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback = Callback());
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                  const Callback& callback = Callback());

    bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    // Each replaces the picture in its role (none clears it).
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    // The normal picture's.
    std::string getDescriptionPicture() const override
    {
        return _normal ? _normal->getDescriptionPicture() : std::string();
    }

protected:
    MenuItemSprite() = default;
    void replaceImage(Node*& slot, Node* image);
    // Shows the picture of the current state, hides the others.
    void updateImagesVisibility();

    Node* _normal = nullptr;
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
    // The normal picture's own colour, put back when the grey tint ends.
    Color3B _normalColor = Color3B::WHITE;
    bool _greyed = false;
};

}  // namespace kiln
