#pragma once
#include <functional>
#include <vector>

#include "kiln/node/Layer.h"

class LockItem;

// The modal overlay on which the child picks the line of the next food: the
// classic line (pack 0) or the caramel line (pack 1). A board with the two
// packs drops in over a dimming veil; the first tap once it has landed
// stores the pack in GameDataManager's packIndex, shows the pack as chosen
// and hands its index to packCallback 1.58 s later. Every touch on the
// overlay is swallowed. The layer never removes itself.
//
// Owners add it to their UI layer at z-order 1000 and set packCallback.
class ChoosePackageLayer : public kiln::Layer {
public:
    static constexpr int kPackCount = 2;

    static ChoosePackageLayer* create();
    bool init() override;
    void onEnter() override;

    void _onItemCallback(LockItem* item);

    // Called once, with the chosen pack's index, 1.58 s after the tap.
    std::function<void(int)> packCallback;

    bool isInputBlocked() const { return inputBlocked; }
    const std::vector<LockItem*>& getPackItems() const { return packItems; }

protected:
    ChoosePackageLayer() = default;

    // Taps on the packs are ignored while the board falls and after a choice.
    bool inputBlocked = false;
    // Children of the board, in the order of their index.
    std::vector<LockItem*> packItems;
};
