// Start-up and the loading screen, as a player sees them: the orange screen,
// its 53 pictures, its sound, and the one hand-over to the home screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "GameApplication.h"
#include "GameDefine.h"
#include "LoadingScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/app/GLView.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"

using namespace kiln;

namespace {

std::string frameName(int number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d.png", number);
    return name;
}

class LaunchTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        visibleSize = Size();
        _listener = director()->addScreenListener([this](Scene* scene, bool entered) {
            Node* screen = scene->getChildren().empty() ? nullptr : scene->getChildren().front();
            if (entered && dynamic_cast<HomeScene*>(screen))
                homeEntries.push_back(director()->getTotalFrames());
        });
    }
    void TearDown() override
    {
        director()->removeScreenListener(_listener);
        ScreenTest::TearDown();
    }

    // Launches as the desktop program does: the first screen enters at the
    // boundary of frame 0.
    void launchGame()
    {
        ASSERT_TRUE(launch(&app));
        director()->applyPendingSceneChanges();
    }

    Sprite* loadingSprite() const
    {
        LoadingScene* loading = running<LoadingScene>();
        return loading && !loading->getChildren().empty() ? dynamic_cast<Sprite*>(loading->getChildren().front())
                                                          : nullptr;
    }
    // The number of the sheet frame the loading sprite shows, 0 for none.
    int shownFrame() const
    {
        Sprite* sprite = loadingSprite();
        if (!sprite)
            return 0;
        for (int i = 1; i <= 54; ++i) {
            SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(i));
            if (frame && sprite->isFrameDisplayed(frame))
                return i;
        }
        return 0;
    }
    // Steps frames, noting every change of the loading picture.
    void watchFrames(int frames, std::vector<int>& shown)
    {
        for (int i = 0; i < frames; ++i) {
            stepFrames(1);
            int number = shownFrame();
            if (number && (shown.empty() || shown.back() != number))
                shown.push_back(number);
        }
    }

    GameApplication app;
    std::vector<uint64_t> homeEntries;

private:
    int _listener = 0;
};

TEST_F(LaunchTest, LaunchSetsUpTheDesignSpaceAndRunsTheLoadingScreenWithoutTransition)
{
    GLView* existing = director()->getView();
    launchGame();

    EXPECT_EQ(director()->getView(), existing) << "a view that exists stays in use";
    EXPECT_FALSE(director()->isDisplayStats());
    EXPECT_FLOAT_EQ(director()->getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(visibleSize.width, 640);
    EXPECT_FLOAT_EQ(visibleSize.height, 960);
    EXPECT_EQ(director()->getRunningTransition(), nullptr);
    ASSERT_NE(running<LoadingScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);

    LoadingScene* loading = running<LoadingScene>();
    EXPECT_EQ(loading->getColor4B(), Color4B(255, 125, 1, 255));
    Sprite* sprite = loadingSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getPosition(), Vec2(320, 480));
    EXPECT_EQ(shownFrame(), 1);
    EXPECT_EQ(countEffect("sound/loading.mp3"), 1);
}

TEST_F(LaunchTest, WithoutAViewLaunchMakesTheNamedOne)
{
    director()->reset();
    ASSERT_EQ(director()->getView(), nullptr);
    launchGame();
    ASSERT_NE(director()->getView(), nullptr);
    EXPECT_EQ(director()->getView()->getViewName(), "VORIX3164");
}

TEST_F(LaunchTest, FiftyThreePicturesThenTheHomeScreenOnceWhenTheAnimationEnds)
{
    launchGame();
    std::vector<int> shown{shownFrame()};
    // 5.3 s of animation from the first frame; the switch is asked for in
    // the frame the animation ends.
    watchFrames(317, shown);
    EXPECT_TRUE(homeEntries.empty()) << "never before the animation ends";
    EXPECT_NE(running<LoadingScene>(), nullptr);

    stepFrames(1);
    ASSERT_EQ(homeEntries.size(), 1u);
    EXPECT_EQ(homeEntries[0], 318u);
    TransitionScene* fade = director()->getRunningTransition();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getKind(), TransitionScene::Kind::FADE);
    EXPECT_EQ(fade->getFadeColor(), Color3B::WHITE);
    EXPECT_FLOAT_EQ(fade->getDuration(), 1.0f);

    runFor(5.0f);
    EXPECT_EQ(homeEntries.size(), 1u) << "the home screen is entered exactly once";
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);

    ASSERT_EQ(shown.size(), 53u);
    for (int number : shown)
        EXPECT_NE(number, 29);
    EXPECT_EQ(shown.front(), 1);
    EXPECT_EQ(shown.back(), 54);
    for (size_t i = 0; i + 1 < shown.size(); ++i)
        EXPECT_EQ(shown[i + 1], shown[i] == 28 ? 30 : shown[i] + 1);
}

TEST_F(LaunchTest, ResPathIsSearchedOnlyAfterTheFirstFrame)
{
    const std::string res = FileUtils::getInstance()->getAssetRoot() + "res/";
    auto hasRes = [&]() {
        for (const std::string& path : FileUtils::getInstance()->getSearchPaths())
            if (path == res)
                return true;
        return false;
    };
    launchGame();
    EXPECT_FALSE(hasRes());
    EXPECT_EQ(running<LoadingScene>()->getCallbackCount(), 0);
    stepFrames(1);
    EXPECT_TRUE(hasRes());
    EXPECT_EQ(running<LoadingScene>()->getCallbackCount(), 1) << "the preload counts first";
}

TEST_F(LaunchTest, BackgroundDuringTheAnimationPausesItAndTheSwitchStillHappensOnce)
{
    launchGame();
    runFor(2.0f);
    int before = shownFrame();
    clearSounds();
    enterBackground();
    EXPECT_FALSE(director()->isAnimating());
    stepFrames(600);
    // The sounds are left alone: music and effects go on in the background.
    for (AudioCall::Op op : {AudioCall::Op::PauseAllEffects, AudioCall::Op::StopAllEffects,
                             AudioCall::Op::PauseMusic, AudioCall::Op::StopMusic})
        EXPECT_TRUE(audio()->callsOf(op).empty());
    EXPECT_EQ(shownFrame(), before) << "nothing advances in the background";
    EXPECT_TRUE(homeEntries.empty());
    enterForeground();
    EXPECT_TRUE(director()->isAnimating());
    EXPECT_EQ(running<LoadingScene>(), runningScreen()) << "the same screen goes on";

    runFor(10.0f);
    EXPECT_EQ(homeEntries.size(), 1u);
    EXPECT_NE(running<HomeScene>(), nullptr);
}

// A picture missing from the sheet is not shown and is logged once; the one
// before it stays up, so the screen still lasts 5.3 s and the home screen
// comes at the frame it comes with the whole sheet: scripts and players
// timed by the loading screen meet the home screen when they expect it.
struct MissingFrames {
    std::vector<std::string> removed;  // none: every frame
    size_t shown;
};
void PrintTo(const MissingFrames& m, std::ostream* out)
{
    *out << (m.removed.empty() ? std::string("every frame") : ::testing::PrintToString(m.removed)) << " missing";
}

class MissingLoadingFramesTest : public LaunchTest, public ::testing::WithParamInterface<MissingFrames> {};

TEST_P(MissingLoadingFramesTest, AreNotShownAndTheScreenKeepsItsTime)
{
    // A sheet without those frames, found ahead of the real one; its picture
    // is still the real sheet's.
    FileUtils* files = FileUtils::getInstance();
    ValueMap sheet = files->getValueMapFromFile("loading/loading.plist");
    ValueMap frames = sheet["frames"].asValueMap();
    if (GetParam().removed.empty())
        frames.clear();
    for (const std::string& name : GetParam().removed)
        ASSERT_EQ(frames.erase(name), 1u);
    sheet["frames"] = Value(frames);
    ValueMap metadata = sheet["metadata"].asValueMap();
    metadata["textureFileName"] = Value(files->fullPathForFilename("loading/loading.png"));
    sheet["metadata"] = Value(metadata);
    ASSERT_TRUE(files->createDirectory(writablePath() + "loading"));
    ASSERT_TRUE(files->writeValueMapToFile(sheet, writablePath() + "loading/loading.plist"));
    files->setSearchPaths({writablePath(), files->getAssetRoot()});

    launchGame();
    const std::vector<std::string> said = loggedStartingWith("LoadingScene:");
    ASSERT_EQ(said.size(), 1u);
    for (const std::string& name : GetParam().removed)
        EXPECT_NE(said[0].find(name), std::string::npos) << name;
    std::vector<int> shown;
    if (shownFrame())
        shown.push_back(shownFrame());
    watchFrames(317, shown);
    EXPECT_EQ(shown.size(), GetParam().shown);
    for (const std::string& name : GetParam().removed)
        EXPECT_EQ(std::count(shown.begin(), shown.end(), std::stoi(name)), 0) << name;
    EXPECT_TRUE(homeEntries.empty()) << "never before the 5.3 s are over";
    stepFrames(1);
    ASSERT_EQ(homeEntries.size(), 1u);
    EXPECT_EQ(homeEntries[0], 318u);
}

INSTANTIATE_TEST_SUITE_P(LaunchTest, MissingLoadingFramesTest,
                         ::testing::Values(MissingFrames{{"017.png"}, 52u}, MissingFrames{{"001.png", "002.png"}, 51u},
                                           MissingFrames{{}, 0u}));

}  // namespace
