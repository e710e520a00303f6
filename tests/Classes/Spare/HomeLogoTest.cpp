// The animated logo: its pieces in drawing order, and its idle loops over
// ten cycles (the tomato's turn adds up, the rest comes back each time).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "Spare/HomeLogo.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Builds one logo on a running scene and checks how it is put together, how it idles and what a
// second start does. SetUp makes the scene before the logo, so the actions that showAnimation
// starts have a running stage to advance them. The tests read the logo's own sprite pointers and
// step frames by hand, which makes each position and angle depend on the count of frames and not
// on real time.
class HomeLogoTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        runScene(scene);
        logo = HomeLogo::create();
        logo->setPosition(320, 600);
        scene->addChild(logo);
    }
    HomeLogo* logo = nullptr;
};

TEST_F(HomeLogoTest, PiecesInDrawingOrder)
{
    struct Piece {
        Sprite* sprite;
        const char* picture;
        Vec2 at;
    };
    const std::vector<Piece> table = {
        {logo->frameSprite, "frame.png", Vec2(0, 40)},   {logo->tomatoSprite, "tomato.png", Vec2(0, 80)},
        {logo->toolSprite, "tool.png", Vec2(-80, 100)},  {logo->leaf3Sprite, "leave3.png", Vec2(-130, 70)},
        {logo->leaf1Sprite, "leave1.png", Vec2(65, 73)}, {logo->leaf2Sprite, "leave2.png", Vec2(110, 70)},
        {logo->textSprite, "text.png", Vec2(0, 0)},      {logo->starSprite, "star.png", Vec2(117, 170)},
    };
    // The child list is compared by index below, so it must first be put into drawing order.
    logo->sortAllChildren();
    // A hard stop here keeps the loop from indexing past the end of a shorter child list.
    ASSERT_EQ(logo->getChildrenCount(), table.size());
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(logo->getChildren()[i], table[i].sprite) << i;
        EXPECT_EQ(table[i].sprite->getDescriptionPicture(), std::string("content/start/logo/") + table[i].picture);
        EXPECT_EQ(table[i].sprite->getPosition(), table[i].at) << table[i].picture;
        EXPECT_FALSE(table[i].sprite->isEmpty()) << table[i].picture;
    }
    // Still until asked.
    runFor(2.0f);
    EXPECT_EQ(logo->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(logo->tomatoSprite->getNumberOfRunningActions(), 0u);
}

TEST_F(HomeLogoTest, TenCyclesTurnTheTomato500DegreesAndBringTheRestBackEachTime)
{
    logo->showAnimation();
    // Each piece's cycle and the part of it in which it rests at its start.
    struct Loop {
        Sprite* sprite;
        float period;
        float moving;
    };
    // The tool moves for 1.2 s of its 5.2 s cycle and then rests for 4 s. The periods differ, so
    // the pieces drift out of step with each other.
    const std::vector<Loop> loops = {{logo->toolSprite, 5.2f, 1.2f},
                                     {logo->leaf3Sprite, 2.2f, 0.4f},
                                     {logo->leaf1Sprite, 2.6f, 0.4f},
                                     {logo->leaf2Sprite, 2.4f, 0.4f}};
    const Vec2 toolStart = logo->toolSprite->getPosition();
    const int frames = framesFor(50.0f);
    int restsChecked = 0;
    for (int frame = 1; frame <= frames; ++frame) {
        stepFrames(1);
        const float t = frame / 60.0f;
        for (const Loop& loop : loops) {
            const float inCycle = std::fmod(t, loop.period);
            // Three frames at 60 a second are left out on both sides of the rest, so rounding in
            // fmod cannot put a moving frame among the resting ones. For leaf3Sprite the checked
            // part runs from 0.45 s to 2.15 s.
            if (inCycle < loop.moving + 0.05f || inCycle > loop.period - 0.05f)
                continue;
            ++restsChecked;
            // The tool is judged by its position and the leaves by their angle.
            if (loop.sprite == logo->toolSprite) {
                ASSERT_NEAR(loop.sprite->getPositionX(), toolStart.x, 1e-3) << t;
                ASSERT_NEAR(loop.sprite->getPositionY(), toolStart.y, 1e-3) << t;
            } else {
                ASSERT_NEAR(loop.sprite->getRotation(), 0, 1e-3) << t;
            }
        }
        // The tomato lands back on its spot after every jump.
        if (std::fmod(t, 5.0f) > 1.05f && std::fmod(t, 5.0f) < 4.95f) {
            ASSERT_NEAR(logo->tomatoSprite->getPositionY(), 80, 1e-3) << t;
        }
    }
    // Shows that the skip above did not swallow the checks: the four loops together must pass 2400
    // resting frames.
    EXPECT_GT(restsChecked, 4 * 60 * 10);
    // Ten cycles of 5 s at -50 degrees each; the turn is not undone between cycles.
    EXPECT_NEAR(logo->tomatoSprite->getRotation(), -500, 1e-2);
    EXPECT_EQ(logo->frameSprite->getPosition(), Vec2(0, 40));
    EXPECT_EQ(logo->textSprite->getRotation(), 0);
}

TEST_F(HomeLogoTest, ASecondShowStacksEveryLoop)
{
    logo->showAnimation();
    logo->showAnimation();
    runFor(5.0f);
    // Two stacked loops each turn -50 degrees in one 5 s cycle, which gives -100.
    EXPECT_NEAR(logo->tomatoSprite->getRotation(), -100, 1e-2);
    EXPECT_EQ(logo->leaf1Sprite->getNumberOfRunningActions(), 2u);
}

}  // namespace
