#include "Scenes/Decorate/DecorateManager.h"

#include "kiln/node/Layer.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

template <class T>
void releaseRetained(T*& object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

}  // namespace

DecorateManager* DecorateManager::getInstance()
{
    // Never freed: the manager outlives every screen that uses it.
    static DecorateManager* instance = new DecorateManager();
    return instance;
}

void DecorateManager::reset()
{
    finishedThreshold = kFinishedThreshold;
    finished = false;

    removeAllChildren();

    releaseRetained(drinkMask);
    releaseRetained(drinkView);
    releaseRetained(drinkTexture);
    releaseRetained(drinkLiquid);

    if (getParent())
        removeFromParent();

    uneatableLayer = nullptr;
    eatableFoodLayer = nullptr;
    foodFrontLayer = nullptr;
    drinkUneatableLayer = nullptr;
    drinkLiquidLayer = nullptr;
    drinkEatableLayer = nullptr;
    drinkFrontLayer = nullptr;
    uneatableFrontLayer = nullptr;
    eatableFrontLayer = nullptr;
    topLayer = nullptr;
    topmostLayer = nullptr;
    biteLayer = nullptr;
    frontBiteLayer = nullptr;
    drinkLevel = kFullDrinkLevel;
    finished = false;
}
