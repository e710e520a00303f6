#pragma once
#include "kiln/ui/EditBox.h"

namespace kiln {
class Scale9Sprite;
}

// A box for typing a price that opens the keyboard by itself, 0.3 s after
// each entry to the stage, when the platform has a keyboard.
//
// create takes the pressed and disabled backgrounds for the callers' sake
// and does not use them: the box always shows its normal background.
class PriceEditBox : public kiln::ui::EditBox {
public:
    static PriceEditBox* create(const kiln::Size& size, kiln::Scale9Sprite* normal, kiln::Scale9Sprite* pressed,
                                kiln::Scale9Sprite* disabled);
    bool init() override;
    void onEnter() override;

protected:
    PriceEditBox() = default;
};
