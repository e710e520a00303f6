#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "kiln/math/Vec2.h"

class ItemCell;
namespace kiln {
class Layer;
namespace ui {
class Button;
}
}  // namespace kiln

// The decorating screen as the child meets it: the pack's catalogue loaded,
// the decoration manager empty, and helpers that choose categories and
// items and touch the cookie where a finger would.
//
// On the pack's 640 x 960 screen the cookie (300 x 280) and the default
// plate stand at (320, 400): the cookie covers x 170 to 470, y 260 to 540.
// The category bar's buttons rest at y 860, the item strip's cells at
// y 765, x 110 + 130 (n - 1).
class DecorateSceneTest : public ScreenTest {
protected:
    static constexpr int kIcing = 0, kFruit = 1, kCandy = 2, kSprinkle = 3, kPlate = 4, kSticker = 5, kTopper = 6;

    void SetUp() override;
    void TearDown() override;

    // Builds the screen for the food and runs its first frame.
    DecorateScene* open(int foodType = 1, int shape = 1);
    // From the entry until the category bar's teaser has scrolled back
    // (4.6 s): icing is chosen and every first-row button takes taps.
    void enter();
    // Runs until `seconds` have passed since the screen entered the stage.
    void runTo(float seconds);

    kiln::ui::Button* categoryButton(int index) const;
    // Scrolls the bar, when needed, so the button shows, then taps it.
    void chooseCategory(int index);
    std::vector<ItemCell*> cells() const;
    ItemCell* cell(int number) const;
    // Taps the cell's icon; `seed` reseeds the random draws just before the
    // release, so a test can repeat the placement's draws.
    void chooseItem(int number, int seed = -1);
    void chooseItemOf(int category, int number);

    // One finger along the points: down at the first, up at the last.
    void stroke(const std::vector<kiln::Vec2>& points);
    void pressButton(int tag);

    kiln::Layer* layerOfKind(int kind) const;
    static kiln::Vec2 worldOf(const kiln::Node* node);
    bool hintShown() const;

    DecorateScene* screen = nullptr;
    uint64_t enteredAtFrame = 0;
};
