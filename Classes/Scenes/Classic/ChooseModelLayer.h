#pragma once
#include <functional>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/node/Layer.h"

class LockItem;

// The modal panel on which the child picks one of the six cutter shapes.
// It dims the screen and swallows every touch that reaches it; the panel
// swings in from below the lower-left corner, and each shape becomes
// tappable once its own wobble is over (1.08 + 0.3 i s after
// showChooseModel). The first tap marks the shape, flies the panel out and,
// 1.08 s after the tap, hands the shape's index to modelCallback; the layer
// then removes itself in the same step.
//
// The owner adds it to its UI layer at z-order 2, under the button bar, so
// the bar stays usable, then calls showChooseModel and sets modelCallback.
class ChooseModelLayer : public kiln::Layer {
public:
    static constexpr int kItemCount = 6;

    static ChooseModelLayer* create();
    bool init() override;

    // Builds the panel and its six shapes and starts their entrance. Once.
    void showChooseModel();
    void _onItemCallback(LockItem* item);

    // Called at most once, with the chosen index 0 to 5.
    std::function<void(int)> modelCallback;

    bool isChosen() const { return chosen; }
    kiln::Node* getPanel() const { return panel; }
    const std::vector<kiln::RefPtr<LockItem>>& getItems() const { return items; }

protected:
    ChooseModelLayer() = default;

    bool chosen = false;
    kiln::Node* panel = nullptr;  // a child
    // In the order of creation; the index is also each item's tag.
    std::vector<kiln::RefPtr<LockItem>> items;
};
