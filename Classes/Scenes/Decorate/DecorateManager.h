#pragma once
#include "kiln/node/Node.h"

class MakeEatLayer;
namespace kiln {
class Layer;
class RenderTexture;
class Sprite;
}  // namespace kiln

// Holds the finished food as a stack of layers, one per kind of decoration,
// and knows when it has been eaten. One manager lives for the whole process;
// the decorating screen attaches it to its own tree, and every start of a new
// food wipes it with reset().
//
// So far the manager offers its instance and the wipe; placing, eating and
// the drink come with the decorating screen.
class DecorateManager : public kiln::Node {
public:
    static constexpr int kFinishedThreshold = 98;
    static constexpr int kFullDrinkLevel = 100;

    // Made on the first call and never freed.
    static DecorateManager* getInstance();

    // Removes every layer with every decoration in it, lets go of the drink
    // objects, detaches the manager from its parent and brings the counters
    // back to their start, so the next food starts undecorated.
    void reset();

    bool finishedEat() const { return finished; }

protected:
    DecorateManager() = default;

    // The layers by kind: 0 under the food, 1 the eatable food, 2 in front of
    // the food, 3 to 6 the drink's, 7 non-eatable above the food, 8 eatable
    // above everything, 9 and 10 the top. Children of the manager, not held
    // otherwise.
    kiln::Layer* uneatableLayer = nullptr;
    kiln::Layer* eatableFoodLayer = nullptr;
    kiln::Layer* foodFrontLayer = nullptr;
    kiln::Layer* drinkUneatableLayer = nullptr;
    kiln::Layer* drinkLiquidLayer = nullptr;
    kiln::Layer* drinkEatableLayer = nullptr;
    kiln::Layer* drinkFrontLayer = nullptr;
    kiln::Layer* uneatableFrontLayer = nullptr;
    kiln::Layer* eatableFrontLayer = nullptr;
    kiln::Layer* topLayer = nullptr;
    kiln::Layer* topmostLayer = nullptr;

    // The eaten share each bite layer must reach, in percent.
    int finishedThreshold = kFinishedThreshold;
    // Retained.
    kiln::RenderTexture* drinkView = nullptr;
    // Kept in the screen's own tree; the manager only points at them.
    MakeEatLayer* biteLayer = nullptr;
    MakeEatLayer* frontBiteLayer = nullptr;
    // Retained.
    kiln::RenderTexture* drinkTexture = nullptr;
    kiln::Sprite* drinkMask = nullptr;
    kiln::Node* drinkLiquid = nullptr;
    // Percent of the drink left.
    int drinkLevel = kFullDrinkLevel;
    bool finished = false;
};
