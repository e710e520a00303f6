#pragma once
#include <array>

#include "kiln/node/Layer.h"

namespace kiln {
class Sprite;
}

// The menu card of the menu button: it flies from the top-left corner into
// the middle of the dimmed screen, shows the chosen line's picture, and flies
// back and goes away after a released touch or 5 s.
class MenuLayer : public kiln::Layer {
public:
    static constexpr int kPictureCount = 5;
    static constexpr int kTickCount = 10;
    // Ticks per picture index; nothing sets one yet, so no card shows a tick.
    static std::array<std::array<bool, kTickCount>, kPictureCount> sIngredientVector;

    static MenuLayer* create();
    bool init() override;

    // `index` picks the line's picture (0 to 4); another is logged and
    // refused: nothing is shown and the result is false, so that the caller
    // does not add a layer that would never go. `closable`: touches are
    // swallowed and a release closes it.
    bool showMenu(int index, bool closable);
    // Sends the card back to the corner and removes the layer 1 s later. A
    // call while that exit runs does nothing.
    void hideMene();

    kiln::Sprite* getMenuFrame() const { return menuFrame; }
    kiln::Sprite* getMenuPicture() const { return menuPicture; }
    bool getCanClose() const { return canClose; }
    bool getBlockTouches() const { return blockTouches; }

protected:
    MenuLayer() = default;

    kiln::Sprite* menuFrame = nullptr;
    kiln::Sprite* menuPicture = nullptr;
    bool canClose = false;
    bool blockTouches = false;
};
