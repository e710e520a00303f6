#pragma once
#include <vector>

#include "ExtensionScene.h"
#include "kiln/math/Rect.h"
#include "kiln/math/Vec2.h"

class DragNode;
class TouchLayer;
namespace kiln {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace kiln

// Rolling, placing, topping and pressing the caramel balls. Six times the
// child takes a ball of dough from the bowl, rubs it on the floured spot
// until it is round and carries it onto a free place of the tray. Then a
// sugar dish comes in: the child drags a pinch of sugar onto each ball and
// taps the ball to press it. The finish plays and the oven follows (the
// food kind, 5, tells it to bake the caramel tray).
//
// The ball ("ball") is one node used again for each of the six; its state
// (userState): 0 hidden in the bowl, 1 taken, 2 rolled, 3 just put on the
// tray with the placing touch still down. The screen reads and writes
// nothing of the food state.
class CaramelMakeBallScene : public ExtensionScene {
public:
    static constexpr int kInBowl = 0;
    static constexpr int kTaken = 1;
    static constexpr int kRolled = 2;
    static constexpr int kPlaced = 3;
    static constexpr int kBallCount = 6;
    static constexpr int kRollJellyTag = 100;

    static kiln::Scene* scene();
    static CaramelMakeBallScene* create();

    bool init() override;
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override {}
    virtual void _initData();

    // The touch layer's reports: rubbing while rolling, the tap while
    // pressing. They act only while touchActive is set.
    void TouchBegan(kiln::Touch* touch, kiln::Event* event);
    void TouchMoved(kiln::Touch* touch, kiln::Event* event);
    void TouchEnded(kiln::Touch* touch, kiln::Event* event);

    kiln::Sprite* getBowl() const { return bowlSprite; }
    kiln::Sprite* getDough() const { return doughSprite; }
    kiln::Sprite* getFlour() const { return flourSprite; }
    kiln::Sprite* getTray() const { return traySprite; }
    kiln::Sprite* getSugarPlate() const { return sugarPlateSprite; }
    DragNode* getBall() const { return ballNode; }
    DragNode* getSugar() const { return sugarTool; }
    kiln::Sprite* getSelectedBall() const { return selectedBall; }
    // The free tray places, in the tray's own space.
    const std::vector<kiln::Vec2>& getSlotPositions() const { return slotPositions; }
    // The tray balls still to be sugared, in the order they were placed.
    const std::vector<kiln::Sprite*>& getTrayBalls() const { return trayBalls; }
    TouchLayer* getTouchLayer() const { return touchLayer; }
    bool isTouchActive() const { return touchActive; }
    int getRollCount() const { return rollCount; }
    int getTouchMode() const { return touchMode; }
    // The floured spot the ball is rolled on, in world space.
    kiln::Rect getRollingSpot() const;
    // Where the ball's rubbing counts: its drag sprite's box, with only the
    // corner taken to world space.
    kiln::Rect getBallBox() const;

protected:
    void _showAll();
    void _finishRoll();
    void _finishPress();

    void startRolling();
    // The ball's endless wobble while it is rubbed.
    void startWobble();
    void placeBall(const kiln::Vec2& place);
    // Balls put on the tray so far.
    int placedCount() const { return kBallCount - static_cast<int>(slotPositions.size()); }

    kiln::Sprite* bgSprite = nullptr;
    kiln::Sprite* doughSprite = nullptr;  // a child of the bowl
    kiln::Sprite* bowlSprite = nullptr;
    kiln::Sprite* flourSprite = nullptr;
    kiln::Sprite* traySprite = nullptr;
    kiln::Sprite* sugarPlateSprite = nullptr;
    DragNode* ballNode = nullptr;
    DragNode* sugarTool = nullptr;
    kiln::Sprite* selectedBall = nullptr;
    std::vector<kiln::Vec2> slotPositions;
    std::vector<kiln::Sprite*> trayBalls;
    TouchLayer* touchLayer = nullptr;
    bool touchActive = false;
    int rollCount = 0;
    // 0 the touch layer rolls the ball, 1 it presses selectedBall.
    int touchMode = 0;
};
