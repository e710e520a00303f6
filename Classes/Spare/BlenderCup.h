#pragma once
#include <functional>
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Layer.h"

namespace kiln {
class ClippingNode;
class NodeGrid;
class Sprite;
}  // namespace kiln

// The jug of a blender station: a see-through jug with a lid, ice cubes that
// tumble as physics bodies, crushing in four stages (by hand, stage by
// stage, or automatically in about 8 s) and the juice the crushing makes,
// whose level can be set, filled under a stream, changed, poured out and
// saved as "water.png".
//
// The jug is drawn centred on its position: every picture stands at the
// place its layout ("BlenderCupNode.csb") gives it, around the origin. The
// ice lies in `iceLayer`, between the back and front juice layers, all
// inside a clip of the jug's mask. With physics on, the front carries a
// static body of the "blender_cup" polygons of "config/polygon.plist" and
// the lid a static box; the ice only tumbles in a scene that runs a physics
// world, which the owner provides (the jug sets no gravity).
//
// Order: create, initWithIndex (the juice), ice, then the manual stages 0,
// 1, 2, 3 (with pauses and resumes between them) or one crushIce, then the
// juice operations. Before initWithIndex every crushing and juice operation
// logs and changes nothing.
//
// Kept as designed:
// - stages out of order build piece names from the default tag (−1): a stage
//   2 on whole cubes asks for "3_-1.png" and "3_0.png", which do not exist
//   and give empty pieces whose zero-radius circles are refused;
// - broken cubes and halves stay in the ice layer, hidden, with their bodies;
// - automatic crushing keeps its loop sound until pauceCrushIceManual;
// - a thrown cube takes the flying sprite's position value although the two
//   have different parents;
// - the waves and the mirroring go on after the finish until the owner
//   pauses them; a second initWithIndex adds a second pair of wave layers;
// - every resumeAddWater adds a stream and pauseAddWater removes only the
//   first; each change of juice leaves its faint copy for good; updateWater
//   changes only the back layer;
// - the snapshot keeps each layer's own anchor, so a juice centred on the
//   clip is saved as its upper half;
// - loop sounds do not stop when the jug leaves the stage: the owner stops
//   them.
class BlenderCup : public kiln::Layer {
public:
    using Callback = std::function<void()>;

    static BlenderCup* create(bool physics);
    virtual bool init(bool physics);

    // --- structure and ice ---
    // The two wave layers and the full juice of that number (0 shows
    // "cup_juice_down/1.png" and "cup_juice_on/1.png").
    void initWithIndex(int juiceNumber);
    void showShadow(bool visible);
    // Animated, the lid flies off by (300, 1000) in 1 s, or back by the
    // opposite move.
    void showLid(bool show, bool animated);
    // `count` cubes at once, all at (−100, −50) in the ice layer.
    void addIces(int iceNumber, int count);
    // One cube thrown in from a world point: it jumps into the jug in 0.5 s.
    void addIce(int iceNumber, const kiln::Vec2& worldPoint);

    // --- crushing ---
    // 0 waves and one kick, 1 halves, 2 quarters, 3 melt and finish; a
    // repeated stage only keeps the loop sound going.
    void crushIceManual(int stage);
    // The argument is not used.
    void pauceCrushIceManual(int stage);
    void resumeCrushIceManual(int stage);
    void crushIce();

    // --- juice (BlenderCupJuice.cpp) ---
    // Hides the back juice and the glass picture.
    void setStateEmpty();
    // 0 to 100 (clamped); below 0 also removes the clip's "bubble" child.
    void setWaterPercent(int percent);
    // Another juice: the old one stays behind as a faint copy.
    void updateWater(int juiceNumber);
    // Points per frame, negative drains; starts filling.
    void addWater(float speed);
    void resumeAddWater();
    void pauseAddWater();
    void update(float dt) override;
    void pourJuice();
    // The finished juice at 90 %; the flag has no effect.
    void showFinished(bool finished);
    void saveWaterImage();

    Callback crushStartCallback;
    Callback crushEndCallback;
    Callback pourEndCallback;

    // --- what it shows ---
    kiln::Sprite* getCupBackSprite() const { return cupBackSprite; }
    kiln::Sprite* getCupFrontSprite() const { return cupFrontSprite; }
    kiln::Sprite* getLidSprite() const { return lidSprite; }
    kiln::Sprite* getShadowSprite() const { return shadowSprite; }
    kiln::Sprite* getWaterBackSprite() const { return waterBackSprite; }
    kiln::Sprite* getWaterFrontSprite() const { return waterFrontSprite; }
    kiln::Sprite* getCupWaterSprite() const { return cupWaterSprite; }
    kiln::ClippingNode* getWaterClip() const { return waterClip; }
    kiln::NodeGrid* getWaterBackGrid() const { return waterBackGrid; }
    kiln::NodeGrid* getWaterFrontGrid() const { return waterFrontGrid; }
    kiln::Node* getIceLayer() const { return iceLayer; }
    std::vector<kiln::Sprite*> getIces() const;
    void setStreamPoint(const kiln::Vec2& point) { streamPoint = point; }
    const kiln::Vec2& getStreamPoint() const { return streamPoint; }
    const kiln::Vec2& getWaterBasePosition() const { return waterBasePosition; }
    float getWaterLevel() const { return waterLevel; }
    float getAddSpeed() const { return addSpeed; }
    int getPercent() const { return percent; }
    int getWaterIndex() const { return waterIndex; }
    int getIceIndex() const { return iceIndex; }
    int getCrushStage() const { return crushStage; }
    bool isPhysicsEnabled() const { return physicsEnabled; }

protected:
    BlenderCup() = default;

    // False, with a log line naming the operation, before initWithIndex.
    bool hasJuice(const char* operation) const;
    std::string cubePicture() const;
    // Three angles, each one of −40, −20, 0 and 20, for x, y and z.
    kiln::Vec3 drawAngles() const;
    kiln::Sprite* addPiece(const std::string& picture, const kiln::Vec2& position, int tag);
    void startWaves();
    // One impulse on every ice body in play.
    void kickIce();
    void breakIce(int stage);
    void meltIce(bool thenFinish);
    void finishJuice();
    // Both juice layers at the position of the current level.
    void placeJuice();
    float juiceHeight() const;

    kiln::Sprite* cupBackSprite = nullptr;
    kiln::Sprite* cupFrontSprite = nullptr;
    kiln::Sprite* lidSprite = nullptr;
    kiln::Sprite* shadowSprite = nullptr;
    kiln::Sprite* waterBackSprite = nullptr;
    kiln::Sprite* waterFrontSprite = nullptr;
    kiln::Sprite* cupWaterSprite = nullptr;
    kiln::ClippingNode* waterClip = nullptr;
    kiln::NodeGrid* waterBackGrid = nullptr;
    kiln::NodeGrid* waterFrontGrid = nullptr;
    kiln::Node* iceLayer = nullptr;
    // The ice in play: cubes, then the pieces of the last stage.
    std::vector<kiln::RefPtr<kiln::Sprite>> ices;
    kiln::Vec2 streamPoint;
    kiln::Vec2 waterBasePosition;
    float waterLevel = 0;
    float addSpeed = 5;
    int percent = 0;
    int waterIndex = -1;
    int iceIndex = 0;
    int crushStage = -1;
    bool physicsEnabled = false;
    bool loggedUpdateWithoutJuice = false;
};
