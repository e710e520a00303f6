#pragma once
#include <string>

#include "kiln/node/Layer.h"

namespace kiln {
class Label;
class Sprite;
}  // namespace kiln

// A modal tip: a dimmed screen with a framed text that shows at once or
// slides in from the left, stays a few seconds and then removes the whole
// layer. Until then it claims and swallows every touch; there is no way to
// close it earlier.
//
// Until showTip the frame waits off to the left, at the layout point
// (480 - visible width, 200), and a layer on which showTip is never called
// stays for good, dimming and swallowing. The text sits at (480, 155) in the
// frame, as the frame was drawn for it.
class TipLayer : public kiln::Layer {
public:
    KILN_CREATE_FUNC(TipLayer)
    bool init() override;
    void onEnter() override;
    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event) override;

    // Add the layer first, then call this once. Without animation the tip
    // stands at its place at once and goes after 3.5 s; with it, it slides
    // in over 3 s (overshooting a little) and goes after 4.5 s.
    void showTip(const std::string& text, bool animated);

    kiln::Sprite* frameSprite = nullptr;
    kiln::Label* tipLabel = nullptr;

protected:
    TipLayer() = default;
};
