#pragma once
#include "kiln/base/Macros.h"
#include <functional>

#include "kiln/math/Rect.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"

// A layer over the whole screen that takes every touch, without swallowing
// it, and reports where a bite begins and where it ends. A cancelled touch
// ends a bite like a lifted finger.
class EatLayer : public kiln::Layer {
public:
    // The world location, and whether it lies in the drink area.
    std::function<void(kiln::Vec2, bool)> eatBeginCallback;
    // The world location where the touch ended or was cancelled.
    std::function<void(kiln::Vec2)> eatEndCallback;

    KILN_CREATE_FUNC(EatLayer)
    bool init() override;

    // Stored for the drink mode; nothing here reads it.
    void setDrinkable(bool drinkable) { this->drinkable = drinkable; }

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchMoved(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchCancelled(kiln::Touch* touch, kiln::Event* event) override;

protected:
    EatLayer() = default;

    bool drinkable = false;
    // The drink area: the empty rectangle at the origin, never changed.
    kiln::Rect drinkRect;
};
