#pragma once
#include <vector>

#include "ExtensionScene.h"
#include "kiln/math/Vec2.h"

class DragNode;
class TouchLayer;
namespace kiln {
class Event;
class Scene;
class Sprite;
class Touch;
}  // namespace kiln

// Scooping and pressing the chocolate-chip balls. Four times the child
// drags the scooper into the bowl for a scoop and onto a free spot of the
// pan to drop a ball there; then the pan rises and each ball is pressed
// flat with two taps. The finish plays and the oven follows.
//
// The scooper ("scooper") keeps its state in userState: 0 before the first
// touch, 1 empty, 2 full. Each ball's tag counts its taps (0 or 1). The
// screen neither reads nor writes the food state and sets no scene id.
class ClassicRollBallScene : public ExtensionScene {
public:
    static constexpr int kUntouched = 0;
    static constexpr int kEmpty = 1;
    static constexpr int kFull = 2;

    static kiln::Scene* scene();
    static ClassicRollBallScene* create();

    bool init() override;
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override {}
    virtual void _initData();

    // The touch layer's reports while pressing; only the end presses.
    void TouchBegan(kiln::Touch* touch, kiln::Event* event) {}
    void TouchMoved(kiln::Touch* touch, kiln::Event* event) {}
    void TouchEnded(kiln::Touch* touch, kiln::Event* event);

    kiln::Sprite* getBowl() const { return bowl; }
    kiln::Sprite* getDough() const { return dough; }
    kiln::Sprite* getPan() const { return pan; }
    DragNode* getScooper() const { return scooper; }
    // The free spots of the pan, in world space, lower row first.
    const std::vector<kiln::Vec2>& getPanSpots() const { return panSpots; }
    // The balls not yet pressed twice, in the order of dropping.
    const std::vector<kiln::Sprite*>& getBalls() const { return balls; }
    TouchLayer* getTouchLayer() const { return touchLayer; }
    bool isPressEnabled() const { return pressEnabled; }

protected:
    void _showAll();
    void _finishRoll();
    void _finishPress();

    void scoop();
    void drop(const kiln::Vec2& spot);

    kiln::Sprite* background = nullptr;
    kiln::Sprite* dough = nullptr;  // a child of the bowl
    kiln::Sprite* bowl = nullptr;
    kiln::Sprite* pan = nullptr;
    DragNode* scooper = nullptr;
    std::vector<kiln::Vec2> panSpots;
    std::vector<kiln::Sprite*> balls;
    TouchLayer* touchLayer = nullptr;
    bool pressEnabled = false;
};
