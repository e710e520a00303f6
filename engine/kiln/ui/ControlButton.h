#pragma once
#include <string>

#include "kiln/ui/Widget.h"

namespace kiln {
class Scale9Sprite;
}

namespace kiln::ui {

// A button drawn as a nine-slice background stretched to a preferred size,
// with an optional title node centred on it. Touch events are a widget's:
// ENDED is "released inside", CANCELED "released outside".
//
// The content size is the preferred size once set, else the background's
// picture size. Pressed it darkens, disabled it greys. A background picture
// that cannot be loaded is logged and leaves the background empty.
class ControlButton : public Widget {
public:
    static ControlButton* create();
    // A background from a picture; `capInsets` is its centre rectangle in
    // picture pixels from the top-left (all zero: thirds).
    static ControlButton* create(const std::string& background, const Rect& capInsets = Rect::ZERO);
    static ControlButton* create(Scale9Sprite* background);
    bool init() override;
    bool initWithBackground(Scale9Sprite* background);

    void setBackgroundSprite(Scale9Sprite* background);
    Scale9Sprite* getBackgroundSprite() const { return _background; }
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return _preferredSize; }

    // Any node (a label, a picture), centred on the button; none removes it.
    void setTitleLabel(Node* title);
    Node* getTitleLabel() const { return _title; }
    // The title text: shown by a label made for it when there is no title
    // node yet, or by the title node when it is a label.
    void setTitle(const std::string& title);
    const std::string& getTitle() const { return _titleText; }

    static const Color3B PRESSED_TINT;
    static const Color3B DISABLED_TINT;

protected:
    ControlButton() = default;

    void onPressStateChanged() override { updateLook(); }
    void onEnabledChanged() override { updateLook(); }
    void layoutParts();
    void updateLook();

    Scale9Sprite* _background = nullptr;
    Node* _title = nullptr;
    std::string _titleText;
    Size _preferredSize;
};

}  // namespace kiln::ui
