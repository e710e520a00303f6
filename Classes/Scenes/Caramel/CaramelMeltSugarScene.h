#pragma once
#include <vector>

#include "ExtensionScene.h"
#include "kiln/base/RefPtr.h"

class DragNode;
class MixPoint;
namespace kiln {
class Scene;
class Sprite;
}  // namespace kiln

// Melting butter, brown sugar and syrup, the first screen of the caramel
// line. A pan slides onto the lit stove; the three containers fly in and
// the child drags each onto the pan, where it pours with its own little
// animation and its picture shows in the pan; then a spoon flies in and
// 500 counted stirring moves melt the caramel through five pictures. The
// finish plays and the mixing screen follows. Opening it makes the food a
// caramel one (kind 5), which the oven reads later.
//
// The containers ("ingredient") keep their index as tag and as resting
// z-order (0 butter, 1 brown sugar, 2 golden syrup) and their ContainerNode
// as user data. The spoon ("tool_normal") keeps its state in userState:
// 0 not yet touched, 1 picked up, 2 in the pan, stirring.
class CaramelMeltSugarScene : public ExtensionScene {
public:
    static constexpr int kButter = 0;
    static constexpr int kBrownSugar = 1;
    static constexpr int kGoldenSyrup = 2;
    static constexpr int kSpoonUntouched = 0;
    static constexpr int kSpoonPicked = 1;
    static constexpr int kSpoonStirring = 2;
    // Counted moves per melting picture, and the pictures.
    static constexpr int kMovesPerStage = 100;
    static constexpr int kStageCount = 5;
    // The tag of a container's fly-in, which a drop stops.
    static constexpr int kFlightTag = 501;

    static kiln::Scene* scene();
    static CaramelMeltSugarScene* create();

    bool init() override;
    void onEnter() override;
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override {}
    virtual void _initData();

    kiln::Sprite* getPan() const { return panSprite; }
    MixPoint* getMixPoint() const { return mixPoint; }
    DragNode* getButter() const { return butterNode; }
    DragNode* getBrownSugar() const { return sugarNode; }
    DragNode* getGoldenSyrup() const { return syrupNode; }
    DragNode* getSpoon() const { return spoonTool; }
    // The containers still on the screen, by index.
    std::vector<DragNode*> getIngredients() const;
    int getAddedCount() const { return addedCount; }
    int getMixTicks() const { return mixTicks; }
    // The index of the container pouring now, or -1.
    int getPouringIndex() const { return pouringIndex; }

protected:
    void _showStove();
    void _showBowl();
    void _showIngredient(int index);
    DragNode* _createContainer(int index, bool liquid);
    void _showShadow(int index, bool visible);
    void _frozeIngredients(int index, bool freeze);
    void _addIngredient(DragNode* node);
    void _ingredientOut(DragNode* node);
    void _showMixTool();
    void _mixBatter();
    void _finishMix();

    // Whether a landing or a return may switch a container's touch on: not
    // while a pour runs.
    bool containersMayTouch() const { return pouringIndex < 0; }
    // The pour's own steps by index, run as one sequence on the container.
    void runPour(DragNode* node);
    void addPourParticle(DragNode* node, bool sugar);
    void showPanPicture(int index);

    kiln::Sprite* bgSprite = nullptr;
    kiln::Sprite* panSprite = nullptr;
    MixPoint* mixPoint = nullptr;
    DragNode* syrupNode = nullptr;
    DragNode* sugarNode = nullptr;
    DragNode* butterNode = nullptr;
    DragNode* spoonTool = nullptr;
    std::vector<kiln::RefPtr<DragNode>> ingredients;
    int addedCount = 0;
    int mixTicks = 0;
    // From a drop until that container's pour gives touch back.
    int pouringIndex = -1;
};
