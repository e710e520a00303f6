#pragma once
#include "kiln/base/Macros.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"

namespace kiln {
class ClippingNode;
class Sprite;
}  // namespace kiln

// A take-away drink cup: a cup with a printed pattern, a frozen filling that
// rises frame by frame under a pouring stream, a lid that jumps off and back
// on, and a straw for the finished drink. It can save the filling alone as
// "water.png". Everything stands centred on the cup's position.
//
// Made with create, then dressed by initWithIndex. Numbered pictures count
// from 1: flavour or pattern n uses the file "n + 1".png.
//
// Choices where the plain steps leave it open: an operation before the part
// it works on exists changes nothing; updateWater before showWater first
// makes the clip as showWater does; a stream whose grain picture cannot be
// loaded keeps the particle file's own picture.
//
// Kept as designed: every resumeAddWater adds a stream and pauseAddWater
// removes only the first; each change of filling leaves a faint copy for
// good; the snapshot keeps each child's own anchor.
class CupLayer : public kiln::Layer {
public:
    KILN_CREATE_FUNC(CupLayer)
    bool init() override;

    // Shadow, back, front, lid back and front, and the pattern; the cup's
    // content size is the front's. The lid is on.
    void initWithIndex(int pattern);
    void updatePattern(int pattern);
    // The full filling of a flavour, at once.
    void showWater(int flavour);
    // Another flavour: the old filling stays behind as a faint copy.
    void updateWater(int flavour);
    // 0 to 100 (clamped); below 0 also removes the clip's "bubble" child.
    void setWaterPercent(int percent);
    // Points per frame, negative drains; starts pouring.
    void addWater(float speed);
    void resumeAddWater();
    void pauseAddWater();
    void update(float dt) override;
    // Lid on, straw in (mirrored unless strawRight), full.
    void showFinished(bool strawRight);
    // The cup slides 100 points aside while the lid jumps off (or back on).
    void showOpenLid(bool open);
    void saveWaterImage();

    void setStreamPoint(const kiln::Vec2& point) { streamPoint = point; }
    const kiln::Vec2& getStreamPoint() const { return streamPoint; }
    kiln::Sprite* getShadowSprite() const { return shadowSprite; }
    kiln::Sprite* getCupBackSprite() const { return cupBackSprite; }
    kiln::Sprite* getCupFrontSprite() const { return cupFrontSprite; }
    kiln::Sprite* getLidBackSprite() const { return lidBackSprite; }
    kiln::Sprite* getLidFrontSprite() const { return lidFrontSprite; }
    kiln::Sprite* getPatternSprite() const { return patternSprite; }
    kiln::Sprite* getStrawSprite() const { return strawSprite; }
    kiln::Sprite* getWaterSprite() const { return waterSprite; }
    kiln::ClippingNode* getWaterClip() const { return waterClip; }
    const kiln::Vec2& getWaterBasePosition() const { return waterBasePosition; }
    float getWaterLevel() const { return waterLevel; }
    float getAddSpeed() const { return addSpeed; }
    int getPercent() const { return percent; }
    int getWaterIndex() const { return waterIndex; }

protected:
    CupLayer() = default;

    void makeClip();
    void addLid();

    kiln::Sprite* shadowSprite = nullptr;
    kiln::Sprite* cupBackSprite = nullptr;
    kiln::Sprite* cupFrontSprite = nullptr;
    kiln::Sprite* lidBackSprite = nullptr;
    kiln::Sprite* lidFrontSprite = nullptr;
    kiln::Sprite* patternSprite = nullptr;
    kiln::Sprite* strawSprite = nullptr;
    kiln::Sprite* waterSprite = nullptr;
    kiln::ClippingNode* waterClip = nullptr;
    kiln::Vec2 waterBasePosition;
    float waterLevel = 0;
    float addSpeed = 5;
    int percent = 0;
    int waterIndex = -1;
    kiln::Vec2 streamPoint;
};
