#pragma once
#include <vector>

#include "ExtensionScene.h"
#include "kiln/base/RefPtr.h"

class LockItem;
namespace kiln {
class Scene;
class Sprite;
}  // namespace kiln

// The flavour choice, first screen of the classic line: five cookies on
// plates, one per classic food kind (the item's tag). They grow in and
// become tappable together 2.08 s after the screen starts. The first tap
// stores the kind as GameDataManager's foodType at once, shows the cookie
// off in the middle while the others slide away, and the mixing screen
// replaces this one 4.58 s after the tap. Later taps change nothing.
class ClassicChooseScene : public ExtensionScene {
public:
    static constexpr int kItemCount = 5;

    static kiln::Scene* scene();
    static ClassicChooseScene* create();

    bool init() override;
    void onEnter() override;
    virtual void _initData();

    // The screen has nothing to drag.
    void dragNodeTouchBegin(DragNode*, kiln::Vec2) override {}
    void dragNodeTouchMoved(DragNode*, kiln::Vec2) override {}
    void dragNodeTouchEnded(DragNode*, kiln::Vec2) override {}
    void dragNodeClicked(DragNode*, kiln::Vec2) override {}

    // Every item's tap.
    void _onItemCallback(LockItem* item);

    kiln::Sprite* getBackground() const { return background; }
    // In the order of their index (and tag).
    const std::vector<kiln::RefPtr<LockItem>>& getItems() const { return items; }
    bool isChosen() const { return chosen; }

private:
    void addItem(int index);

    kiln::Sprite* background = nullptr;
    std::vector<kiln::RefPtr<LockItem>> items;
    // Set by the first accepted tap, never cleared: items do not swallow,
    // so two overlapping pictures could both report one tap.
    bool chosen = false;
};
