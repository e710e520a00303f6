/*
 * Plays Animate actions on a one-pixel sprite in a running scene and checks, tick by tick, which
 * picture shows. The fixture cuts four frames out of one 4 x 1 texture: three feed the animation,
 * and the fourth is what the sprite wears beforehand. showing() turns the sprite's state into a
 * number that the tests compare as stepFrames() moves time on.
 */
#include "kiln/sprite/Animate.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

class AnimateTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        const uint8_t rgba[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
        texture = RefPtr<Texture2D>(new Texture2D());
        texture->release();
        texture->initWithData(rgba, 4, 1, false);
        for (int i = 0; i < 3; ++i)
            frames.push_back(SpriteFrame::createWithTexture(texture.get(), Rect(float(i), 0, 1, 1)));
        // Must be a region that none of the three frames uses: showing() tests those first, so a
        // shared region could hide a failed restore.
        original = SpriteFrame::createWithTexture(texture.get(), Rect(3, 0, 1, 1));
        Scene* scene = Scene::create();
        sprite = Sprite::createWithSpriteFrame(original.get());
        scene->addChild(sprite);
        runScene(scene);
    }
    // Which of the three frames shows: 0..2, 3 for the original, -1 otherwise.
    int showing() const
    {
        for (int i = 0; i < 3; ++i)
            if (sprite->isFrameDisplayed(frames[i].get()))
                return i;
        return sprite->isFrameDisplayed(original.get()) ? 3 : -1;
    }
    Animate* animate(unsigned loops, bool restore)
    {
        std::vector<SpriteFrame*> list{frames[0].get(), frames[1].get(), frames[2].get()};
        Animation* animation = Animation::createWithSpriteFrames(list, 0.1f, loops);
        animation->setRestoreOriginalFrame(restore);
        return Animate::create(animation);
    }

    RefPtr<Texture2D> texture;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> original;
    Sprite* sprite = nullptr;
};

// At 60 frames a second a 0.1 s delay is six ticks per picture.
TEST_F(AnimateTest, ShowsFrameIAtTimeIDelayOverEveryLoop)
{
    // One loop is 3 x 6 = 18 ticks, so the picture index is ticks % 18 / 6: tick 17 gives 2, tick
    // 18 wraps to 0 and tick 24 gives 1. atEnd is what stays when the action is over: the last
    // picture, or 3 if the original is put back.
    struct Case {
        unsigned loops;
        bool restore;
        std::vector<std::pair<int, int>> ticksToFrame;  // ticks since run -> frame
        int atEnd;
    } cases[] = {
        {1, false, {{0, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}}, 2},
        {1, true, {{0, 0}, {6, 1}, {12, 2}, {17, 2}}, 3},
        {2, false, {{6, 1}, {17, 2}, {18, 0}, {24, 1}, {30, 2}, {35, 2}}, 2},
    };
    for (const Case& c : cases) {
        // The cases share one sprite, and the first leaves picture 2 on it; the restoring case
        // needs the original in place when its action starts.
        sprite->setSpriteFrame(original.get());
        Animate* action = animate(c.loops, c.restore);
        EXPECT_FLOAT_EQ(action->getDuration(), 0.3f * c.loops);
        sprite->runAction(action);
        int ticks = 0;
        for (const auto& [at, frame] : c.ticksToFrame) {
            // Table entries count from the start of the run, so only the difference is stepped:
            // from 6 to 11 that is 5 ticks.
            stepFrames(at - ticks);
            ticks = at;
            EXPECT_EQ(showing(), frame) << "loops " << c.loops << " tick " << at;
        }
        stepFrames(framesFor(0.3f * c.loops) - ticks);
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(showing(), c.atEnd) << "loops " << c.loops;
        EXPECT_EQ(sprite->getContentSize(), Size(1, 1));
    }
}

TEST_F(AnimateTest, StoppingEarlyRestoresWhenAsked)
{
    Animate* action = animate(1, true);
    sprite->runAction(action);
    stepFrames(7);
    EXPECT_EQ(showing(), 1);
    EXPECT_EQ(action->getCurrentFrameIndex(), 1);
    sprite->stopAllActions();
    EXPECT_EQ(showing(), 3);
}

TEST_F(AnimateTest, EmptyFrameListAndNonSpriteTargetsAreHarmless)
{
    Animate* empty = Animate::create(Animation::create());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getDuration(), 0.0f);
    sprite->runAction(empty);
    stepFrames(2);
    EXPECT_EQ(showing(), 3);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    Node* plain = Node::create();
    director()->getRunningScene()->addChild(plain);
    // A plain node has no picture to change or restore. 20 ticks outlast the 18 of one loop, so
    // the action must have ended by then.
    plain->runAction(animate(1, true));
    stepFrames(20);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

TEST_F(AnimateTest, ReverseAndCloneKeepTheAnimation)
{
    Animate* action = animate(1, false);
    Animate* reversed = action->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_EQ(reversed->getAnimation()->getFrames().front(), frames[2]);
    EXPECT_EQ(action->clone()->getAnimation()->getFrames().size(), 3u);
    sprite->runAction(reversed);
    // No tick has passed yet: running the action is enough to show its first picture. The 18 ticks
    // below play 2, 1, 0 and stay on 0, as nothing is restored.
    EXPECT_EQ(showing(), 2);
    stepFrames(18);
    EXPECT_EQ(showing(), 0);
}

}  // namespace
