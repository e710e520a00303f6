#pragma once
#include "kiln/node/Layer.h"

namespace kiln {
class Sprite;
}

// The animated title logo: a frame, the title text, a tomato, a kitchen
// tool, three leaves and a star, placed in the logo's own coordinates (the
// owner places the logo). It stands still until showAnimation.
//
// showAnimation starts one endless loop per moving piece. The tool and the
// leaves come back to their start after each cycle; the tomato's turn is
// never undone, so it turns a further 50 degrees anticlockwise every cycle.
// Calling showAnimation again stacks a second copy of every loop.
class HomeLogo : public kiln::Layer {
public:
    KILN_CREATE_FUNC(HomeLogo)
    bool init() override;
    void onEnter() override;
    void showAnimation();

    kiln::Sprite* frameSprite = nullptr;
    kiln::Sprite* tomatoSprite = nullptr;
    kiln::Sprite* toolSprite = nullptr;
    kiln::Sprite* leaf3Sprite = nullptr;
    kiln::Sprite* leaf1Sprite = nullptr;
    kiln::Sprite* leaf2Sprite = nullptr;
    kiln::Sprite* textSprite = nullptr;
    kiln::Sprite* starSprite = nullptr;

protected:
    HomeLogo() = default;
};
