// The cutter-shape chooser as the rolling screen shows it: dimmed, modal,
// six shapes that become tappable one by one, one report of the first tap
// 1.08 s later, and gone right after it.
#include "Scenes/Classic/ChooseModelLayer.h"

#include <string>
#include <vector>

#include "ExtensionScene.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "RollStepTest.h"
#include "ScreenFactory.h"
#include "Unit/LockItem.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Owns a chooser the way the rolling screen does (UI layer, z-order 2, the
// normal button bar), over a content node that counts the touches it hears.
class ShapeChooserOwner : public ExtensionScene {
public:
    static Scene* scene() { return ScreenFactory::scene<ShapeChooserOwner>(); }
    static ShapeChooserOwner* create() { return ScreenFactory::create<ShapeChooserOwner>(); }

    bool init() override
    {
        if (!ExtensionScene::init())
            return false;
        Node* under = Node::create();
        addChildToContentLayer(under);
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch*, Event*) {
            ++touchesBeneath;
            return true;
        };
        under->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, under);
        uiLayoutLayer->showNormalLayout(true);

        chooser = ChooseModelLayer::create();
        addChildToUILayer(chooser);
        chooser->setLocalZOrder(2);
        chooser->showChooseModel();
        chooser->modelCallback = [this](int index) {
            calls.push_back(index);
            presentAtCall = chooser->getParent() != nullptr;
        };
        return true;
    }

    ChooseModelLayer* chooser = nullptr;
    int touchesBeneath = 0;
    std::vector<int> calls;
    bool presentAtCall = false;
};

int countParticles(const Node* node)
{
    int count = 0;
    for (Node* child : node->getChildren())
        if (dynamic_cast<ParticleSystem*>(child))
            ++count;
    return count;
}

bool hasTick(const Node* item)
{
    for (Node* child : item->getChildren())
        if (child->getDescriptionPicture() == "content/make/classic/make3/menu/btn_tick.png")
            return true;
    return false;
}

class ChooseModelLayerTest : public RollStepTest {
protected:
    void SetUp() override
    {
        RollStepTest::SetUp();
        owner = start<ShapeChooserOwner>();
        ASSERT_NE(owner, nullptr);
        // Keep the chooser's items reachable after the layer removes itself.
        layer = owner->chooser;
    }

    LockItem* item(int i) const { return layer->getItems().at(i).get(); }
    // Taps the middle of the item's hit box where it is now (2 frames).
    void tapItem(int i)
    {
        const Rect box = item(i)->getTouchRect();
        tap(box.getMidX(), box.getMidY());
    }
    // The tap whose finger lifts in the frame that ends at `t`.
    void tapItemAt(int i, float t)
    {
        runTo(t - 2.0f / 60.0f);
        tapItem(i);
    }
    // Taps item `index` at `t`; expects the report 1.08 s later, once, with
    // the layer still there, and the layer gone in the same step.
    void expectChoice(int index, float t);

    ShapeChooserOwner* owner = nullptr;
    RefPtr<ChooseModelLayer> layer;
};

TEST_F(ChooseModelLayerTest, DimsTheScreenAndSwingsThePanelInFromTheLowerLeft)
{
    bool dimmed = false;
    for (Node* child : layer->getChildren())
        if (auto* veil = dynamic_cast<LayerColor*>(child))
            dimmed = veil->getColor() == Color3B(0, 0, 0) && veil->getOpacity() == 160;
    EXPECT_TRUE(dimmed);
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/pop_up.mp3"});

    Node* panel = layer->getPanel();
    EXPECT_EQ(panel->getPosition(), Vec2(-500, -visibleSize.height / 2));
    EXPECT_FLOAT_EQ(panel->getScale(), 0.3f);
    ASSERT_EQ(layer->getItems().size(), 6u);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(item(i)->getTag(), i);
        EXPECT_EQ(item(i)->getParent(), panel);
        EXPECT_EQ(item(i)->getPosition(), Vec2(190.0f + 224 * (i % 2), 720.0f - 220 * (i / 2))) << i;
        EXPECT_FLOAT_EQ(item(i)->getScale(), 0.5f);
        EXPECT_EQ(item(i)->getContentSprite()->getDescriptionPicture(),
                  "content/make/classic/make3/menu/shape_" + shapeNames[i] + ".png");
    }

    runTo(2.0f);
    EXPECT_NEAR(panel->getPositionX(), 0, 0.01f);
    EXPECT_NEAR(panel->getRotation(), 360, 0.01f);
    EXPECT_LT(panel->getScale(), 1.1f);
    runTo(3.08f);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 1.0f);
    EXPECT_EQ(panel->getPosition(), Vec2::ZERO);
}

TEST_F(ChooseModelLayerTest, ShapesBecomeTappableOneByOneAndEarlierTapsAreSwallowed)
{
    for (int i = 0; i < 6; ++i) {
        const float ready = 1.08f + 0.3f * i;
        // A tap just before lands on a shape that is still off: nothing is
        // chosen, and nothing beneath hears it.
        tapItemAt(i, ready - 0.02f);
        EXPECT_FALSE(item(i)->getItemTouchEnable()) << i;
        EXPECT_EQ(countParticles(item(i)), 0) << i;
        EXPECT_FALSE(layer->isChosen()) << i;
        runTo(ready + 0.02f);
        EXPECT_TRUE(item(i)->getItemTouchEnable()) << i;
        EXPECT_EQ(countParticles(item(i)), i % 2) << i;
    }
    EXPECT_EQ(owner->touchesBeneath, 0);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 0);
    runTo(5.0f);
    EXPECT_TRUE(owner->calls.empty());
}

void ChooseModelLayerTest::expectChoice(int index, float t)
{
    tapItemAt(index, t);
    EXPECT_TRUE(layer->isChosen());
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    EXPECT_TRUE(hasTick(item(index)));
    EXPECT_EQ(countParticles(item(index)), index % 2 + 1);
    // Later taps, on the chosen shape or another, change nothing.
    tapItem(index);
    tapItem(index == 0 ? 1 : 0);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);

    runTo(t + 1.06f);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_EQ(layer->getParent(), owner->getUILayer());
    runTo(t + 1.1f);
    EXPECT_EQ(owner->calls, std::vector<int>{index});
    EXPECT_TRUE(owner->presentAtCall);
    EXPECT_EQ(layer->getParent(), nullptr);
    runTo(t + 3.0f);
    EXPECT_EQ(owner->calls.size(), 1u);
    EXPECT_EQ(owner->touchesBeneath, 0);
}

TEST_F(ChooseModelLayerTest, TheLastShapeReportsFiveOnceAndTheLayerGoesRightAfter) { expectChoice(5, 3.5f); }

// The exit then runs together with the rest of the entrance; the report
// still comes 1.08 s after the tap.
TEST_F(ChooseModelLayerTest, AShapeTappedWhileThePanelSwingsInReportsOnTime) { expectChoice(0, 1.3f); }

TEST_F(ChooseModelLayerTest, AnEmptyCallbackOnlyRemovesTheLayer)
{
    layer->modelCallback = nullptr;
    tapItemAt(2, 3.5f);
    runTo(3.5f + 1.1f);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_TRUE(owner->calls.empty());
}

// The bar sits above the chooser in the UI layer: its home button still
// asks whether to go home.
TEST_F(ChooseModelLayerTest, TheBarsButtonsStayUsableAboveIt)
{
    runTo(3.5f);
    Node* home = owner->getUILayoutLayer()->getButton(GameUILayoutLayer::kTagHome);
    ASSERT_NE(home, nullptr);
    tapNode(home);
    EXPECT_NE(openDialog(), nullptr);
    EXPECT_EQ(owner->touchesBeneath, 0);
}

}  // namespace
