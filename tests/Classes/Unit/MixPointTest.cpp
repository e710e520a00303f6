// The mixing point: centred anchor, stop and the count timer, and the
// sparkle ring that no screen starts.
#include <gtest/gtest.h>

#include <string>

#include "../ScreenTest.h"
#include "Unit/MixPoint.h"
#include "kiln/action/RotateBy.h"
#include "kiln/base/Random.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// 24 x 24.
const char* kSparkle = "particle/sparkle.png";

class MixPointTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
        point = MixPoint::create();
        point->countCallback = [this]() { ++ticks; };
        layer->addChild(point);
    }

    MixPoint* point = nullptr;
    int ticks = 0;
};

TEST_F(MixPointTest, IsAnEmptyNodeAnchoredAtItsCentre)
{
    EXPECT_EQ(point->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(point->getChildrenCount(), 0u);
}

TEST_F(MixPointTest, CountsEveryIntervalOnceHoweverOftenStarted)
{
    point->countMove(0.5f);
    point->countMove(0.1f);
    runFor(1.05f);
    EXPECT_EQ(ticks, 2);
    point->stopCountMove();
    EXPECT_FALSE(point->isCounting());
    runFor(1.0f);
    EXPECT_EQ(ticks, 2);
}

// A turn a scene runs stops with it, and the ring timer; the count timer and
// the turn reached stay.
TEST_F(MixPointTest, StopEndsEveryActionAndTheRingButNotTheCount)
{
    point->runAction(RotateBy::create(10.0f, 600));
    point->countMove(0.5f);
    point->run(0.5f);
    point->run(0.3f);
    EXPECT_FLOAT_EQ(point->getInterval(), 0.3f);
    runFor(0.5f);
    point->stop();
    const float turned = point->getRotation();
    EXPECT_GT(turned, 0);
    EXPECT_EQ(point->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(point->isSparkling());
    EXPECT_TRUE(point->isCounting());
    runFor(1.05f);
    EXPECT_FLOAT_EQ(point->getRotation(), turned);
    EXPECT_EQ(ticks, 3);
}

// Drawn from the lrand48 stream: rotation % 360, scale 0.5 + 0.1 * (% 5),
// distance radius - 10 + (% 20); the running angle 36, 72, ... turns the
// points as radians, as the ring always did.
TEST_F(MixPointTest, ARingOfTenSparklesTurnsThePointAndFades)
{
    point->setContentSize(Size(40, 20));
    point->setPointPath(kSparkle);
    random::seedLrand48(7);
    point->run(0.505f);
    runFor(0.45f);
    EXPECT_EQ(point->getChildrenCount(), 0u);
    ASSERT_TRUE(runUntil([this]() { return point->getChildrenCount() > 0; }, 0.1f));
    ASSERT_EQ(point->getChildrenCount(), 10u);
    EXPECT_FLOAT_EQ(point->getRotation(), 10);

    random::seedLrand48(7);
    const Vec2 centre(20, 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        auto* dot = dynamic_cast<Sprite*>(point->getChildren()[i]);
        ASSERT_NE(dot, nullptr);
        EXPECT_NE(dot->getDescriptionPicture().find(kSparkle), std::string::npos);
        EXPECT_FLOAT_EQ(dot->getRotation(), static_cast<float>(random::lrand48() % 360));
        EXPECT_FLOAT_EQ(dot->getScale(), 0.5f + 0.1f * static_cast<float>(random::lrand48() % 5));
        const float d = 150 - 10 + static_cast<float>(random::lrand48() % 20) + 10;
        const float k = 36.0f * static_cast<float>(i + 1);
        // Its move by (0, 25) turned by k starts with the next frame.
        const Vec2 expected = Vec2(0, d).rotateByAngle(centre, k);
        EXPECT_TRUE(dot->getPosition().fuzzyEquals(expected, 0.01f))
            << dot->getPosition().x << ", " << dot->getPosition().y;
    }

    // Each lives max(0.2, min(0.5, interval / 2)), about 0.25 s.
    runFor(0.2f);
    EXPECT_EQ(point->getChildrenCount(), 10u);
    EXPECT_LT(point->getChildren()[0]->getOpacity(), 255);
    runFor(0.07f);
    EXPECT_EQ(point->getChildrenCount(), 0u);
}

TEST_F(MixPointTest, ARingWithoutAPictureAddsNothing)
{
    point->run(0.1f);
    runFor(0.5f);
    EXPECT_EQ(point->getChildrenCount(), 0u);
    EXPECT_GT(point->getRotation(), 0);
}

}  // namespace
