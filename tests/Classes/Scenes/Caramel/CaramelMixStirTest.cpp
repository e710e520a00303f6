// Stirring the caramel mix: the picks, the speed rule, the bar and the
// batter pictures, the finish, the warning, the spill and its reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "CaramelMixTest.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/ProgressBar.h"
#include "DeviceInfo.h"
#include "GameDefine.h"
#include "InertiaComponent.h"
#include "Scenes/Caramel/CaramelMakeBallScene.h"
#include "Scenes/Caramel/CaramelMixScene.h"
#include "Scenes/Start/HomeScene.h"
#include "Unit/ContainerNode.h"
#include "Unit/MixPoint.h"
#include "kiln/audio/AudioCall.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/caramel/make2/";
// What the engine says when an action is run on no node.
const std::string kNoNode = "ActionManager: runAction needs an action and a node";

// One sample's progress: v x f in single precision, the rest in double.
float afterSample(float percent, float v, float f)
{
    return static_cast<float>(percent + static_cast<double>(v * f) * 0.6666 * 2 / 30);
}

class CaramelMixStirTest : public CaramelMixTest {
protected:
    Node* bowl() const { return screen->getBowl(); }
    int bowlShake() const
    {
        if (bowl()->getActionByTag(CaramelMixScene::kPerfectShakeTag))
            return CaramelMixScene::kPerfectShakeTag;
        if (bowl()->getActionByTag(CaramelMixScene::kFastShakeTag))
            return CaramelMixScene::kFastShakeTag;
        return 0;
    }
    bool armed(const char* timer) const { return screen->isScheduled(timer); }
    // Into the too-fast mode: a sample that arms it, then its 0.6 s.
    void makeFast()
    {
        report(8.51f);
        runFor(0.62f);
        ASSERT_TRUE(screen->isFastMode());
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
    bool buzzing() const
    {
        DragNode* mixer = screen->getElectricTool();
        return mixer->getActionByTag(CaramelMixScene::kBuzzTag) != nullptr;
    }
};

// A pick takes the tool to the middle of the grown bowl, dresses it there,
// sends the other tool away for good and slides the bar in.
TEST_F(CaramelMixStirTest, APickTakesTheToolIntoTheBowl)
{
    struct Case {
        bool electric;
        Vec2 travelTo;
        std::string inBowl;
        Vec2 actionPoint;
        Rect limit;
    };
    const Case cases[] = {
        {false, Vec2(320, 430), kFolder + "spoon2.png", Vec2(51, 54), Rect(320, 430, 225, 345)},
        {true, Vec2(370, 580), "content/make/common/agitator1.png", Vec2(91, 56), Rect(305, 520, 255, 345)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.electric ? "mixer" : "spoon");
        startStirring();
        DragNode* picked = c.electric ? screen->getElectricTool() : screen->getSpoon();
        DragNode* other = c.electric ? screen->getSpoon() : screen->getElectricTool();
        runTo(toolsCalled + 1.7f);
        const float otherX = other->getPositionX();
        const Vec2 at = worldOf(picked) + Vec2(0, -60);
        touchDown(1, at.x, at.y);
        stepFrames(1);
        EXPECT_EQ(picked->userState, 1);
        EXPECT_EQ(tool(), picked);
        EXPECT_FALSE(picked->getTouchEnabled());
        EXPECT_FALSE(other->getTouchEnabled());
        EXPECT_EQ(picked->getActionPoint(), c.actionPoint);
        EXPECT_FALSE(screen->isMoveArmed());
        if (!c.electric) {
            EXPECT_FALSE(picked->getChildByName("shadow")->isVisible());
        }
        ProgressBar* bar = screen->getProgressBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getStage1Percent(), 33);
        EXPECT_EQ(bar->getStage2Percent(), 67);
        EXPECT_TRUE(shows(bar->getMarkerSprite(), "content/common/progress/face1.png"));
        touchUp(1, at.x, at.y);
        runFor(0.5f);
        EXPECT_TRUE(bar->isVisible());
        EXPECT_NEAR(bar->getPositionX(), visibleSize.width / 2, 0.01f);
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
        EXPECT_NEAR(limit.origin.x, c.limit.origin.x, 1e-2f);
        EXPECT_NEAR(limit.origin.y, c.limit.origin.y, 1e-2f);
        EXPECT_EQ(limit.size, c.limit.size);
        EXPECT_TRUE(picked->getTouchEnabled());
        Node* stick = picked->getChildByName("stick");
        EXPECT_EQ(stick != nullptr, c.electric);
        if (stick) {
            EXPECT_TRUE(shows(stick, "content/make/common/agitator1_1.png"));
        }
        EXPECT_FLOAT_EQ(other->getPositionX(), otherX + visibleSize.width);
        EXPECT_FALSE(other->getTouchEnabled());
        // The tool's point rests inside the stirring area.
        EXPECT_TRUE(bowl()->getBoundingBox().containsPoint(picked->getWorldSpaceActionPoint()));
    }
}

// The speed rule on the reported speed, one sample after another, with the
// mixer's factor taken in single precision.
TEST_F(CaramelMixStirTest, TheSpeedRuleAsATable)
{
    startStirring();
    pickMixer();
    struct Row {
        float wait;   // before the sample
        float speed;  // < 0: no sample, only the wait
        int shake;
        bool fast;
        bool fastArmed;
        bool spillArmed;
        int warnings;
    };
    const Row rows[] = {
        {0, 8.0f, 0, false, false, false, 0},        // exactly 8 is slow
        {0, 8.01f, 1001, false, false, false, 0},    // perfect
        {0, 8.5f, 1001, false, false, false, 0},     // exactly 8.5 arms nothing
        {0, 8.51f, 1001, false, true, false, 0},     // arms the too-fast mode
        {0.62f, -1, 1001, true, false, false, 0},    // 0.6 s later: too fast
        {0, 8.2f, 1002, true, false, false, 1},      // the warning, the hard shake
        {0, 8.5f, 1002, true, false, false, 1},
        {0, 13.5f, 1002, true, false, true, 1},      // counts as 13; arms the spill
        {0, 8.0f, 1002, false, false, false, 1},     // slow disarms all; the shake goes on
        {0, 8.51f, 1001, false, true, false, 1},
        {0, 8.0f, 1001, false, false, false, 1},     // and disarms the fast timer too
    };
    float percent = screen->getMixPercent();
    for (size_t i = 0; i < sizeof(rows) / sizeof(rows[0]); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << i << " speed " << row.speed);
        if (row.wait > 0)
            runFor(row.wait);
        if (row.speed >= 0) {
            report(row.speed);
            percent = afterSample(percent, std::fmin(row.speed, 13.0f), 0.4f);
            EXPECT_EQ(screen->getMixPercent(), percent);
            // A perfect or fast sample restarts its shake from the rest point.
            if (row.speed > 8) {
                EXPECT_EQ(bowl()->getPosition(), Vec2(320, 430));
            }
        }
        EXPECT_EQ(bowlShake(), row.shake);
        EXPECT_EQ(screen->isFastMode(), row.fast);
        EXPECT_EQ(armed("caculateFastShake"), row.fastArmed);
        EXPECT_EQ(armed("caculateShakeBad"), row.spillArmed);
        EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), row.warnings);
    }
    EXPECT_EQ(screen->getMixTicks(), 10);
}

// A move inside the bowl plays the tool's loop and buzzes the mixer. The
// first one after the pick only arms; later ones hand the component
// |offset| / 80 x d / 6, d the diagonal held to 5 .. 7.9. A move out of the
// bowl stops the loop and the shake where it is, and measures nothing.
TEST_F(CaramelMixStirTest, StirringMovesFeedTheComponentAfterAnArmingMove)
{
    struct Case {
        float diagonal;
        float speed;  // of 6-point moves, one a frame
    };
    for (const Case& c : {Case{6.0f, 4.5f}, Case{10.0f, 4.5f * 7.9f / 6}, Case{3.0f, 4.5f * 5 / 6}}) {
        SCOPED_TRACE(c.diagonal);
        startStirring();
        pickMixer();
        DeviceInfo::setDiagonal(c.diagonal);
        clearSounds();
        stir(1, 1, 6);
        EXPECT_TRUE(screen->isMoveArmed());
        EXPECT_EQ(screen->getMixTicks(), 0) << "the first move is not measured";
        EXPECT_EQ(screen->getInertia()->getSampleCount(), 0u);
        EXPECT_TRUE(loopPlaying("sound/stir_machine1.mp3"));
        EXPECT_TRUE(buzzing());
        const Vec2 at = worldOf(tool());
        for (int i = 1; i <= 20; ++i) {
            touchMove(1, at.x + ((i % 2) ? -6.0f : 0.0f), at.y);
            stepFrames(1);
        }
        EXPECT_NEAR(screen->getInertia()->getSpeed(), c.speed, 1e-3f);
        EXPECT_EQ(screen->getMixTicks(), 20);

        report(8.01f);
        stepFrames(2);
        const Vec2 shaken = bowl()->getPosition();
        ASSERT_NE(shaken, Vec2(320, 430));
        // Up to the top of the limit: the beater's point leaves the bowl.
        touchMove(1, at.x, at.y + 400);
        stepFrames(1);
        EXPECT_FALSE(bowl()->getBoundingBox().containsPoint(tool()->getWorldSpaceActionPoint()));
        EXPECT_FALSE(loopPlaying("sound/stir_machine1.mp3"));
        EXPECT_EQ(bowlShake(), 0);
        EXPECT_EQ(bowl()->getPosition(), shaken) << "stopped where it was";
        EXPECT_EQ(screen->getMixTicks(), 21) << "no sample outside";
        report(8.01f);
        EXPECT_EQ(bowl()->getPosition(), Vec2(320, 430)) << "the next sample puts it back";
        EXPECT_EQ(bowlShake(), 1001);
        touchUp(1, at.x, at.y + 400);
        stepFrames(1);
    }
}

// A release stops the loop and the bowl, lets the contents coast and
// disarms the spill; the too-fast mode, a pending fast timer and the arming
// of the moves stay.
TEST_F(CaramelMixStirTest, AReleaseDisarmsTheSpillButKeepsTheFastMode)
{
    startStirring();
    pickMixer();
    // The arming move, long enough to make the touch a drag, then one sample.
    Vec2 at = worldOf(tool());
    touchDown(1, at.x, at.y);
    stepFrames(1);
    touchMove(1, at.x + 12, at.y);
    stepFrames(1);
    touchMove(1, at.x + 18, at.y);
    stepFrames(1);
    ASSERT_EQ(screen->getMixTicks(), 1);
    report(8.51f);
    ASSERT_TRUE(armed("caculateFastShake"));
    ASSERT_EQ(bowlShake(), 1001);
    touchUp(1, at.x + 18, at.y);
    stepFrames(1);
    EXPECT_FALSE(loopPlaying("sound/stir_machine1.mp3"));
    EXPECT_EQ(bowl()->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(screen->getInertia()->isCoasting());
    EXPECT_FALSE(buzzing());
    EXPECT_TRUE(armed("caculateFastShake")) << "a pending fast timer stays";
    runFor(0.62f);
    EXPECT_TRUE(screen->isFastMode());

    // The next touch's first move is measured: 12 points in a frame is 9,
    // too fast, which warns and arms the spill.
    at = worldOf(tool());
    touchDown(1, at.x, at.y);
    stepFrames(1);
    touchMove(1, at.x + 12, at.y);
    stepFrames(1);
    EXPECT_EQ(screen->getMixTicks(), 3) << "the move, the report and this move";
    EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), 1);
    EXPECT_EQ(bowlShake(), 1002);
    ASSERT_TRUE(armed("caculateShakeBad"));
    touchUp(1, at.x + 12, at.y);
    stepFrames(1);
    EXPECT_FALSE(armed("caculateShakeBad"));
    EXPECT_TRUE(screen->isFastMode());
    runFor(1.0f);
    EXPECT_EQ(countEffect("sound/splash.mp3"), 0);
    report(8.2f);
    EXPECT_EQ(bowlShake(), 1002) << "still too fast";
}

// Touching the picked mixer buzzes it and its beater at once, even with its
// point out of the bowl; a click leaves the buzz going, a lift after a drag
// stops it.
TEST_F(CaramelMixStirTest, TheMixerBuzzesWhileHeld)
{
    startStirring();
    runTo(toolsCalled + 1.7f);
    DragNode* mixer = screen->getElectricTool();
    const Vec2 waiting = worldOf(mixer) + Vec2(0, -60);
    touchDown(1, waiting.x, waiting.y);
    stepFrames(1);
    EXPECT_FALSE(buzzing()) << "the pick only picks";
    touchUp(1, waiting.x, waiting.y);
    runFor(1.05f);
    ASSERT_TRUE(mixer->getTouchEnabled());

    // Up and out of the bowl, lifted.
    Vec2 at = worldOf(mixer);
    drag(at, at + Vec2(0, 400), 2);
    ASSERT_FALSE(bowl()->getBoundingBox().containsPoint(mixer->getWorldSpaceActionPoint()));
    EXPECT_FALSE(buzzing());

    at = worldOf(mixer);
    touchDown(1, at.x, at.y);
    stepFrames(1);
    EXPECT_TRUE(buzzing());
    EXPECT_NE(mixer->getChildByName("stick")->getActionByTag(CaramelMixScene::kBuzzTag), nullptr);
    touchMove(1, at.x + 5, at.y);
    stepFrames(1);
    touchUp(1, at.x + 5, at.y);
    stepFrames(1);
    EXPECT_TRUE(buzzing()) << "a click changes nothing";

    at = worldOf(mixer);
    drag(at, at + Vec2(0, -30), 2);
    EXPECT_FALSE(buzzing());
    EXPECT_EQ(mixer->getChildByName("stick")->getNumberOfRunningActions(), 0u);
}

// The batter pictures every 150 samples, and the finish only with both the
// full bar and the fifth picture. At 8 the mixer fills the bar first, and
// the bar's one end report cannot finish alone; the spoon reaches the fifth
// picture first. Then the tool leaves with its beater at rest, the finish
// plays, and 2.0 s later the ball-making screen.
TEST_F(CaramelMixStirTest, TheFinishNeedsTheFullBarAndTheFifthBatterInEitherOrder)
{
    struct Case {
        bool electric;
        int finishingSample;
    };
    for (const Case& c : {Case{true, 750}, Case{false, 938}}) {
        SCOPED_TRACE(c.electric ? "mixer" : "spoon");
        startStirring();
        c.electric ? pickMixer() : pickSpoon();
        DragNode* picked = tool();
        clearSounds();
        clearLog();
        int n = 0;
        while (n < c.finishingSample - 1) {
            report(8.0f);
            ++n;
            if (n == 150) {
                // Placed by the percent alone: the bar is never stepped.
                EXPECT_NEAR(screen->getProgressBar()->getMarkerSprite()->getPositionX() + 150,
                            300 * screen->getMixPercent() / 100, 1e-3f);
            }
            if (n % 150 == 0 && n <= 750) {
                const std::vector<Node*>& shown = screen->getBatterNode()->getChildren();
                ASSERT_EQ(shown.size(), 1u) << n;
                EXPECT_TRUE(shows(shown.front(), kFolder + "batter" + std::to_string(n / 150) + ".png")) << n;
            }
        }
        EXPECT_EQ(screen->getFinishCount(), 1);
        EXPECT_FALSE(screen->isMixFinished());
        EXPECT_EQ(countLogged("===mix Over"), c.electric ? 1 : 0);
        EXPECT_EQ(screen->getMixTicks(), std::min(n, 751));
        report(8.0f);
        ASSERT_TRUE(screen->isMixFinished());
        EXPECT_EQ(countLogged("===mix Over"), 1) << "the bar reports its end once";
        EXPECT_EQ(countEffect("sound/present_out.mp3"), 1);
        EXPECT_EQ(countEffect("sound/success.mp3"), 1);
        EXPECT_FALSE(picked->getTouchEnabled());
        EXPECT_EQ(picked->getLocalZOrder(), 20);
        if (c.electric) {
            Node* stick = picked->getChildByName("stick");
            EXPECT_TRUE(shows(stick, "content/make/common/agitator1_1.png"));
            EXPECT_EQ(stick->getNumberOfRunningActions(), 0u);
        }
        const float x = picked->getPositionX();
        runFor(1.02f);
        EXPECT_FLOAT_EQ(picked->getPositionX(), x + visibleSize.width);
        runFor(0.9f);
        EXPECT_NE(running<CaramelMixScene>(), nullptr);
        runFor(0.15f);
        EXPECT_NE(running<CaramelMakeBallScene>(), nullptr);
    }
}

// Stirring with real moves at a steady 7.5 (10 points a frame) to the end,
// with either tool, a lift on the way; the spoon's path never reaches for a
// beater that its mixer, never picked, does not have.
TEST_F(CaramelMixStirTest, SteadyStirringWithEitherToolReachesTheBallScreen)
{
    struct Case {
        bool electric;
        int moves;  // the arming move included
    };
    for (const Case& c : {Case{false, 1002}, Case{true, 752}}) {
        SCOPED_TRACE(c.electric ? "mixer" : "spoon");
        startStirring();
        c.electric ? pickMixer() : pickSpoon();
        clearLog();
        stir(1, 100, 10);
        EXPECT_TRUE(buzzing()) << "the mixer buzzes whichever tool stirs";
        const Vec2 at = worldOf(tool());
        touchUp(1, at.x, at.y);
        stepFrames(1);
        EXPECT_FALSE(screen->isMixFinished());
        int moves = 100;
        touchDown(1, at.x, at.y);
        stepFrames(1);
        while (!screen->isMixFinished() && moves < 1200) {
            ++moves;
            touchMove(1, at.x + ((moves % 2) ? 10.0f : 0.0f), at.y);
            stepFrames(1);
        }
        EXPECT_EQ(moves, c.moves);
        EXPECT_EQ(countEffect("sound/splash.mp3"), 0);
        EXPECT_EQ(countLogged(kNoNode), 0) << "no beater to animate";
        touchUp(1, at.x, at.y);
        runFor(2.1f);
        EXPECT_NE(running<CaramelMakeBallScene>(), nullptr);
    }
}

// The sample that finishes the mix goes no further, later ones change
// nothing, and a spill armed before the finish never comes.
TEST_F(CaramelMixStirTest, NoSpillAfterTheFinish)
{
    startStirring();
    pickMixer();
    for (int i = 0; i < 704; ++i)
        report(8.0f);
    ASSERT_EQ(screen->getFinishCount(), 1) << "the bar is full";
    makeFast();
    report(13.5f);
    ASSERT_TRUE(armed("caculateShakeBad"));
    ASSERT_GT(reportUntilFinished(13.5f, 50), 0);
    EXPECT_EQ(bowlShake(), 0) << "the finishing sample shakes nothing";
    EXPECT_FALSE(armed("caculateShakeBad"));
    EXPECT_FALSE(armed("caculateFastShake"));

    const float percent = screen->getMixPercent();
    report(13.5f);
    EXPECT_EQ(screen->getMixPercent(), percent);
    EXPECT_EQ(bowlShake(), 0);
    runFor(2.1f);
    EXPECT_EQ(countEffect("sound/splash.mp3"), 0);
    EXPECT_NE(running<CaramelMakeBallScene>(), nullptr);
}

TEST_F(CaramelMixStirTest, TheWarningComesAtMostOnceInFourSeconds)
{
    startStirring();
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

// A finish right after a warning, then home and yes during the finish's
// 2 s: the switch to the balls is refused, and the warning, whose spacing
// had not ended, is heard again on the next visit.
TEST_F(CaramelMixStirTest, LeavingSoonAfterAWarningGoesHomeAndTheWarningComesBack)
{
    int ballEntries = 0;
    const int listener = director()->addScreenListener([&ballEntries](Scene* scene, bool entered) {
        if (entered && !scene->getChildren().empty() &&
            dynamic_cast<CaramelMakeBallScene*>(scene->getChildren().front()))
            ++ballEntries;
    });
    startStirring();
    pickMixer();
    for (int i = 0; i < 704; ++i)
        report(8.0f);
    makeFast();
    report(8.2f);
    ASSERT_EQ(countEffect("sound/vo_watch_out.mp3"), 1);
    ASSERT_GT(reportUntilFinished(8.0f, 100), 0);
    runFor(1.2f);
    clearLog();
    backKey();
    answerDialog(true);
    runFor(3.0f);
    director()->removeScreenListener(listener);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(ballEntries, 0);
    EXPECT_EQ(countLogged("no longer running"), 1);
    EXPECT_FALSE(CaramelMixScene::isWarned());

    startStirring();
    pickMixer();
    makeFast();
    clearSounds();
    report(8.2f);
    EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), 1);
}

// Too fast for too long: three splashes, the bowl and the tool fly off, and
// 3 s later the bowl rolls in again with the saved picture and new tools;
// the bar starts over at the next pick, here the spoon, whose stirring
// never reaches for the new mixer's missing beater.
TEST_F(CaramelMixStirTest, ASpillSplashesAndComesBackAsTheSnapshot)
{
    startStirring();
    seedRandom(7);
    pickMixer();
    const RefPtr<DragNode> oldMixer(tool());
    const RefPtr<DragNode> oldSpoon(screen->getSpoon());
    // Stirring at 9 (12 points a frame): too fast after 0.6 s, spilt 0.6 s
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
    EXPECT_NEAR(moves, 75, 2);
    const float turn = screen->getMixPoint()->getRotation();
    const float spill = now();
    EXPECT_FALSE(loopPlaying("sound/stir_machine1.mp3"));
    EXPECT_FALSE(buzzing());
    EXPECT_EQ(screen->getMixTicks(), 0);
    EXPECT_EQ(screen->getMixPercent(), 0);
    EXPECT_EQ(screen->getFinishCount(), 0);
    EXPECT_FALSE(screen->isFastMode());

    std::vector<Sprite*> splashes;
    for (Node* child : screen->getContentLayer()->getChildren())
        if (shows(child, "content/make/common/mix/splatter4.png"))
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
        runTo(spill + t - 0.03f);
        EXPECT_EQ(countEffect("sound/splash.mp3"), before) << t;
        runTo(spill + t + 0.03f);
        EXPECT_EQ(countEffect("sound/splash.mp3"), before + 1) << t;
    }
    runTo(spill + 1.0f);
    EXPECT_NEAR(screen->getBackground()->getScale(), 1.5f, 1e-3f);
    const Vec2 bowlAt = bowl()->getPosition();
    const Vec2 toolAt = oldMixer->getPosition();
    runTo(spill + 2.05f);
    EXPECT_EQ(bowl()->getPosition(), bowlAt + Vec2(visibleSize.width, visibleSize.height / 2));
    EXPECT_EQ(oldMixer->getPosition(), toolAt + Vec2(visibleSize.width, 50));
    EXPECT_FALSE(screen->getProgressBar()->isVisible());

    runTo(spill + 2.97f);
    EXPECT_NE(oldMixer->getParent(), nullptr);
    runTo(spill + 3.03f);
    EXPECT_EQ(countEffect("sound/vo_try_again.mp3"), 0) << "no voice here";
    EXPECT_FLOAT_EQ(screen->getBackground()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(bowl()->getScale(), 1.0f);
    EXPECT_LT(bowl()->getPositionX(), 0) << "rolling in again";
    EXPECT_EQ(oldMixer->getParent(), nullptr);
    EXPECT_EQ(oldSpoon->getParent(), nullptr);
    EXPECT_EQ(tool(), nullptr);
    ASSERT_NE(screen->getElectricTool(), nullptr);
    EXPECT_NE(screen->getElectricTool(), oldMixer.get());
    EXPECT_EQ(screen->getElectricTool()->userState, 0);
    EXPECT_EQ(screen->getSpoon()->userState, 0);
    const std::vector<Node*>& shown = screen->getBatterNode()->getChildren();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shows(shown.front(), writablePath() + "carame_mixture.png")) << "the unmixed contents";
    EXPECT_FLOAT_EQ(screen->getMixPoint()->getRotation(), turn) << "keeps its turn";

    touchUp(3, at.x, at.y);
    stepFrames(1);
    pickSpoon();
    ProgressBar* bar = screen->getProgressBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FLOAT_EQ(bar->getMarkerSprite()->getPositionX(), -150) << "from the start";
    EXPECT_EQ(bar->getMarkerSprite()->getNumberOfRunningActions(), 2u) << "one more pulse";
    clearLog();
    stir(3, 3, 6);
    EXPECT_EQ(countLogged(kNoNode), 0) << "no beater to animate";
    EXPECT_EQ(screen->getMixTicks(), 2);
    EXPECT_FLOAT_EQ(screen->getMixPercent(), afterSample(afterSample(0, 4.5f, 0.3f), 4.5f, 0.3f));
    const Vec2 again = worldOf(tool());
    touchUp(3, again.x, again.y);
    stepFrames(1);
}

// With the spoon picked, a spill stops a mixer that has no beater; when the
// saved picture is gone by the reset, the bowl stays empty until the first
// batter picture.
TEST_F(CaramelMixStirTest, ASpoonSpillWithoutTheSnapshotLeavesTheBowlEmpty)
{
    startStirring();
    pickSpoon();
    makeFast();
    report(13.5f);
    runFor(0.7f);
    ASSERT_FALSE(tool()->getTouchEnabled()) << "spilt";
    ASSERT_EQ(std::remove((writablePath() + "carame_mixture.png").c_str()), 0);
    runFor(3.1f);
    EXPECT_EQ(screen->getBatterNode()->getChildrenCount(), 0u);
    pickSpoon();
    for (int i = 0; i < 150; ++i)
        report(6.0f);
    ASSERT_EQ(screen->getBatterNode()->getChildrenCount(), 1u);
    EXPECT_TRUE(shows(screen->getBatterNode()->getChildren().front(), kFolder + "batter1.png"));
}

// The mixer is pickable half a second before the spoon lands. Picked then,
// the spoon lands untouchable on its way out and a tap gives no second pick.
TEST_F(CaramelMixStirTest, ASpoonLandingAfterTheMixerWasPickedStaysUntouchable)
{
    startStirring();
    runTo(toolsCalled + 1.6f);
    DragNode* mixer = screen->getElectricTool();
    DragNode* spoon = screen->getSpoon();
    const Vec2 at = worldOf(mixer) + Vec2(0, -60);
    touchDown(1, at.x, at.y);
    stepFrames(1);
    touchUp(1, at.x, at.y);
    stepFrames(1);
    ASSERT_EQ(tool(), mixer);
    runTo(toolsCalled + 1.75f);
    EXPECT_FALSE(spoon->getTouchEnabled());
    const Vec2 spoonAt = worldOf(spoon);
    ASSERT_LT(spoonAt.x, visibleSize.width) << "still in sight";
    tap(spoonAt.x, spoonAt.y - 60);
    EXPECT_EQ(spoon->userState, 0);
    EXPECT_EQ(tool(), mixer);
    runFor(1.0f);
    EXPECT_GT(spoon->getPositionX() - 50, visibleSize.width) << "gone for good";
}

}  // namespace
