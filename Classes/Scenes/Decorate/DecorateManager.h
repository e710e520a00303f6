#pragma once
#include <string>

#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"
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
// The kinds, bottom up in food mode: 0 under the food (plates), 1 the eatable
// food, 2 in front of it, then 8, 7, 9 and 10. Drink mode has 3 to 6 in place
// of 0 to 2; the combined mode has both. Kinds 8, 7, 9 and 10 are emptied and
// put back on top by every initWithParent; 0 to 2 keep what they hold until
// reset.
class DecorateManager : public kiln::Node {
public:
    static constexpr int kFinishedThreshold = 98;
    static constexpr int kFullDrinkLevel = 100;
    static constexpr int kKindCount = 11;

    // Made on the first call and never freed.
    static DecorateManager* getInstance();
    // The manager if it has been made, without making it: for whoever only
    // has to tell it something when it exists (a bite layer going away).
    static DecorateManager* existingInstance();

    // Adds the manager to `parent` (detaching it from a parent it still has)
    // and builds the layers: mode 0 food, 1 drink, anything else both.
    void initWithParent(kiln::Node* parent, int mode);
    // Places `node` at `position` in the layer of `kind` at `zOrder`. A
    // non-empty name is given to the node and first removes a child of that
    // name from the same layer. Kind 4 makes the node the drink's liquid. A
    // kind without a layer is logged and the node is not added.
    void addDecoration(kiln::Node* node, int kind, const std::string& name, const kiln::Vec2& position,
                       int zOrder);

    // The bite layer of the eatable food; the caller keeps it in its tree.
    void setEatableLayer(MakeEatLayer* layer);
    // One bite at a world point on every bite layer that is set.
    void doEat(const kiln::Vec2& point);
    bool finishedEat() const { return finished; }
    // A bite layer that goes away is forgotten (its destructor calls this).
    void forgetBiteLayer(MakeEatLayer* layer);

    // Removes every layer with every decoration in it, stops the drink,
    // lets go of the drink objects, detaches the manager from its parent and
    // brings the counters back to their start, so the next food starts
    // undecorated.
    void reset();
    // Rebuilds the composition in `node` as a stack of snapshots, with new
    // bite layers for kinds 1 and 5 and for kind 8.
    void showFinishedFood(kiln::Node* node);

    // --- the drink ---
    // The glass-shaped mask (retained); needed before a liquid is added.
    void setDrinkMaskSprite(kiln::Sprite* mask);
    // One tick now, then one every 0.3 s on the running scene.
    void doDrink();
    void stopDrink();
    kiln::RenderTexture* getDrinkRenderTexture() const { return drinkTexture; }

    // --- paths no screen takes ---
    // Lets go of the drink and empties kinds 0 to 8, staying attached.
    void reDecorate();
    // Whether the bite layer's inner picture is opaque at the point.
    bool getEatableLayerOpacity(const kiln::Vec2& point);
    // The bite layers as "eattemp.png" in the writable folder.
    void saveFoodImage();

    // The eaten share, in percent, that each bite layer must reach. Back to
    // 98 at every reset; an end screen may ask for less.
    int finishedThreshold = kFinishedThreshold;

protected:
    DecorateManager() = default;

    kiln::Layer* layerOfKind(int kind) const;
    kiln::Layer*& layerSlot(int kind);
    // Creates the layer of a kind when missing; otherwise empties it and
    // puts it on top of the others.
    void reinitLayer(int kind);
    void addLiquid(kiln::Node* node, const std::string& name, const kiln::Vec2& position);
    void checkFinished();
    void _updateDrink(float dt);
    void _showDrink(int level);
    void unscheduleDrink();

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

    // Retained.
    kiln::RenderTexture* drinkView = nullptr;
    // Kept in the screen's own tree; the manager only points at them.
    MakeEatLayer* biteLayer = nullptr;
    MakeEatLayer* frontBiteLayer = nullptr;
    // Retained.
    kiln::RenderTexture* drinkTexture = nullptr;
    kiln::Sprite* drinkMask = nullptr;
    kiln::Node* drinkLiquid = nullptr;
    // The liquid's bounding size when it was added.
    kiln::Size drinkSize;
    // Percent of the drink left.
    int drinkLevel = kFullDrinkLevel;
    bool finished = false;
};
