// The fixture's own helpers, which every later test leans on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CoreTestUtil.h"
#include "EngineTest.h"

using namespace kiln;

// Checks the frame arithmetic, the per-test folder and the clean director state that EngineTest
// provides, partly by running its TearDown and SetUp again inside a test.
class HarnessTest : public EngineTest {};

TEST_F(HarnessTest, FramesAreCountedExactly)
{
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    runFor(1.5f);
    // 1.5 s at 60 frames a second is 90 frames.
    EXPECT_EQ(director()->getTotalFrames(), 90u);
    int checks = 0;
    EXPECT_TRUE(runUntil([&] { return ++checks == 10; }, 1.0f));
    // The condition is tested before each frame: ten checks need only nine frames, 90 + 9 = 99.
    // The failing wait below uses its full 0.5 s, 30 more.
    EXPECT_EQ(director()->getTotalFrames(), 99u);
    EXPECT_FALSE(runUntil([] { return false; }, 0.5f));
    EXPECT_EQ(director()->getTotalFrames(), 129u);
    stepFrame(0.5f);
    EXPECT_FLOAT_EQ(director()->getDeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1 / 60.0f);
}

TEST_F(HarnessTest, EachTestGetsAFreshWritableFolderRemovedAfterIt)
{
    std::string first = writablePath();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(first));
    EXPECT_TRUE(std::filesystem::is_empty(first));
    std::ofstream(first + "leftover.txt") << "x";

    // What happens between two tests.
    TearDown();
    EXPECT_FALSE(std::filesystem::exists(first));
    // Also gives the framework's own TearDown a set-up fixture to take down.
    SetUp();
    EXPECT_NE(writablePath(), first);
    EXPECT_TRUE(std::filesystem::is_empty(writablePath()));
}

TEST_F(HarnessTest, DirectorStartsFreshInEveryTest)
{
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 0u);
    EXPECT_FALSE(director()->isEndRequested());
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(director()->getWinSize(), Size(640, 960));
    // Leaves a running scene, a requested end and stopped animation behind, none of which may
    // reach the next test.
    runScene(Scene::create());
    director()->end();
    director()->stopAnimation();
}
