// The stage progress bar: a timed run and a stepped run report 1, 0, 2 and 3
// once each at their windows, faces change with them, direct percentages,
// pausing, restarting, and a run of no time.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/ProgressBar.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// 300 points wide: a 10 s run steps exactly 0.5 a frame.
const std::string kBar = "content/common/progress/bar_h.png";
const std::string kMask = "content/common/progress/bar_mash_h.png";
const std::string kFace1 = "content/common/progress/face1.png";
const std::string kFace2 = "content/common/progress/face2.png";
const std::string kFace3 = "content/common/progress/face3.png";

// What the stage callback saw at the moment of one report, kept so that the run can be checked
// after it has ended.
struct Report {
    int stage;
    // The distance from the left end of the place the reporting step moves
    // the marker to (it moves after its reports).
    float d;
    std::string face;
};

class ProgressBarTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
        bar = ProgressBar::create(kBar, kFace1, kFace2, kFace3, kMask, 1);
        ASSERT_NE(bar, nullptr);
        bar->setPosition(320, 800);
        // On a bar of 300 points the first two values put the stage windows at 99 and 201 points
        // from the left end.
        bar->setPercentStage(33, 67, 100);
        // The callback runs before the marker moves, so one step length is added to get the place
        // it is moving to. Stage 1 arrives with the marker at 98.5 and is recorded as 99.
        bar->stageCallback = [this](int stage) { reports.push_back({stage, d() + bar->getStepLength(), face()}); };
        layer->addChild(bar);
    }

    // The marker's x is measured from the middle of the bar. Adding half the width of 300 turns
    // -150 to 150 into 0 to 300.
    float d() const { return bar->getMarkerSprite()->getPositionX() + 150; }
    std::string face() const { return bar->getMarkerSprite()->getDescriptionPicture(); }
    std::vector<int> stages() const
    {
        std::vector<int> out;
        for (const Report& r : reports)
            out.push_back(r.stage);
        return out;
    }

    Layer* layer = nullptr;
    ProgressBar* bar = nullptr;
    std::vector<Report> reports;
};

TEST_F(ProgressBarTest, StartsAtTheLeftEndWithTheFirstFaceOverTheMask)
{
    EXPECT_FLOAT_EQ(bar->getBarSprite()->getContentSize().width, 300);
    EXPECT_EQ(bar->getMarkerSprite()->getPosition(), Vec2(-150, 0));
    EXPECT_EQ(bar->getMarkerSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(face(), kFace1);
    ClippingNode* clip = bar->getMaskClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), bar);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_EQ(clip->getStencil()->getDescriptionPicture(), kMask);
}

// The same run by the frame loop and by the owner's steps; the third stage
// value changes nothing.
TEST_F(ProgressBarTest, ARunReportsEachStageOnceAtItsWindowAndStopsAtTheEnd)
{
    for (bool byFrames : {true, false}) {
        SCOPED_TRACE(byFrames ? "by frames" : "by steps");
        // The loop below ends on a last report of 3. One left from the first pass would end the
        // second pass before its first step.
        reports.clear();
        // The third value is 50 here instead of the fixture's 100, yet the expected reports still
        // put stage 3 at the end of the bar.
        bar->setPercentStage(33, 67, 50);
        bar->beginProgress(10.0f, byFrames);
        // 300 points over 10 s at 60 frames a second is 300 / 600 = 0.5 a step.
        EXPECT_FLOAT_EQ(bar->getStepLength(), 0.5f);
        int steps = 0;
        while (reports.empty() || reports.back().stage != 3) {
            // The limit lies above the 599 steps a run needs, so a bar that never reports stage 3
            // fails the test instead of looping for ever.
            ASSERT_LT(steps, 700);
            if (byFrames)
                stepFrames(1);
            else
                bar->doSchedule();
            ++steps;
        }
        // 599 steps of 0.5: about 10 s at 60 frames a second.
        EXPECT_EQ(steps, 599);
        ASSERT_EQ(reports.size(), 4u);
        // Stage 0 comes second, at 150, and brings the first face back between the other two.
        // Stage 3 comes in the step that moves the marker to 599 * 0.5 = 299.5; a further step
        // would reach 300, but the run ends before it. Stage 3 leaves the third face in place.
        const Report expected[] = {{1, 99, kFace2}, {0, 150, kFace1}, {2, 201, kFace3}, {3, 299.5f, kFace3}};
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(reports[i].stage, expected[i].stage) << i;
            EXPECT_FLOAT_EQ(reports[i].d, expected[i].d) << i;
            EXPECT_EQ(reports[i].face, expected[i].face) << i;
        }
        EXPECT_FALSE(bar->isUpdateScheduled());

        // After the end nothing moves and nothing is reported.
        stepFrames(30);
        // Steps called by the owner do not pass through the frame loop, so being unscheduled is
        // not enough: doSchedule itself has to do nothing after the end.
        for (int i = 0; i < 5; ++i)
            bar->doSchedule();
        EXPECT_EQ(reports.size(), 4u);
        EXPECT_FLOAT_EQ(d(), 299.5f);
    }
}

TEST_F(ProgressBarTest, AStepDrivenBarDoesNotMoveByItself)
{
    bar->beginProgress(10.0f, false);
    // Driven by frames, the marker would have moved 30 points in this time.
    stepFrames(60);
    EXPECT_FLOAT_EQ(d(), 0);
    bar->doSchedule();
    EXPECT_FLOAT_EQ(d(), 0.5f);
}

TEST_F(ProgressBarTest, ParticleInTheMaskFollowsTheMarkersHeight)
{
    Node* particle = Node::create();
    particle->setPosition(77, 5);
    bar->getMaskClip()->addChild(particle, 0, "particle");
    bar->beginProgress(10.0f, false);
    bar->getMarkerSprite()->setPositionY(12);
    bar->doSchedule();
    // Only the height is taken from the marker. The particle's x goes to 0, neither staying at 77
    // nor following the marker, which is near the left end at -149.5.
    EXPECT_EQ(particle->getPosition(), Vec2(0, 12));
}

TEST_F(ProgressBarTest, SetPercentPlacesTheMarkerAndReportsOnlyTheEnd)
{
    // `markerPercent` is kept apart from the last value because the marker and getPercent() can
    // disagree: a value above 100 counts as 100 but leaves the marker where it was.
    struct Case {
        std::vector<float> values;
        std::vector<int> reported;
        float markerPercent;
    };
    // Setting exactly 100 reports stage 3 each time, while a value above 100 reports it only if
    // the percentage is not 100 already. So {80, 120, 120} reports once, and in {120, 50, 120} the
    // 50 between them lets the second 120 report again.
    const Case cases[] = {
        {{100, 100}, {3, 3}, 100},
        {{100, 120}, {3}, 100},
        {{80, 120}, {3}, 80},
        {{80, 120, 120}, {3}, 80},
        {{120, 50, 120}, {3, 3}, 50},
        // Jumps over both stage windows: no face, no stage report.
        {{20, 70, 90}, {}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        // Each case needs a new bar, since what a value reports depends on the percentage set
        // before it.
        ProgressBar* fresh = ProgressBar::create(kBar, kFace1, kFace2, kFace3, kMask, 1);
        fresh->setPercentStage(33, 67, 100);
        std::vector<int> reported;
        fresh->stageCallback = [&](int stage) { reported.push_back(stage); };
        for (float value : c.values)
            fresh->setPercent(value);
        EXPECT_EQ(reported, c.reported);
        // One percent is 3 points of the 300, so 90 percent stands at -150 + 270 = 120.
        EXPECT_FLOAT_EQ(fresh->getMarkerSprite()->getPositionX(), -150 + 3 * c.markerPercent);
        EXPECT_EQ(fresh->getMarkerSprite()->getDescriptionPicture(), kFace1);
        EXPECT_FLOAT_EQ(fresh->getPercent(), c.values.back() > 100 ? 100 : c.values.back());
    }
}

TEST_F(ProgressBarTest, ASecondRunRestartsFromTheLeftWithTheFirstFaceAndOneMorePulse)
{
    bar->beginProgress(10.0f, true);
    // Five seconds bring the marker to about 150, where stage 0 has put the first face back. Two
    // more bring it to about 210, past the third face's window at 201.
    runFor(5.0f);
    ASSERT_EQ(face(), kFace1);
    runFor(2.0f);
    ASSERT_EQ(face(), kFace3);
    EXPECT_EQ(bar->getMarkerSprite()->getNumberOfRunningActions(), 1u);

    bar->beginProgress(10.0f, true);
    EXPECT_EQ(face(), kFace1);
    EXPECT_FLOAT_EQ(d(), 0);
    // Starting again resets face and place but leaves the first run's pulse on the marker, so the
    // new pulse makes two.
    EXPECT_EQ(bar->getMarkerSprite()->getNumberOfRunningActions(), 2u);
}

TEST_F(ProgressBarTest, PauseHoldsTheMarkerAndItsPulseUntilResumed)
{
    bar->beginProgress(10.0f, true);
    stepFrames(40);
    bar->pauseProgress();
    const float heldAt = d();
    const float heldScale = bar->getMarkerSprite()->getScale();
    stepFrames(30);
    EXPECT_FLOAT_EQ(d(), heldAt);
    EXPECT_FLOAT_EQ(bar->getMarkerSprite()->getScale(), heldScale);

    bar->resumeProgress();
    stepFrames(10);
    // Ten frames of 0.5 are 5 points, counted from the held place: the 30 paused frames are not
    // caught up.
    EXPECT_FLOAT_EQ(d(), heldAt + 5);
    EXPECT_NE(bar->getMarkerSprite()->getScale(), heldScale);

    bar->stopProgress();
    stepFrames(10);
    // Stopping leaves the marker where it is; only a new run takes it back to the left end.
    EXPECT_FLOAT_EQ(d(), heldAt + 5);
}

// A run of no time used to divide by zero; it now crosses the bar in one
// step that reports everything on the way.
TEST_F(ProgressBarTest, ARunOfNoTimeFinishesInOneStep)
{
    for (float duration : {0.0f, -1.0f}) {
        SCOPED_TRACE(duration);
        reports.clear();
        bar->beginProgress(duration, true);
        EXPECT_TRUE(std::isfinite(bar->getStepLength()));
        stepFrames(1);
        // In a single step the stages come in numerical order, unlike the 1, 0, 2, 3 of a timed
        // run, so a listener cannot rely on one order for both.
        EXPECT_EQ(stages(), (std::vector<int>{0, 1, 2, 3}));
        EXPECT_TRUE(std::isfinite(d()));
        EXPECT_LE(d(), 300);
        stepFrames(5);
        EXPECT_EQ(reports.size(), 4u);
    }
}

}  // namespace
