#include "GuideLayer.h"

#include <string>

#include "EngineTest.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using kiln::Sprite;
using kiln::Vec2;

namespace {

bool shows(const Sprite* sprite, const std::string& tipPicture)
{
    return sprite && sprite->getTexture() &&
           sprite->getTexture() == kiln::TextureCache::getInstance()->addImage("content/common/tip/" + tipPicture);
}

}  // namespace

// A running scene holding one hint layer; the clock starts when a hint is
// shown (times are checked mid-step, away from the edges of each step).
class GuideLayerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        kiln::Scene* scene = kiln::Scene::create();
        guide = GuideLayer::create();
        scene->addChild(guide, 20);
        runScene(scene);
    }

    // Runs until `t` seconds after the hint was shown.
    void runTo(float t)
    {
        runFor(t - _now);
        _now = t;
    }
    // The next hint's clock starts now.
    void restartClock() { _now = 0; }

    GuideLayer* guide = nullptr;

private:
    float _now = 0;
};

// The finger's move lasts 0.5 s plus 1 ms a point along the longer axis;
// it rests 0.5 s at the end, then hides.
TEST_F(GuideLayerTest, MoveLastsByTheLongerAxis)
{
    struct Case {
        const char* what;
        Vec2 from, to;
        float move;
    };
    const Case cases[] = {
        {"wider than high", Vec2(100, 100), Vec2(400, 200), 0.8f},
        {"higher than wide", Vec2(100, 100), Vec2(150, 400), 0.8f},
        {"no distance", Vec2(50, 50), Vec2(50, 50), 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        guide->removeGuide();
        restartClock();
        guide->showGuideMove(c.from, c.to, 0);
        Sprite* finger = guide->fingerSprite;
        runTo(c.move - 0.05f);
        if (c.from != c.to) {
            EXPECT_NE(finger->getPosition(), c.to) << "still on its way";
        }
        runTo(c.move + 0.05f);
        EXPECT_EQ(finger->getPosition(), c.to);
        runTo(c.move + 0.45f);
        EXPECT_TRUE(finger->isVisible());
        runTo(c.move + 0.55f);
        EXPECT_FALSE(finger->isVisible());
    }
}

TEST_F(GuideLayerTest, MoveCycleIsDelayMovePauseAndThreeHiddenSeconds)
{
    const Vec2 from(100, 100), to(400, 200);
    guide->showGuideMove(from, to, 2.0f);
    Sprite* finger = guide->fingerSprite;
    ASSERT_TRUE(shows(finger, "finger.png"));
    EXPECT_EQ(finger->getAnchorPoint(), Vec2(0.1f, 0.96f));

    // Cycle: 2 s delay, 0.8 s move, 0.5 s rest at the end, 3 s hidden at the start.
    runTo(1.9f);
    EXPECT_EQ(finger->getPosition(), from);
    runTo(2.4f);
    EXPECT_GT(finger->getPositionX(), from.x);
    EXPECT_LT(finger->getPositionX(), to.x);
    runTo(3.1f);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), to);
    for (float t : {3.4f, 4.5f, 6.2f}) {
        runTo(t);
        EXPECT_FALSE(finger->isVisible()) << t;
        EXPECT_EQ(finger->getPosition(), from) << t;
    }
    // The second cycle opens with the delay, shown at the start.
    runTo(6.4f);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), from);
    runTo(6.3f + 2.4f);
    EXPECT_GT(finger->getPositionX(), from.x);
}

TEST_F(GuideLayerTest, TapPauseHidesTheWholeLayerUntilRemoveGuide)
{
    guide->showGuideTap(Vec2(300, 300), 0);
    guide->showGuideMove(Vec2(100, 100), Vec2(200, 100), 0);
    ASSERT_TRUE(shows(guide->ringSprite, "click.png"));
    EXPECT_EQ(guide->ringSprite->getLocalZOrder(), -1);
    EXPECT_EQ(guide->ringSprite->getPosition(), Vec2(300, 300));

    // Four pulses of 1 s, then the layer rests hidden for 3 s.
    runTo(1.5f);
    EXPECT_GT(guide->ringSprite->getScale(), 1.0f);
    EXPECT_TRUE(guide->isVisible());
    runTo(4.2f);
    EXPECT_FALSE(guide->isVisible());
    runTo(6.9f);
    EXPECT_FALSE(guide->isVisible());
    runTo(7.1f);
    EXPECT_TRUE(guide->isVisible());

    // In the next pause, removeGuide shows the layer again for the next hint.
    runTo(11.5f);
    ASSERT_FALSE(guide->isVisible());
    guide->removeGuide();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    EXPECT_EQ(guide->fingerSprite, nullptr);
    EXPECT_EQ(guide->ringSprite, nullptr);
    guide->showGuideMove(Vec2(100, 100), Vec2(400, 100), 0);
    runTo(11.8f);
    EXPECT_TRUE(guide->isVisible());
    EXPECT_TRUE(guide->fingerSprite->isVisible());
    EXPECT_GT(guide->fingerSprite->getPositionX(), 100);
}

TEST_F(GuideLayerTest, HintsAccumulateUntilOneRemoveGuide)
{
    guide->showGuideMove(Vec2(100, 100), Vec2(400, 100), 0);
    Sprite* first = guide->fingerSprite;
    guide->showGuideMove(Vec2(100, 500), Vec2(400, 500), 0);
    Sprite* second = guide->fingerSprite;
    EXPECT_NE(first, second);
    runTo(0.4f);
    EXPECT_GT(first->getPositionX(), 100);
    EXPECT_GT(second->getPositionX(), 100);

    guide->removeGuide();
    EXPECT_EQ(guide->getChildrenCount(), 0u);
    EXPECT_EQ(guide->fingerSprite, nullptr);
}

TEST_F(GuideLayerTest, ShakeReplacesTheFinger)
{
    guide->showGuideMove(Vec2(100, 100), Vec2(400, 100), 0);
    guide->showGuideShake(Vec2(300, 300), 0);
    EXPECT_EQ(guide->getChildrenCount(), 1u);
    ASSERT_TRUE(shows(guide->fingerSprite, "shake.png"));
    EXPECT_EQ(guide->fingerSprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    runTo(1.0f);
    EXPECT_NEAR(guide->fingerSprite->getPositionX(), 350, 1);
    EXPECT_NEAR(guide->fingerSprite->getRotation(), 10, 0.5);
}

TEST_F(GuideLayerTest, ArrowPictureAndTurnFollowTheDirection)
{
    struct Case {
        int direction;
        const char* picture;
        Vec2 anchor;
        float rotation;
    };
    const Case cases[] = {
        {-1, "down.png", Vec2(0.5f, 1.0f), 90},  {1, "down.png", Vec2(0.5f, 1.0f), -90},
        {-2, "down.png", Vec2(0.5f, 1.0f), 0},   {2, "down.png", Vec2(0.5f, 1.0f), 180},
        {-3, "arrows.png", Vec2(0.5f, 0.5f), 0}, {0, "arrows.png", Vec2(0.5f, 0.5f), -90},
        {3, "arrows.png", Vec2(0.5f, 0.5f), -90},
    };
    for (const Case& c : cases) {
        guide->showGuideArrow(Vec2(320, 480), c.direction, 0);
        EXPECT_TRUE(shows(guide->arrowSprite, c.picture)) << c.direction;
        EXPECT_EQ(guide->arrowSprite->getAnchorPoint(), c.anchor) << c.direction;
        EXPECT_FLOAT_EQ(guide->arrowSprite->getRotation(), c.rotation) << c.direction;
        EXPECT_FLOAT_EQ(guide->arrowSprite->getScale(), 0) << c.direction;
        guide->removeGuide();
    }
}

TEST_F(GuideLayerTest, ArrowGrowsStaysAndVanishesEachCycle)
{
    guide->showGuideArrow(Vec2(320, 480), 3, 1.0f);
    Sprite* arrow = guide->arrowSprite;
    runTo(0.9f);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0);
    runTo(1.25f);
    EXPECT_GT(arrow->getScale(), 0.1f);
    EXPECT_LT(arrow->getScale(), 0.9f);
    runTo(1.6f);
    EXPECT_FLOAT_EQ(arrow->getScale(), 1);
    runTo(4.9f);
    EXPECT_FLOAT_EQ(arrow->getScale(), 1);
    runTo(5.1f);
    EXPECT_FLOAT_EQ(arrow->getScale(), 0);
    // 1 + 0.5 + 3.5 + 3 s: the next cycle grows again after its delay.
    runTo(8.0f + 1.25f);
    EXPECT_GT(arrow->getScale(), 0.1f);
}

TEST_F(GuideLayerTest, RotateLeftTurnsOnceAndRests)
{
    guide->showGuideRotateLeft(Vec2(320, 480), 0.5f);
    Sprite* arrow = guide->arrowSprite;
    ASSERT_TRUE(shows(arrow, "jiantou.png"));
    EXPECT_FLOAT_EQ(arrow->getRotation(), 30);
    runTo(0.4f);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 30);
    runTo(1.6f);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -30);
    runTo(10.0f);
    EXPECT_FLOAT_EQ(arrow->getRotation(), -30);
    EXPECT_TRUE(arrow->isVisible());
    EXPECT_EQ(arrow->getNumberOfRunningActions(), 0u);
}

TEST_F(GuideLayerTest, RemoveGuideWithoutHintsKeepsTheLayerShown)
{
    guide->removeGuide();
    EXPECT_TRUE(guide->isVisible());
    EXPECT_EQ(guide->getChildrenCount(), 0u);
}
