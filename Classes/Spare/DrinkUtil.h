#pragma once
#include "kiln/base/Macros.h"
#include "kiln/math/Rect.h"
#include "kiln/node/Layer.h"

namespace kiln {
class ClippingNode;
class Event;
class Sprite;
class Touch;
}  // namespace kiln

// A glass of soda the child can drink: while a finger rests on the glass
// the drink sinks 2 points a frame and the drinking sound loops. The level
// shows by stretching the drink picture upwards from its bottom edge. The
// finished drink gets a top picture, a straw and rising bubbles. The glass
// can save its drink alone as "water.png" and copy itself.
//
// Made with create, then dressed by initWithIndex; the owner sets
// drinkEnabled when the child may drink. Drink pictures count from 0.
//
// Kept as designed: two scale rules (percent / 100 + 0.1 when the level is
// set, at least 0.2 while it changes frame by frame) and two picture
// families ("drink{n}" at first, "soda/soda{n}" for a change of flavour);
// drinking does not start again when the finger comes back onto the glass;
// at empty the drinking loop goes on until the touch ends; the hit box goes
// through the node-to-parent transform with only its corner converted to
// world space; the loop does not stop when the glass leaves the stage.
class DrinkUtil : public kiln::Layer {
public:
    KILN_CREATE_FUNC(DrinkUtil)
    bool init() override;

    void initWithIndex(int glassIndex, int drink);
    // Top picture, straw (mirrored unless strawRight), bubbles once, full.
    void showFinished(bool strawRight);
    // Another flavour: the old drink stays behind as a faint copy.
    void updateWater(int flavour);
    // 0 to 100 (clamped); below 0 also removes the clip's "bubble" child.
    void setWaterPercent(int percent);
    // Points per frame, negative drinks; starts the drinking sound.
    void addWater(float speed);
    void resumeAddWater();
    void pauseAddWater();
    void update(float dt) override;
    void saveWaterImage();
    // A new full glass of the same numbers at the same position, without a
    // parent.
    DrinkUtil* clone();

    bool onTouchBegan(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchMoved(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchEnded(kiln::Touch* touch, kiln::Event* event) override;
    void onTouchCancelled(kiln::Touch* touch, kiln::Event* event) override;

    bool drinkEnabled = false;

    kiln::Sprite* getGlassBackSprite() const { return glassBackSprite; }
    kiln::Sprite* getGlassFrontSprite() const { return glassFrontSprite; }
    kiln::Sprite* getGlassTopSprite() const { return glassTopSprite; }
    kiln::Sprite* getStrawSprite() const { return strawSprite; }
    kiln::Sprite* getWaterSprite() const { return waterSprite; }
    kiln::ClippingNode* getWaterClip() const { return waterClip; }
    float getWaterLevel() const { return waterLevel; }
    float getAddSpeed() const { return addSpeed; }
    int getPercent() const { return percent; }
    int getGlassIndex() const { return glassIndex; }
    int getWaterIndex() const { return waterIndex; }

protected:
    DrinkUtil() = default;

    // The content-size box centred on the glass, in world space as the
    // touches are tested against it; empty before initWithIndex.
    kiln::Rect hitBox() const;

    kiln::Sprite* glassBackSprite = nullptr;
    kiln::Sprite* glassFrontSprite = nullptr;
    kiln::Sprite* glassTopSprite = nullptr;
    kiln::Sprite* strawSprite = nullptr;
    kiln::Sprite* waterSprite = nullptr;
    kiln::ClippingNode* waterClip = nullptr;
    float waterLevel = 0;
    float addSpeed = 5;
    int percent = 0;
    int glassIndex = 0;
    int waterIndex = 0;
};
