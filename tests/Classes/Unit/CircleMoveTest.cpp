// The spiral move: counted steps from +x whatever the start, the radius and
// angle after its updates at 60 and 30 frames a second, copies, the
// unsupported reverse, a move of no time, and stopping.
#include <gtest/gtest.h>

#include <cmath>

#include "../ScreenTest.h"
#include "Unit/CircleMove.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

const Vec2 kCentre(300, 400);

class CircleMoveTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    Node* addNode(const Vec2& position)
    {
        Node* node = Node::create();
        node->setPosition(position);
        layer->addChild(node);
        return node;
    }

    // The point at radius r and `degrees` from +x about the centre.
    static Vec2 at(float r, float degrees)
    {
        const float a = degrees * 3.14159265f / 180.0f;
        return kCentre + Vec2(r * std::cos(a), r * std::sin(a));
    }

    Layer* layer = nullptr;
};

::testing::AssertionResult near(const Vec2& actual, const Vec2& expected)
{
    if (actual.fuzzyEquals(expected, 0.01f))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                         << expected.y << ")";
}

// The first step is measured from +x whatever side the node starts on, so
// the half-way and end points are the same from every start.
TEST_F(CircleMoveTest, SpiralsInFromPlusXOverItsSteps)
{
    for (Vec2 start : {Vec2(100, 0), Vec2(0, 100), Vec2(-100, 0), Vec2(60, -80)}) {
        SCOPED_TRACE(::testing::Message() << "start offset " << start.x << ", " << start.y);
        Node* node = addNode(kCentre + start);
        node->runAction(CircleMove::create(2.0f, kCentre, 40, 360));
        stepFrames(1);
        EXPECT_TRUE(near(node->getPosition(), at(99.5f, 3)));
        stepFrames(59);
        EXPECT_TRUE(near(node->getPosition(), at(70, 180)));
        stepFrames(60);
        EXPECT_TRUE(near(node->getPosition(), at(40, 360)));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        stepFrames(5);
        EXPECT_TRUE(near(node->getPosition(), at(40, 360)));
    }
}

TEST_F(CircleMoveTest, AtThirtyFramesASecondItEndsHalfWay)
{
    Node* node = addNode(kCentre + Vec2(100, 0));
    node->runAction(CircleMove::create(2.0f, kCentre, 40, 360));
    int frames = 0;
    while (node->getNumberOfRunningActions() > 0 && frames < 200) {
        stepFrame(1.0f / 30);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_TRUE(near(node->getPosition(), at(70, 180)));
}

TEST_F(CircleMoveTest, FromTheCentreTheSpiralGrowsOutward)
{
    Node* node = addNode(kCentre);
    node->runAction(CircleMove::create(2.0f, kCentre, 40, 180));
    stepFrames(60);
    EXPECT_TRUE(near(node->getPosition(), at(20, 90)));
    stepFrames(60);
    EXPECT_TRUE(near(node->getPosition(), at(40, 180)));
}

TEST_F(CircleMoveTest, ACopyTurnsTheSameWayAndRunsInASequence)
{
    RefPtr<CircleMove> original(CircleMove::create(2.0f, kCentre, 60, 180));
    CircleMove* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original.get());
    EXPECT_FLOAT_EQ(copy->getAngle(), 180);
    EXPECT_FLOAT_EQ(copy->getAngleStep(), original->getAngleStep());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2.0f);

    Node* node = addNode(kCentre + Vec2(100, 0));
    node->runAction(Sequence::create(copy));
    runFor(2.0f);
    EXPECT_TRUE(near(node->getPosition(), at(60, 180)));
}

// Running the missing reverse is harmless.
TEST_F(CircleMoveTest, ReverseIsNotSupported)
{
    RefPtr<CircleMove> move(CircleMove::create(2.0f, kCentre, 40, 360));
    Node* node = addNode(kCentre + Vec2(100, 0));
    Action* reversed = move->reverse();
    EXPECT_EQ(reversed, nullptr);
    EXPECT_EQ(countLogged("reverse() not supported in CircleMove"), 1);
    node->runAction(reversed);
    node->runAction(Sequence::create(move->reverse(), nullptr));
    stepFrames(5);
    EXPECT_EQ(node->getPosition(), kCentre + Vec2(100, 0));
}

// A move of no time used to divide by zero; its one update is the whole
// spiral.
TEST_F(CircleMoveTest, AMoveOfNoTimeJumpsToItsEnd)
{
    CircleMove* move = CircleMove::create(0.0f, kCentre, 40, 90);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(std::isfinite(move->getAngleStep()));
    Node* node = addNode(kCentre + Vec2(100, 0));
    node->runAction(move);
    stepFrames(1);
    EXPECT_TRUE(near(node->getPosition(), at(40, 90)));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(CircleMoveTest, StoppedItKeepsTheLastPosition)
{
    Node* node = addNode(kCentre + Vec2(100, 0));
    Action* move = node->runAction(CircleMove::create(2.0f, kCentre, 40, 360));
    stepFrames(30);
    const Vec2 reached = node->getPosition();
    EXPECT_TRUE(near(reached, at(85, 90)));
    node->stopAction(move);
    stepFrames(10);
    EXPECT_EQ(node->getPosition(), reached);
}

}  // namespace
