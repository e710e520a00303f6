#include <gtest/gtest.h>

#include "ActionHelper.h"
#include "HostTest.h"
#include "kiln/action/Action.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Node.h"
#include "kiln/node/Scene.h"

using kiln::Node;
using kiln::Vec2;

namespace {

class ActionHelperTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        kiln::Scene* scene = kiln::Scene::create();
        runScene(scene);
        node = Node::create();
        node->setContentSize(kiln::Size(100, 50));
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        scene->addChild(node);
    }
    Node* node = nullptr;
};

TEST_F(ActionHelperTest, JellyGoesThroughSixScalesInOrder)
{
    kiln::RefPtr<kiln::ActionInterval> jelly(ActionHelper::getJellyAction());
    EXPECT_NEAR(jelly->getDuration(), 0.58f, 1e-5f);
    jelly->startWithTarget(node);
    struct Step {
        float dt, sx, sy;
    } steps[] = {{0.13f, 1.0f, 0.9f},  {0.11f, 0.92f, 1.0f}, {0.10f, 1.0f, 0.96f},
                 {0.09f, 0.98f, 1.0f}, {0.08f, 1.0f, 0.99f}, {0.07f, 0.99f, 1.0f}};
    for (const Step& s : steps) {
        jelly->step(s.dt);
        EXPECT_NEAR(node->getScaleX(), s.sx, 1e-4f);
        EXPECT_NEAR(node->getScaleY(), s.sy, 1e-4f);
    }
    EXPECT_TRUE(jelly->isDone());

    // On the stage: from a small start it ends at 0.99 x 1.0.
    node->setScale(0.2f);
    node->runAction(ActionHelper::getJellyAction());
    runFor(0.6f);
    EXPECT_FLOAT_EQ(node->getScaleX(), 0.99f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 1.0f);
}

TEST_F(ActionHelperTest, RollJellyRepeatsItsThreeScales)
{
    kiln::RefPtr<kiln::ActionInterval> roll(ActionHelper::createRollJelly());
    roll->startWithTarget(node);
    const float expected[][2] = {{1.08f, 0.9f}, {0.9f, 1.08f}, {1.0f, 1.0f}};
    for (int lap = 0; lap < 2; ++lap) {
        for (const auto& e : expected) {
            roll->step(0.2f);
            EXPECT_NEAR(node->getScaleX(), e[0], 1e-4f);
            EXPECT_NEAR(node->getScaleY(), e[1], 1e-4f);
        }
    }
    EXPECT_FALSE(roll->isDone());
}

TEST_F(ActionHelperTest, ShakeSwingsBothWaysAndNetsZero)
{
    node->setPosition(200, 300);
    const float d = 11, t = 0.07f;
    kiln::RefPtr<kiln::ActionInterval> shake(ActionHelper::createShakeAction(d, t));
    EXPECT_NEAR(shake->getDuration(), 6 * t, 1e-5f);
    shake->startWithTarget(node);
    const float ends[][2] = {{t, -d}, {2 * t, d}, {2 * t, -d}, {t, 0}};
    for (const auto& e : ends) {
        shake->step(e[0]);
        EXPECT_NEAR(node->getPositionX(), 200 + e[1], 1e-3f);
        EXPECT_NEAR(node->getPositionY(), 300 + e[1], 1e-3f);
    }
    EXPECT_TRUE(shake->isDone());
}

TEST_F(ActionHelperTest, BezierStartsOffScreenAndCurvesThroughItsControlPoint)
{
    node->setScale(2.0f);  // bounding box 200 x 100
    kiln::Size vis = director()->getVisibleSize();
    EXPECT_EQ(ActionHelper::getBezierStart(node, 2), Vec2(-200, -100));
    EXPECT_EQ(ActionHelper::getBezierStart(node, 3), Vec2(vis.width + 200, -100));
    EXPECT_EQ(ActionHelper::getBezierStart(node, 1), Vec2(vis.width + 200, -100));

    int called = 0;
    const Vec2 target(320, 500);
    ActionHelper::showBezier(node, target, 2, 0.5f, [&] { ++called; }, 0.6f);
    EXPECT_EQ(node->getPosition(), Vec2(-200, -100));  // at once

    // Waits out the delay, then half-way: B(1/2) = (P0 + P3) / 8 + 3/4 C with
    // C = (mid x, target y + 80) as both control points.
    stepFrames(framesFor(0.5f));
    EXPECT_EQ(node->getPosition(), Vec2(-200, -100));
    stepFrames(framesFor(0.3f));
    Vec2 start(-200, -100);
    Vec2 control((start.x + target.x) / 2, target.y + 80);
    Vec2 half = (start + target) * 0.125f + control * 0.75f;
    EXPECT_NEAR(node->getPositionX(), half.x, 1e-2f);
    EXPECT_NEAR(node->getPositionY(), half.y, 1e-2f);
    EXPECT_EQ(called, 0);

    stepFrames(framesFor(0.3f));
    EXPECT_NEAR(node->getPositionX(), target.x, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), target.y, 1e-3f);
    EXPECT_EQ(called, 1);
    stepFrames(5);
    EXPECT_EQ(called, 1);

    // No callback is fine too.
    ActionHelper::showBezier(node, target, 3, 0, nullptr, 0.65f);
    runFor(0.7f);
    EXPECT_NEAR(node->getPositionX(), target.x, 1e-3f);
}

}  // namespace
