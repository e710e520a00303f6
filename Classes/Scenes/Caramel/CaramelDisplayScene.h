#pragma once
#include "ExtensionScene.h"

namespace kiln {
class Scene;
class Sprite;
namespace ui {
class Button;
}
}  // namespace kiln

// The baked caramel cookies on a plate, the last screen of the caramel
// line (there is no decorating step for it). Eat pushes the eat-and-share
// screen and serve the serving screen; both pop back here. The screen reads
// and writes nothing of the food state.
class CaramelDisplayScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static CaramelDisplayScene* create();

    bool init() override;
    virtual void _initData();
    void onButtonCallback(kiln::ui::Button* button) override;

    bool areButtonsEnabled() const { return buttonsEnabled; }

protected:
    void _showCookie();

    kiln::Sprite* bgSprite = nullptr;
    // Cleared by an eat or serve press until that button is back.
    bool buttonsEnabled = false;
};
