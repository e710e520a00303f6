// Stirring the classic batter: the tools, the speed rule, the bar and the
// batter pictures, the two ways to finish, the warning, the spoiled batch.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "ClassicMixTest.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/ProgressBar.h"
#include "DeviceInfo.h"
#include "GameDefine.h"
#include "InertiaComponent.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "Scenes/Classic/ClassicRollBallScene.h"
#include "Scenes/Classic/ClassicRollScene.h"
#include "Scenes/Start/HomeScene.h"
#include "Unit/MixPoint.h"
#include "kiln/audio/AudioCall.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/classic/make1/";
const std::string kBatterFolders[] = {"vanilla", "chocolate", "mint", "strawberry", "chocolate_chips"};

double step(float v, double f) { return static_cast<double>(v) * f * 0.6666 * 2 / 30; }

class ClassicMixStirTest : public ClassicMixTest {
protected:
    void TearDown() override
    {
        DeviceInfo::reset();
        ClassicMixTest::TearDown();
    }
    // A fresh screen of `kind` with every ingredient poured; the tools are
    // on their way.
    void startStirring(int kind)
    {
        director()->reset();
        clearSounds();
        startScreen(kind);
        addAllIngredients();
        toolsCalled = now();
    }
    DragNode* tool() const { return screen->getCurrentTool(); }
    Node* bowl() const { return screen->getBowl(); }
    int bowlShake() const
    {
        if (bowl()->getActionByTag(ClassicMixScene::kPerfectShakeTag))
            return ClassicMixScene::kPerfectShakeTag;
        if (bowl()->getActionByTag(ClassicMixScene::kFastShakeTag))
            return ClassicMixScene::kFastShakeTag;
        return 0;
    }
    bool armed(const char* timer) const { return screen->isScheduled(timer); }
    // Into the fast state: a sample that arms it, then its 0.6 s.
    void makeFast()
    {
        report(8.51f);
        runFor(0.62f);
        ASSERT_TRUE(screen->isFast());
    }
    // Grabs the picked tool and moves it in one step by `by`, then lifts
    // it unless told to hold on.
    void grabAndMove(const Vec2& by, bool lift)
    {
        const Vec2 at = worldOf(tool());
        touchDown(2, at.x, at.y);
        stepFrames(1);
        touchMove(2, at.x + by.x, at.y + by.y);
        stepFrames(1);
        if (lift) {
            touchUp(2, at.x + by.x, at.y + by.y);
            stepFrames(1);
        }
    }
    // Reports `speed` until the mix finishes; the count of samples sent.
    int reportUntilFinished(float speed, int most)
    {
        for (int n = 1; n <= most; ++n) {
            report(speed);
            if (screen->isMixFinished())
                return n;
        }
        return -1;
    }
    bool loopPlaying(const std::string& file) const
    {
        for (unsigned id : audio()->playingEffects())
            for (const AudioCall& call : audio()->callsOf(AudioCall::Op::PlayEffect))
                if (call.id == id && call.loop && call.file == file)
                    return true;
        return false;
    }

    float toolsCalled = 0;
};

// Both tools fly in; a pick takes the tool to the middle of the grown bowl,
// sends the other away for good and slides the bar in.
TEST_F(ClassicMixStirTest, ToolsFlyInAndAPickTakesTheToolIntoTheBowl)
{
    struct Case {
        bool electric;
        Vec2 travelTo;
        float turn;
        std::string inBowl;
        Vec2 actionPoint;
        Rect limit;
    };
    const Case cases[] = {
        {false, Vec2(320, 430), -90, kFolder + "spoon1.png", Vec2(51, 54), Rect(245, 445, 240, 375)},
        {true, Vec2(370, 580), -30, "content/make/common/agitator1.png", Vec2(91, 56), Rect(230, 490, 270, 375)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.electric ? "mixer" : "spoon");
        startStirring(c.electric ? 4 : 0);
        EXPECT_EQ(countEffect("sound/present_in.mp3"), 1);
        EXPECT_EQ(countEffect("sound/vo_mix_ingredients.mp3"), 1);
        DragNode* spoon = screen->getSpoon();
        DragNode* mixer = screen->getElectricTool();
        ASSERT_NE(spoon, nullptr);
        ASSERT_NE(mixer, nullptr);
        EXPECT_EQ(spoon->getName(), "tool_normal");
        EXPECT_EQ(mixer->getName(), "tool_electric");
        EXPECT_EQ(spoon->userState, 0);
        EXPECT_EQ(mixer->userState, 0);

        runTo(toolsCalled + 1.1f);
        EXPECT_FALSE(mixer->getTouchEnabled());
        runTo(toolsCalled + 1.2f);
        EXPECT_TRUE(mixer->getTouchEnabled());
        EXPECT_EQ(mixer->getPosition(), Vec2(430, 780));
        EXPECT_EQ(particlesOf(mixer).size(), 1u) << "a sparkle after landing";
        EXPECT_FALSE(spoon->getTouchEnabled());
        runTo(toolsCalled + 1.7f);
        EXPECT_TRUE(spoon->getTouchEnabled());
        EXPECT_EQ(spoon->getPosition(), Vec2(530, 480));

        DragNode* picked = c.electric ? mixer : spoon;
        DragNode* other = c.electric ? spoon : mixer;
        const float otherX = other->getPositionX();
        const Vec2 at = worldOf(picked);
        touchDown(1, at.x, at.y);
        stepFrames(1);
        EXPECT_EQ(picked->userState, 1);
        EXPECT_EQ(tool(), picked);
        EXPECT_FALSE(picked->getTouchEnabled());
        EXPECT_FALSE(other->getTouchEnabled());
        EXPECT_EQ(picked->getActionPoint(), c.actionPoint);
        ProgressBar* bar = screen->getProgressBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getStage1Percent(), 33);
        EXPECT_EQ(bar->getStage2Percent(), 67);
        touchUp(1, at.x, at.y);
        runFor(0.5f);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_NEAR(bar->getPositionY(), visibleSize.height - 150, 0.01f);
        EXPECT_NE(picked->getRotation(), 0) << "turning on the way";
        runFor(0.35f);
        EXPECT_EQ(bowl()->getPosition(), Vec2(320, 430));
        EXPECT_FLOAT_EQ(bowl()->getScale(), 1.5f);
        runFor(0.2f);
        EXPECT_EQ(picked->getPosition(), c.travelTo);
        EXPECT_FLOAT_EQ(picked->getRotation(), 0);
        EXPECT_TRUE(shows(picked->getDragSprite(), c.inBowl));
        const Rect limit = picked->getLimitRect();
        EXPECT_NEAR(limit.origin.x, c.limit.origin.x, 1e-3f);
        EXPECT_NEAR(limit.origin.y, c.limit.origin.y, 1e-3f);
        EXPECT_EQ(limit.size, c.limit.size);
        EXPECT_TRUE(picked->getTouchEnabled());
        EXPECT_EQ(picked->getChildByName("stick") != nullptr, c.electric);
        if (c.electric) {
            EXPECT_EQ(picked->getChildByName("stick")->getLocalZOrder(), -1);
        }
        EXPECT_FLOAT_EQ(other->getPositionX(), otherX + visibleSize.width);
        EXPECT_FALSE(other->getTouchEnabled());
        // The picked tool's point rests inside the stirring area.
        EXPECT_TRUE(bowl()->getBoundingBox().containsPoint(picked->getWorldSpaceActionPoint()));
    }
}

// The speed rule on the reported speed, one sample after another.
TEST_F(ClassicMixStirTest, TheSpeedRuleAsATable)
{
    startStirring(0);
    pickMixer();
    struct Row {
        float wait;   // before the sample
        float speed;  // < 0: no sample, only the wait
        int shake;
        bool fast;
        bool fastArmed;
        bool badArmed;
        int warnings;
    };
    const Row rows[] = {
        {0, 8.0f, 0, false, false, false, 0},        // exactly 8 is slow
        {0, 8.01f, 1001, false, false, false, 0},    // perfect
        {0, 8.5f, 1001, false, false, false, 0},     // exactly 8.5 arms nothing
        {0, 8.51f, 1001, false, true, false, 0},     // arms the fast state
        {0.62f, -1, 1001, true, false, false, 0},    // 0.6 s later: fast
        {0, 8.2f, 1002, true, false, false, 1},      // fast: the warning, the hard shake
        {0, 8.5f, 1002, true, false, false, 1},
        {0, 13.5f, 1002, true, false, true, 1},      // arms the bad mix
        {0, 8.0f, 1002, false, false, false, 1},     // slow disarms all; the shake goes on
        {0, 8.51f, 1001, false, true, false, 1},
        {0, 8.0f, 1001, false, false, false, 1},     // and disarms the fast state too
    };
    float percent = screen->getMixPercent();
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " speed " << row.speed);
        if (row.wait > 0)
            runFor(row.wait);
        if (row.speed >= 0) {
            report(row.speed);
            percent = static_cast<float>(percent + step(std::fmin(row.speed, 13.0f), 0.4));
            EXPECT_EQ(screen->getMixPercent(), percent);
            EXPECT_TRUE(screen->isPerfect());
            // A perfect or fast sample restarts its shake from the rest point.
            if (row.speed > 8) {
                EXPECT_EQ(bowl()->getPosition(), Vec2(320, 430));
            }
        }
        EXPECT_EQ(bowlShake(), row.shake);
        EXPECT_EQ(screen->isFast(), row.fast);
        EXPECT_EQ(armed("caculateFastShake"), row.fastArmed);
        EXPECT_EQ(armed("caculateShakeBad"), row.badArmed);
        EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), row.warnings);
    }
}

// A lift keeps the fast state but disarms the bad mix; leaving the bowl
// only stops the sound and the shake, so an armed bad mix still comes.
TEST_F(ClassicMixStirTest, AFastStirrerStaysFastAcrossALiftAndSpoilsAfterLeavingTheBowl)
{
    startStirring(2);
    pickMixer();
    makeFast();
    report(13.5f);
    ASSERT_TRUE(armed("caculateShakeBad"));
    // Straight up and out of the bowl, then lifted.
    grabAndMove(Vec2(0, 400), true);
    EXPECT_TRUE(screen->isFast());
    EXPECT_FALSE(armed("caculateShakeBad"));
    EXPECT_EQ(bowlShake(), 0);
    runFor(1.0f);
    EXPECT_EQ(countEffect("sound/splash.mp3"), 0);

    report(8.2f);
    EXPECT_EQ(bowlShake(), 1002) << "fast at once";
    report(13.5f);
    grabAndMove(Vec2(0, 400), false);
    EXPECT_EQ(bowlShake(), 0) << "out of the bowl the shake stops";
    EXPECT_TRUE(armed("caculateShakeBad"));
    runFor(0.6f);
    EXPECT_FALSE(tool()->getTouchEnabled()) << "spoiled";
    runFor(0.5f);
    EXPECT_GE(countEffect("sound/splash.mp3"), 1);
    touchUp(2, 0, 0);
    stepFrames(1);
}

// A move inside the bowl plays the tool's loop and hands the component
// |offset| / 80 x d / 6, d the diagonal held to 5 .. 7.9; a move outside
// stops the loop.
TEST_F(ClassicMixStirTest, StirringMovesFeedTheComponentScaledByTheDiagonal)
{
    struct Case {
        float diagonal;
        float speed;  // of 6-point moves, one a frame
    };
    for (const Case& c : {Case{6.0f, 4.5f}, Case{10.0f, 4.5f * 7.9f / 6}, Case{3.0f, 4.5f * 5 / 6}}) {
        SCOPED_TRACE(c.diagonal);
        startStirring(1);
        pickMixer();
        DeviceInfo::setDiagonal(c.diagonal);
        clearSounds();
        const Vec2 at = worldOf(tool());
        touchDown(1, at.x, at.y);
        stepFrames(1);
        for (int i = 1; i <= 20; ++i) {
            touchMove(1, at.x + ((i % 2) ? 6.0f : 0.0f), at.y);
            stepFrames(1);
        }
        EXPECT_NEAR(screen->getInertia()->getSpeed(), c.speed, 1e-3f);
        EXPECT_TRUE(loopPlaying("sound/stir_machine1.mp3"));
        EXPECT_EQ(screen->getMixTicks(), 20);
        touchMove(1, at.x, at.y + 400);
        stepFrames(1);
        EXPECT_FALSE(loopPlaying("sound/stir_machine1.mp3"));
        EXPECT_EQ(screen->getMixTicks(), 20) << "no sample outside";
        touchUp(1, at.x, at.y + 400);
        stepFrames(1);
        EXPECT_TRUE(screen->getInertia()->isCoasting()) << "a lift lets the batter coast";
    }
}

// The percent of each sample, and the batter pictures every 150 ticks, in
// the flavour's folder, replacing what the bowl showed.
TEST_F(ClassicMixStirTest, SamplesFillTheBarAndChangeTheBatterEvery150Ticks)
{
    for (int kind = 0; kind < 5; ++kind) {
        SCOPED_TRACE(kind);
        startStirring(kind);
        pickSpoon();
        double percent = 0;
        const int last = kind == 4 ? 905 : 150;
        for (int n = 1; n <= last; ++n) {
            report(6.0f);
            percent = static_cast<float>(percent + step(6.0f, 0.3));
            if (n % 150 != 0)
                continue;
            const std::vector<Node*>& shown = screen->getBatterNode()->getChildren();
            ASSERT_EQ(shown.size(), 1u) << n;
            EXPECT_TRUE(shows(shown.front(), kFolder + kBatterFolders[kind] + "/" + std::to_string(n / 150) + ".png"))
                << n;
        }
        EXPECT_EQ(screen->getMixPercent(), static_cast<float>(percent));
        EXPECT_NEAR(screen->getProgressBar()->getMarkerSprite()->getPositionX() + 150,
                    300 * screen->getMixPercent() / 100 + 1, 1e-3f)
            << "placed by the percent, then one step";
        if (kind == 4) {
            EXPECT_EQ(screen->getMixTicks(), 901) << "the ticks stop";
            EXPECT_EQ(screen->getFinishCount(), 1) << "the sixth picture counts";
            EXPECT_FALSE(screen->isMixFinished());
        }
    }
}

// At a steady 7.5 the mixer's bar reports its end on two samples in a row
// and finishes before the batter is done; the spoon reaches the sixth
// picture first and finishes on the bar's first end report. Then the finish
// and, 2 s later, the balls for chocolate chips or rolling otherwise.
TEST_F(ClassicMixStirTest, BothWaysToFinishAndTheNextScreenByFoodType)
{
    struct Case {
        bool electric;
        int kind;
        int finishingSample;
        int ticksAtFinish;
        bool balls;
    };
    for (const Case& c : {Case{true, 4, 747, 747, true}, Case{false, 1, 994, 901, false}}) {
        SCOPED_TRACE(c.electric ? "mixer" : "spoon");
        startStirring(c.kind);
        c.electric ? pickMixer() : pickSpoon();
        DragNode* picked = tool();
        clearSounds();
        clearLog();
        EXPECT_EQ(reportUntilFinished(7.5f, 1200), c.finishingSample);
        EXPECT_EQ(screen->getMixTicks(), c.ticksAtFinish);
        EXPECT_EQ(countLogged("===mix Over"), c.electric ? 2 : 1);
        EXPECT_EQ(countEffect("sound/present_out.mp3"), 1);
        EXPECT_EQ(countEffect("sound/success.mp3"), 1);
        EXPECT_FALSE(picked->getTouchEnabled());
        const float x = picked->getPositionX();
        report(7.5f);
        EXPECT_EQ(countEffect("sound/present_out.mp3"), 1) << "once";

        runFor(1.02f);
        EXPECT_FLOAT_EQ(picked->getPositionX(), x + visibleSize.width);
        runFor(0.9f);
        EXPECT_NE(running<ClassicMixScene>(), nullptr);
        runFor(0.15f);
        EXPECT_EQ(running<ClassicRollBallScene>() != nullptr, c.balls);
        EXPECT_EQ(running<ClassicRollScene>() != nullptr, !c.balls);
    }
}

// The sample that finishes the mix goes no further, later ones are ignored,
// and nothing armed before the finish spoils it.
TEST_F(ClassicMixStirTest, AfterTheFinishStirringChangesNothing)
{
    startStirring(0);
    pickSpoon();
    while (screen->getMixPercent() < 98.8f)
        report(7.5f);
    ASSERT_EQ(screen->getFinishCount(), 1);
    makeFast();
    report(13.5f);  // arms the bad mix
    ASSERT_TRUE(armed("caculateShakeBad"));
    ASSERT_GT(reportUntilFinished(13.5f, 3), 0);
    EXPECT_EQ(bowlShake(), 0) << "the finishing sample shakes nothing";
    EXPECT_FALSE(armed("caculateShakeBad"));
    EXPECT_FALSE(armed("caculateFastShake"));

    const float percent = screen->getMixPercent();
    report(13.5f);
    EXPECT_EQ(screen->getMixPercent(), percent);
    EXPECT_EQ(bowlShake(), 0);
    runFor(2.1f);
    EXPECT_EQ(countEffect("sound/splash.mp3"), 0);
    EXPECT_NE(running<ClassicRollScene>(), nullptr);
}

TEST_F(ClassicMixStirTest, TheWarningComesAtMostOnceInFourSeconds)
{
    startStirring(3);
    pickMixer();
    makeFast();
    clearSounds();
    std::vector<float> heard;
    for (int k = 0; k <= 18; ++k) {
        const int before = countEffect("sound/vo_watch_out.mp3");
        report(8.2f);
        if (countEffect("sound/vo_watch_out.mp3") > before)
            heard.push_back(now());
        runFor(0.5f);
    }
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_GE(heard[1] - heard[0], 4.0f);
    EXPECT_GE(heard[2] - heard[1], 4.0f);
}

// Leaving within 4 s of a warning (here the back key) does not leave the
// warning silenced for every later mixing screen of the process.
TEST_F(ClassicMixStirTest, AWarningIsHeardAgainOnALaterScreenAfterLeavingEarly)
{
    startStirring(0);
    pickMixer();
    makeFast();
    report(8.2f);
    ASSERT_EQ(countEffect("sound/vo_watch_out.mp3"), 1);
    runFor(1.0f);
    backKey();
    answerDialog(true);
    settle(2.0f);
    ASSERT_NE(running<HomeScene>(), nullptr);
    EXPECT_FALSE(ClassicMixScene::isWarned());

    startStirring(1);
    pickMixer();
    makeFast();
    clearSounds();
    report(8.2f);
    EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), 1);
}

// The finish's switch is refused once the child has left during its 2 s.
TEST_F(ClassicMixStirTest, LeavingDuringTheFinishDelayGoesHomeOnly)
{
    int ballEntries = 0;
    const int listener = director()->addScreenListener([&ballEntries](Scene* scene, bool entered) {
        if (entered && !scene->getChildren().empty() &&
            dynamic_cast<ClassicRollBallScene*>(scene->getChildren().front()))
            ++ballEntries;
    });
    startStirring(4);
    pickMixer();
    ASSERT_GT(reportUntilFinished(7.5f, 800), 0);
    // Late enough for the switch to come during the fade home.
    runFor(1.2f);
    clearLog();
    backKey();
    answerDialog(true);
    runFor(3.0f);
    director()->removeScreenListener(listener);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(ballEntries, 0);
    EXPECT_EQ(countLogged("no longer running"), 1);
}

// The mixer buzzes while held, from its second grab on; a click leaves the
// buzz (and a shake) going, a lift after a drag stops it.
TEST_F(ClassicMixStirTest, TheMixerBuzzesFromItsSecondGrab)
{
    startStirring(2);
    runTo(toolsCalled + 1.7f);
    DragNode* mixer = screen->getElectricTool();
    const Vec2 at = worldOf(mixer);
    touchDown(1, at.x, at.y);
    stepFrames(1);
    EXPECT_EQ(mixer->getActionByTag(ClassicMixScene::kBuzzTag), nullptr) << "the pick only picks";
    touchUp(1, at.x, at.y);
    runFor(1.05f);

    report(8.01f);
    const Vec2 inBowl = worldOf(mixer);
    touchDown(1, inBowl.x, inBowl.y);
    stepFrames(1);
    EXPECT_NE(mixer->getActionByTag(ClassicMixScene::kBuzzTag), nullptr);
    EXPECT_NE(mixer->getChildByName("stick")->getActionByTag(ClassicMixScene::kBuzzTag), nullptr);
    // A small move inside the bowl starts the loop; the touch stays a click.
    touchMove(1, inBowl.x + 5, inBowl.y);
    stepFrames(1);
    touchUp(1, inBowl.x + 5, inBowl.y);
    stepFrames(1);
    EXPECT_NE(mixer->getActionByTag(ClassicMixScene::kBuzzTag), nullptr) << "a click changes nothing";
    EXPECT_EQ(bowlShake(), 1001);
    EXPECT_TRUE(loopPlaying("sound/stir_machine1.mp3"));

    grabAndMove(Vec2(0, 30), true);
    EXPECT_EQ(mixer->getActionByTag(ClassicMixScene::kBuzzTag), nullptr);
    EXPECT_EQ(mixer->getChildByName("stick")->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(loopPlaying("sound/stir_machine1.mp3"));
}

// Too fast for too long: three splashes, the bowl and the tool fly off, and
// 3 s later the bowl rolls in again with the saved snapshot, new tools come
// and the bar starts over at the next pick.
TEST_F(ClassicMixStirTest, ASpoiledBatchSplashesAndComesBackAsTheSnapshot)
{
    startStirring(3);
    seedRandom(7);
    pickMixer();
    const RefPtr<DragNode> oldMixer(tool());
    const RefPtr<DragNode> oldSpoon(screen->getSpoon());
    // Stirring at 9 (12 points a frame): fast after 0.6 s, spoiled 0.6 s
    // after the next sample. The finger stays down.
    const Vec2 at = worldOf(oldMixer.get());
    touchDown(3, at.x, at.y);
    stepFrames(1);
    int moves = 0;
    while (oldMixer->getTouchEnabled() && moves < 200) {
        ++moves;
        touchMove(3, at.x + ((moves % 2) ? 12.0f : 0.0f), at.y);
        stepFrames(1);
    }
    ASSERT_FALSE(oldMixer->getTouchEnabled());
    EXPECT_NEAR(moves, 74, 2);
    const float turn = screen->getMixPoint()->getRotation();
    // Spoiled in the last frame; its actions take their first step next.
    const float bad = now();
    EXPECT_FALSE(screen->getInertia()->isCoasting()) << "nothing coasts";
    EXPECT_EQ(screen->getMixTicks(), 0);
    EXPECT_EQ(screen->getMixPercent(), 0);
    EXPECT_EQ(screen->getFinishCount(), 0);
    EXPECT_FALSE(screen->isFast());

    std::vector<Sprite*> splashes;
    for (Node* child : screen->getContentLayer()->getChildren())
        if (shows(child, "content/make/common/mix/splatter3.png"))
            splashes.push_back(static_cast<Sprite*>(child));
    ASSERT_EQ(splashes.size(), 3u);
    for (Sprite* splash : splashes) {
        const Vec2 from = splash->getPosition() - Vec2(visibleSize.width / 2, visibleSize.height / 2) + Vec2(300, 300);
        EXPECT_EQ(std::fmod(from.x, 30.0f), 0) << from.x;
        EXPECT_EQ(std::fmod(from.y, 30.0f), 0) << from.y;
        EXPECT_LT(from.x, 600);
        EXPECT_FLOAT_EQ(splash->getScale(), 0.3f);
    }
    for (float t : {0.4f, 0.6f, 0.8f}) {
        const int before = countEffect("sound/splash.mp3");
        runTo(bad + t - 0.03f);
        EXPECT_EQ(countEffect("sound/splash.mp3"), before) << t;
        runTo(bad + t + 0.03f);
        EXPECT_EQ(countEffect("sound/splash.mp3"), before + 1) << t;
    }
    // The background has grown; the bowl stops shaking where it is, and
    // it and the tool fly off.
    runTo(bad + 1.0f);
    EXPECT_NEAR(screen->getBackground()->getScale(), 1.5f, 1e-3f);
    const Vec2 bowlAt = bowl()->getPosition();
    const Vec2 toolAt = oldMixer->getPosition();
    EXPECT_EQ(bowl()->getNumberOfRunningActions(), 1u);
    runTo(bad + 2.05f);
    EXPECT_EQ(bowl()->getPosition(), bowlAt + Vec2(visibleSize.width, visibleSize.height / 2));
    EXPECT_EQ(oldMixer->getPosition(), toolAt + Vec2(visibleSize.width, 50));
    EXPECT_FALSE(screen->getProgressBar()->isVisible());

    runTo(bad + 2.97f);
    EXPECT_EQ(countEffect("sound/vo_try_again.mp3"), 0);
    runTo(bad + 3.03f);
    EXPECT_EQ(countEffect("sound/vo_try_again.mp3"), 1);
    EXPECT_FLOAT_EQ(screen->getBackground()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(bowl()->getScale(), 1.0f);
    EXPECT_LT(bowl()->getPositionX(), 0) << "rolling in again";
    EXPECT_EQ(oldMixer->getParent(), nullptr);
    EXPECT_EQ(oldSpoon->getParent(), nullptr);
    EXPECT_EQ(tool(), nullptr);
    ASSERT_NE(screen->getElectricTool(), nullptr);
    EXPECT_NE(screen->getElectricTool(), oldMixer.get());
    EXPECT_EQ(screen->getElectricTool()->userState, 0);
    const std::vector<Node*>& shown = screen->getBatterNode()->getChildren();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shows(shown.front(), writablePath() + "mixture.png")) << "the unmixed snapshot";
    EXPECT_FLOAT_EQ(screen->getMixPoint()->getRotation(), turn) << "keeps its turn";

    // A new pick: the bar slides in from its start, with one more pulse.
    touchUp(3, at.x, at.y);
    stepFrames(1);
    pickMixer();
    ProgressBar* bar = screen->getProgressBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getMarkerSprite()->getPositionX(), -150);
    EXPECT_EQ(bar->getMarkerSprite()->getNumberOfRunningActions(), 2u);
    // The next stir starts from an empty ring: the old samples are gone.
    const Vec2 again = worldOf(tool());
    touchDown(3, again.x, again.y);
    stepFrames(1);
    touchMove(3, again.x + 6, again.y);
    stepFrames(1);
    EXPECT_FLOAT_EQ(screen->getInertia()->getSpeed(), 4.5f);
    EXPECT_EQ(screen->getMixTicks(), 1);
    touchUp(3, again.x + 6, again.y);
    stepFrames(1);
}

// Nothing acts on the snapshot's save: when the file is not there at the
// reset, the bowl stays empty until the first batter picture.
TEST_F(ClassicMixStirTest, WithoutTheSnapshotTheBowlStaysEmptyUntilTheFirstBatter)
{
    startStirring(1);
    pickSpoon();
    makeFast();
    report(13.5f);
    runFor(0.7f);
    ASSERT_FALSE(tool()->getTouchEnabled());
    ASSERT_EQ(std::remove((writablePath() + "mixture.png").c_str()), 0);
    runFor(3.1f);
    ASSERT_EQ(countEffect("sound/vo_try_again.mp3"), 1);
    EXPECT_EQ(screen->getBatterNode()->getChildrenCount(), 0u);
    pickSpoon();
    for (int i = 0; i < 150; ++i)
        report(6.0f);
    ASSERT_EQ(screen->getBatterNode()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(screen->getBatterNode()->getChildren().front(), kFolder + "chocolate/1.png"));
}

// The older count-based check stays callable; with the count at 0 it is
// "slow": two ticks within 0.3 s and the bowl back at its rest point.
TEST_F(ClassicMixStirTest, TheCountBasedCheckRunsItsSlowBranch)
{
    startStirring(0);
    pickSpoon();
    clearLog();
    screen->_checkMoveSpeed();
    EXPECT_EQ(countLogged("========m_nMixCount=0=="), 1);
    EXPECT_EQ(countLogged("========slow"), 1);
    EXPECT_EQ(bowl()->getPosition(), Vec2(320, 430));
    runFor(0.35f);
    EXPECT_EQ(screen->getMixTicks(), 2);
    EXPECT_FALSE(ClassicMixScene::isCountCheckWarned());
}

// The mixer is pickable half a second before the spoon lands. Picked then,
// the spoon lands untouchable on its way out and a tap gives no second pick.
TEST_F(ClassicMixStirTest, ASpoonLandingAfterTheMixerWasPickedStaysUntouchable)
{
    startStirring(0);
    runTo(toolsCalled + 1.6f);
    DragNode* mixer = screen->getElectricTool();
    DragNode* spoon = screen->getSpoon();
    const Vec2 at = worldOf(mixer);
    touchDown(1, at.x, at.y);
    stepFrames(1);
    touchUp(1, at.x, at.y);
    stepFrames(1);
    ASSERT_EQ(tool(), mixer);
    runTo(toolsCalled + 1.7f);
    EXPECT_FALSE(spoon->getTouchEnabled());
    const Vec2 spoonAt = worldOf(spoon);
    ASSERT_LT(spoonAt.x, visibleSize.width) << "still in sight";
    tap(spoonAt.x, spoonAt.y);
    EXPECT_EQ(spoon->userState, 0);
    EXPECT_EQ(tool(), mixer);
    runFor(1.0f);
    EXPECT_GT(spoon->getPositionX() - 50, visibleSize.width) << "gone for good";
}

// A screen built with a kind outside the flavour tables logs and reads
// past none of them.
TEST_F(ClassicMixStirTest, AKindOutsideTheTablesIsLoggedAndReadsNothing)
{
    startScreen(5);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitTouchable(i));
        dropOnBowl(i);
    }
    ASSERT_TRUE(runUntil([this]() { return screen->getAddedCount() == 4; }, 6.0f));
    EXPECT_EQ(screen->getIngredientNode(5), nullptr);
    EXPECT_NE(screen->getIngredientNode(4), nullptr);
    EXPECT_EQ(countLogged("===no flavour container for foodType 5"), 1);
    for (int i = 0; i < 150; ++i)
        screen->_mixBatter();
    EXPECT_EQ(countLogged("===no batter folders at index 5"), 1);
    ASSERT_EQ(screen->getBatterNode()->getChildrenCount(), 1u);
}

}  // namespace
