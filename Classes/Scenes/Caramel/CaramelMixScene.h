#pragma once
#include <vector>

#include "ExtensionScene.h"
#include "kiln/base/RefPtr.h"

class DragNode;
class InertiaComponent;
class MixPoint;
class OperateListner;
class ProgressBar;
class RJComponent;
namespace kiln {
class Action;
class Node;
class Scene;
class Sprite;
}  // namespace kiln

// Mixing flour into the melted caramel.
//
// Adding: the bowl rolls in, the flour flies in and is dragged onto the
// bowl, then the pan of caramel from the stove. Each pours with its own
// animation while its picture fades into the bowl. The bowl's contents are
// saved as "carame_mixture.png", and the spoon and the electric mixer fly in.
//
// Stirring: the child picks one tool and stirs inside the grown bowl. The
// stirring-inertia component on the mixing point turns the contents and
// reports a smoothed speed, which fills the bar and steps five batter
// pictures. Too fast for too long spills the bowl, which comes back from the
// saved picture with new tools. The mix is done when the bar is full and the
// fifth batter picture shows, in either order; the ball-making screen
// follows.
//
// The scene plays no music of its own: the melting screen's goes on.
// Drag nodes are told apart by name: "ingredient", "tool_normal" (the spoon)
// and "tool_electric" (the mixer).
class CaramelMixScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static CaramelMixScene* create();

    CaramelMixScene();
    ~CaramelMixScene() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual void _initData();

    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override {}

    // --- adding ---
    void _showBowl();
    // 0: the flour, 1: the caramel pan.
    DragNode* _createContainer(int index, bool kettle);
    void _showIngredient(int index);
    void _showShadow(int tag, bool show);
    void _frozeIngredients(int tag, bool froze);
    void _addIngredient(DragNode* node);
    void _ingredientOut(DragNode* node);
    void _saveMixture();
    void _showMixTools();

    // --- stirring ---
    void _finishAdd();
    void _showProgressBar();
    void _showBar(bool show);
    void inertiaInvoking(RJComponent* component, OperateListner* event);
    void inertiaing(RJComponent* component, OperateListner* event);
    void caculateFastShake(float dt);
    void caculateShakeBad(float dt);
    void _slow();
    void _perfect();
    void _fast();
    void _mixBatter();
    void _mixBad();
    void _finishMix();
    void _toolElectricWork(bool on);

    // --- what tests look at ---
    kiln::Sprite* getBackground() const { return bgSprite; }
    kiln::Sprite* getBowl() const { return bowlSprite; }
    MixPoint* getMixPoint() const { return mixPoint; }
    kiln::Node* getBatterNode() const { return batterNode; }
    // Set when created and never cleared: only to be used until the pour's
    // end frees the ingredient.
    DragNode* getFlour() const { return flourNode; }
    DragNode* getPan() const { return panNode; }
    const std::vector<kiln::RefPtr<DragNode>>& getIngredients() const { return ingredients; }
    DragNode* getSpoon() const { return spoonTool.get(); }
    DragNode* getElectricTool() const { return electricTool.get(); }
    DragNode* getCurrentTool() const { return currentTool.get(); }
    ProgressBar* getProgressBar() const { return progressBar; }
    InertiaComponent* getInertia() const { return inertia; }
    int getAddedCount() const { return addedCount; }
    int getMixTicks() const { return mixTicks; }
    int getFinishCount() const { return finishCount; }
    bool isMoveArmed() const { return moveArmed; }
    float getMixPercent() const { return mixPercent; }
    bool isFastMode() const { return isFast; }
    bool isPouring() const { return pouring; }
    bool isMixFinished() const { return mixFinished; }
    // The warning's process-wide flag.
    static bool isWarned();

    static constexpr int kBuzzTag = 1000;
    static constexpr int kPerfectShakeTag = 1001;
    static constexpr int kFastShakeTag = 1002;

private:
    void showFirstHint();
    // The last call of each pour.
    void pourEnded(DragNode* node);
    void pourFlour(DragNode* node, const kiln::Vec2& b);
    void pourPan(DragNode* node, const kiln::Vec2& b);
    void pickTool(DragNode* picked, DragNode* other, float turn, const kiln::Vec2& target,
                  const kiln::Vec2& actionPoint, const kiln::Vec2& limitMove, float limitWidth);
    // One finish signal (the bar full, the fifth batter picture); the second
    // ends the mix.
    void countFinish();
    void resetAfterSpill();
    // No pour runs: an ingredient may take touches.
    bool mayTouchIngredient() const { return !pouring; }
    // No tool is picked: a tool may take touches.
    bool mayTouchTool() const { return !currentTool; }
    kiln::Vec2 restPoint() const;

    kiln::Sprite* bgSprite = nullptr;
    kiln::Sprite* bowlSprite = nullptr;
    MixPoint* mixPoint = nullptr;
    kiln::Node* batterNode = nullptr;
    DragNode* panNode = nullptr;
    DragNode* flourNode = nullptr;
    // Held, so that nothing reads a freed tool after a spill removes them.
    kiln::RefPtr<DragNode> spoonTool;
    kiln::RefPtr<DragNode> electricTool;
    // Cleared when a spill brings new tools.
    kiln::RefPtr<DragNode> currentTool;
    ProgressBar* progressBar = nullptr;
    std::vector<kiln::RefPtr<DragNode>> ingredients;
    // The flight of each ingredient, by index, held so that a drop during
    // it can stop it alone.
    kiln::RefPtr<kiln::Action> flights[2];
    int addedCount = 0;
    int mixTicks = 0;
    int finishCount = 0;
    bool moveArmed = false;
    InertiaComponent* inertia = nullptr;
    float mixPercent = 0;
    // The stirring is in the too-fast mode.
    bool isFast = false;
    // From a drop until that pour's unfreeze: no landing or return switches
    // an ingredient's touch on meanwhile.
    bool pouring = false;
    // Set by the finish: later samples change nothing.
    bool mixFinished = false;
};
