// The steps both lines' making screens share: a bowl's roll-in, the bar
// sliding in and out, an ingredient's fly-in with its origin set at once
// and its touch switched on only when allowed, and the way home.
#include <gtest/gtest.h>

#include "../../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "GameDefine.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

class MakeStepHelpTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }
    DragNode* addIngredient()
    {
        DragNode* node = DragNode::create("content/common/progress/bar_h.png");
        layer->addChild(node);
        return node;
    }

    Layer* layer = nullptr;
};

TEST_F(MakeStepHelpTest, RollInMovesPlainlyAndTurnsElastically)
{
    Node* bowl = Node::create();
    layer->addChild(bowl);
    bowl->setPosition(Vec2(210 - 640, 430));
    MakeStepHelp::rollIn(bowl, 640);
    runFor(0.5f);
    // The move is linear: half way at half time.
    EXPECT_NEAR(bowl->getPositionX(), 210 - 320, 0.5f);
    runFor(0.5f);
    EXPECT_NEAR(bowl->getPositionX(), 210, 0.01f);
    EXPECT_GT(bowl->getRotation(), -3600.0f * 2);
    runFor(0.5f);
    EXPECT_FLOAT_EQ(bowl->getRotation(), -3600.0f);
    EXPECT_EQ(bowl->getPosition(), Vec2(210, 430));
}

TEST_F(MakeStepHelpTest, TheBarSlidesInUnderTheTopAndOutOfSight)
{
    Node* bar = Node::create();
    layer->addChild(bar);
    bar->setVisible(false);
    MakeStepHelp::slideBar(bar, true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->getPosition(), Vec2(visibleSize.width / 2, visibleSize.height - 150 + 500));
    runFor(0.5f);
    EXPECT_NEAR(bar->getPositionX(), visibleSize.width / 2, 0.01f);
    EXPECT_NEAR(bar->getPositionY(), visibleSize.height - 150, 0.01f);

    // Out, even from the middle of its way in: the way in stops.
    MakeStepHelp::slideBar(bar, true);
    runFor(0.2f);
    MakeStepHelp::slideBar(bar, false);
    EXPECT_EQ(bar->getPosition(), Vec2(visibleSize.width / 2, visibleSize.height - 150));
    runFor(0.45f);
    EXPECT_TRUE(bar->isVisible());
    runFor(0.1f);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_NEAR(bar->getPositionY(), visibleSize.height - 150 + 500, 0.01f);

    MakeStepHelp::slideBar(nullptr, true);
}

TEST_F(MakeStepHelpTest, AFlyInSetsTheOriginAtOnceAndTouchOnlyWhenAllowed)
{
    struct Case {
        bool allowed;
        bool touchAfter;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.allowed);
        DragNode* node = addIngredient();
        int landed = 0;
        MakeStepHelp::flyIn(
            node, Vec2(200, 750), 3, 0.5f, 1.5f, [&c] { return c.allowed; }, [&landed] { ++landed; });
        EXPECT_EQ(node->getOrgPosition(), Vec2(200, 750));
        // Touchable in its flight, if the caller leaves it so; off from the
        // landing through the wait.
        runFor(0.5f + 0.6f);
        EXPECT_TRUE(node->getTouchEnabled());
        runFor(0.1f);
        EXPECT_EQ(node->getPosition(), Vec2(200, 750));
        EXPECT_FALSE(node->getTouchEnabled());
        EXPECT_EQ(landed, 0);
        runFor(1.5f);
        EXPECT_EQ(node->getTouchEnabled(), c.touchAfter);
        EXPECT_EQ(landed, 1);
    }
}

// Caught in its flight and dropped beside the bowl, the node goes to its
// place, not to where the flight began.
TEST_F(MakeStepHelpTest, SentHomeFromTheFlightItGoesToItsPlace)
{
    DragNode* node = addIngredient();
    MakeStepHelp::flyIn(node, Vec2(200, 750), 3, 0.0f, 0.0f, nullptr);
    runFor(0.3f);
    bool allowed = false;
    int arrived = 0;
    MakeStepHelp::sendHome(node, 4, [&allowed] { return allowed; }, [&arrived] { ++arrived; });
    EXPECT_FALSE(node->getTouchEnabled());
    runFor(1.05f);
    EXPECT_EQ(node->getPosition(), Vec2(200, 750));
    EXPECT_EQ(node->getLocalZOrder(), 4);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(node->getTouchEnabled());

    allowed = true;
    MakeStepHelp::sendHome(node, 4, [&allowed] { return allowed; });
    runFor(1.05f);
    EXPECT_TRUE(node->getTouchEnabled());
}

// Each call restarts its own shake from the rest point; the other state's
// shake gives way to it.
TEST_F(MakeStepHelpTest, AShakeRestartsFromTheRestPoint)
{
    Node* bowl = Node::create();
    layer->addChild(bowl);
    bowl->setPosition(Vec2(300, 400));
    const Vec2 rest(320, 430);
    MakeStepHelp::restartShake(bowl, 1002, 1001, 11, 0.07f, rest);
    EXPECT_EQ(bowl->getPosition(), rest);
    ASSERT_NE(bowl->getActionByTag(1001), nullptr);
    runFor(0.05f);
    EXPECT_NE(bowl->getPosition(), rest);
    MakeStepHelp::restartShake(bowl, 1002, 1001, 11, 0.07f, rest);
    EXPECT_EQ(bowl->getPosition(), rest);
    EXPECT_EQ(bowl->getNumberOfRunningActions(), 1u);

    runFor(0.05f);
    MakeStepHelp::restartShake(bowl, 1001, 1002, 15, 0.04f, rest);
    EXPECT_EQ(bowl->getPosition(), rest);
    EXPECT_EQ(bowl->getActionByTag(1001), nullptr);
    ASSERT_NE(bowl->getActionByTag(1002), nullptr);
    // Forever: still going after many cycles, and back at rest after each.
    runFor(6 * 0.04f * 10);
    EXPECT_NE(bowl->getActionByTag(1002), nullptr);
    MakeStepHelp::restartShake(nullptr, 1, 2, 1, 1, rest);
}

}  // namespace
