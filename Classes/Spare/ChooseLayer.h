#pragma once
#include <functional>

#include "kiln/base/Macros.h"
#include "kiln/node/Layer.h"

class LockItem;

// A modal overlay offering two blenders as two tappable pictures. It dims
// the screen and takes every touch, so nothing below hears them; the owner
// adds it over the screen, calls showChooseBlender and acts on the number
// it reports. The first tap chooses: 0.8 s later the number (0 or 1) is
// reported and the overlay removes itself; later taps are ignored.
//
// Kept as designed: a second showChooseBlender adds a second pair of items.
class ChooseLayer : public kiln::Layer {
public:
    KILN_CREATE_FUNC(ChooseLayer)
    bool init() override;

    // The two items fly in from the right and become touchable as they
    // arrive (1.5 s and 1.8 s later), at design (200, 480) and (440, 480).
    void showChooseBlender();
    void _onItemCallback(LockItem* item);

    std::function<void(int)> chooseCallback;

    bool isChosen() const { return chosen; }

protected:
    ChooseLayer() = default;

    bool chosen = false;
};
