#pragma once
#include <string>
#include <vector>

#include "ExtensionScene.h"
#include "kiln/math/Vec2.h"

class DragNode;
namespace kiln {
class Scene;
class Sprite;
}  // namespace kiln

// Rolling the dough and cutting four shaped cookies (vanilla, chocolate,
// mint and strawberry). The child rolls the dough with the pin for 800
// counted moves over it (a new picture every 100), picks a cutter shape in
// the shape chooser, and drags the cutter onto four marked spots. The cut
// cookies are lifted onto a plate, the finish plays and the oven follows.
//
// The pin is the drag node "rolltool", the cutter "cuttool". The cutter's
// userState is 1 while a cut runs, 0 otherwise; its tag is the shape.
class ClassicRollScene : public ExtensionScene {
public:
    static constexpr int kRollsToFinish = 800;
    static constexpr int kWobbleTag = 100;

    static kiln::Scene* scene();
    static ClassicRollScene* create();

    bool init() override;
    void dragNodeTouchBegin(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchMoved(DragNode* node, kiln::Vec2 point) override;
    void dragNodeTouchEnded(DragNode* node, kiln::Vec2 point) override;
    void dragNodeClicked(DragNode* node, kiln::Vec2 point) override;
    virtual void _initData();

    // The shape chooser's report: stores shapeIndex, then brings the cutter.
    void _onModelCallback(int index);

    kiln::Sprite* getMat() const { return mat; }
    kiln::Sprite* getDough() const { return dough; }
    DragNode* getRollTool() const { return rollTool; }
    DragNode* getCutTool() const { return cutTool; }
    // The spots still to cut, in world space, lower row first.
    const std::vector<kiln::Vec2>& getCutSpots() const { return cutSpots; }
    const std::vector<kiln::Sprite*>& getCutCookies() const { return cutCookies; }
    int getRollCount() const { return rollCount; }

    // The flavour being rolled (GameDataManager::foodType).
    int flavour = 0;

protected:
    void _createRollUI();
    void _showRollTool();
    void _removeRollTool();
    void _finishRoll();
    void _showChooseModelLayer();
    void _showCutTool(int index);
    void _finishCut();
    void _finish();

    void rollOver(const kiln::Vec2& point);
    void tryCut();
    void cutAt(const kiln::Vec2& spot);
    // shape + "/" + (flavour + 1) + suffix + ".png" in the current folder.
    std::string cookiePicture(const std::string& suffix) const;

    kiln::Sprite* background = nullptr;
    kiln::Sprite* mat = nullptr;
    DragNode* rollTool = nullptr;
    DragNode* cutTool = nullptr;
    kiln::Sprite* dough = nullptr;
    std::vector<kiln::Vec2> cutSpots;
    std::vector<kiln::Sprite*> cutCookies;
    int rollCount = 0;
    int shape = 0;
};
