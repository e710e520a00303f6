#pragma once
#include <functional>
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
class Node;
class Scene;
class Sprite;
}  // namespace kiln

// Adding the ingredients and mixing the classic batter.
//
// Adding: the bowl rolls in and eight ingredients fly in, four at a time.
// Each one dragged onto the bowl pours itself in, and a picture of it fades
// into the bowl. One pour at a time: a drop freezes every ingredient until
// that pour is nearly over. The filled bowl is saved as "mixture.png".
//
// Stirring: the child picks the spoon or the electric mixer and stirs inside
// the bowl. The stirring-inertia component on the mixing point turns the
// batter and reports a smoothed speed, which drives the bar, six batter
// pictures and the speed check: too fast for too long spoils the batch,
// which splashes, flies off and comes back as the saved snapshot. When the
// bar has reported its end and the batter is done, or the bar has reported
// its end twice, the finish plays and the balls (chocolate chips) or the
// rolling screen follows.
//
// Drag nodes are told apart by name: "ingredient", "tool_normal" (the
// spoon) and "tool_electric" (the mixer).
class ClassicMixScene : public ExtensionScene {
public:
    static kiln::Scene* scene();
    static ClassicMixScene* create();

    ClassicMixScene();
    ~ClassicMixScene() override;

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
    // 0: the first batch, 1: the second, 2: the snapshot and the tools.
    void _showIngredientsStep(int step);
    void _showIngredient(int index);
    DragNode* _createContainer(int index, bool kettle);
    void _addIngredient(DragNode* node);
    void _ingredientOut(DragNode* node);
    void _saveMixture();
    void _showShadow(int tag, bool visible);
    void _frozeIngredients(int tag, bool freeze);

    // --- stirring ---
    void _showMixTools();
    void _finishAdd();
    void _showProgressBar();
    void _showBar(bool show);
    void _mixBatter();
    void _mixBad();
    void _finishMix();
    void _toolElectricWork(bool on);
    void inertiaInvoking(RJComponent* component, OperateListner* event);
    void inertiaing(RJComponent* component, OperateListner* event);
    void caculateShake(float dt);
    void caculateFastShake(float dt);
    void caculateShakeBad(float dt);
    void _slow();
    void _perfect();
    void _fast();
    // An older, count-based speed check that nothing calls.
    void _checkMoveSpeed();

    // --- what tests and the finish look at ---
    kiln::Sprite* getBackground() const { return bgSprite; }
    kiln::Sprite* getBowl() const { return bowl; }
    MixPoint* getMixPoint() const { return mixPoint; }
    kiln::Node* getBatterNode() const { return batterNode; }
    // By index 0 to 7 (water, flour, salt, sugar, brown sugar, flavour,
    // butter, egg); set when it is created and never cleared, so only to be
    // used until the ingredient is counted (its count frees it).
    DragNode* getIngredientNode(int index) const;
    const std::vector<kiln::RefPtr<DragNode>>& getIngredients() const { return ingredients; }
    DragNode* getSpoon() const { return spoonTool.get(); }
    DragNode* getElectricTool() const { return electricTool.get(); }
    DragNode* getCurrentTool() const { return currentTool.get(); }
    ProgressBar* getProgressBar() const { return progressBar; }
    InertiaComponent* getInertia() const { return inertia; }
    int getAddedCount() const { return addedCount; }
    int getMixTicks() const { return mixTicks; }
    int getFinishCount() const { return finishCount; }
    float getMixPercent() const { return mixPercent; }
    bool isPerfect() const { return perfectFlag; }
    bool isFast() const { return fastFlag; }
    bool isPouring() const { return pouring; }
    bool isMixFinished() const { return mixFinished; }
    // The process-wide flags of the speed check's warning and of the
    // count-based check's own.
    static bool isWarned();
    static bool isCountCheckWarned();

    static constexpr int kPerfectShakeTag = 1001;
    static constexpr int kFastShakeTag = 1002;
    static constexpr int kBuzzTag = 1000;

private:
    // The pour of an ingredient from its drop; `b` is the bowl's place then.
    void startPour(DragNode* node, int index, const kiln::Vec2& b);
    void pourEgg(DragNode* node, const kiln::Vec2& b);
    // The start and stop calls of a pour.
    void pourStarted(DragNode* node, int index);
    void pourStopped(DragNode* node, int index);
    // The last call of every pour.
    void ingredientCounted(DragNode* node);
    void showFirstHint();
    void pickSpoon();
    void pickElectric();
    // The pick of either tool: it turns by `turn` on its way to `target` in
    // the grown bowl, and `arrived` dresses it there before it takes touches.
    void pickTool(DragNode* picked, DragNode* other, float turn, const kiln::Vec2& target,
                  const kiln::Vec2& actionPoint, const std::function<void()>& arrived);
    // One more end report of the bar or the last batter picture; the second
    // finishes the mix.
    void countFinish();
    void resetAfterBadMix();
    // True while no pour runs (an ingredient may take touches).
    bool mayTouchIngredient() const { return !pouring; }
    // True while no tool is picked (a tool may take touches).
    bool mayTouchTool() const { return !currentTool; }
    kiln::Vec2 restPoint() const;

    kiln::Sprite* bgSprite = nullptr;
    kiln::Sprite* bowl = nullptr;
    MixPoint* mixPoint = nullptr;
    kiln::Node* batterNode = nullptr;
    DragNode* waterNode = nullptr;
    DragNode* saltNode = nullptr;
    DragNode* sugarNode = nullptr;
    DragNode* flourNode = nullptr;
    DragNode* brownSugarNode = nullptr;
    DragNode* butterNode = nullptr;
    DragNode* flavourNode = nullptr;
    DragNode* eggNode = nullptr;
    // Held, so that nothing reads a freed tool after a bad mix removes them.
    kiln::RefPtr<DragNode> spoonTool;
    kiln::RefPtr<DragNode> electricTool;
    // Cleared when a bad mix brings new tools, which may then be picked.
    kiln::RefPtr<DragNode> currentTool;
    ProgressBar* progressBar = nullptr;
    // The containers of the batch still on the table, in order of creation.
    std::vector<kiln::RefPtr<DragNode>> ingredients;
    int addedCount = 0;
    // Read only by _checkMoveSpeed.
    int m_nMixCount = 0;
    int mixTicks = 0;
    int finishCount = 0;
    InertiaComponent* inertia = nullptr;
    float mixPercent = 0;
    bool perfectFlag = false;
    bool fastFlag = false;
    // Tested by caculateShakeBad; nothing sets it.
    bool badMixGuard = false;
    // Cleared with the others; nothing reads it.
    bool fourthFlag = false;
    // From a drop until that pour's unfreeze: no ingredient's landing or
    // return switches its touch on meanwhile.
    bool pouring = false;
    // Set by the finish: later samples change nothing.
    bool mixFinished = false;
};
