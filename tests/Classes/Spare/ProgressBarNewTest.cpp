// The timed bar on a 100-point bar picture: which marks fire in which step,
// the section colours, pausing, the self-removal, and runs of no time.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "Spare/ProgressBarNew.h"
#include "kiln/base/RefPtr.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/image/Image.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const Color3B kFirst(200, 0, 0), kSecond(0, 200, 0), kThird(0, 0, 200);

class ProgressBarNewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        barH = writePicture("bar_h.png", 100, 20);
        barV = writePicture("bar_v.png", 20, 100);
        scene = Scene::create();
        runScene(scene);
    }

    std::string writePicture(const std::string& name, int w, int h)
    {
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 255);
        Image image;
        image.initWithRawData(rgba.data(), w, h);
        const std::string path = writablePath() + name;
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // method returns a string.
        EXPECT_TRUE(image.saveToPNG(path));
        return path;
    }

    // A bar with sections ending at 30 and 60 and the counts given, on the
    // stage, recording its marks. Both pictures are 100 points long.
    ProgressBarNew* makeBar(int c1, int c2, int c3, ProgressBarNew::Direction direction = ProgressBarNew::HORIZONTAL,
                            float first = 30, float second = 60)
    {
        const std::string& picture = direction == ProgressBarNew::HORIZONTAL ? barH : barV;
        ProgressBarNew* bar = ProgressBarNew::create(picture, picture, picture, direction);
        bar->setFlag(first, second, c1, c2, c3);
        bar->firstColor = kFirst;
        bar->secondColor = kSecond;
        bar->thirdColor = kThird;
        // Checks at each mark that the bar is still in the scene, so the last mark has to be
        // reported before the bar removes itself, even when both happen in one step.
        bar->progressCallback = [this](ProgressBarNew* sender, int mark) {
            EXPECT_EQ(sender->getParent(), scene);
            marks.push_back(mark);
        };
        bar->setPosition(320, 480);
        scene->addChild(bar);
        // The scene's reference goes when the bar removes itself; this one keeps the pointer valid
        // for the checks after the run.
        held.emplace_back(bar);  // looked at after it has removed itself
        return bar;
    }

    // Steps by doSchedule alone until the bar has gone (or 100 steps).
    void stepToTheEnd(ProgressBarNew* bar, std::vector<Color3B>* colours = nullptr, size_t* stepsTaken = nullptr)
    {
        bar->stopProgress();
        size_t steps = 0;
        // The limit ends the loop for a bar that never leaves. The smallest step run through here,
        // 7 points, needs 15 steps.
        while (bar->getParent() && steps < 100) {
            const size_t before = marks.size();
            bar->doSchedule();
            ++steps;
            // One colour for each step that fired, read after the step, so it is the tint the mark
            // left behind.
            if (colours && marks.size() > before)
                colours->push_back(bar->barSprite->getColor());
        }
        if (stepsTaken)
            *stepsTaken = steps;
    }

    std::string barH, barV;
    Scene* scene = nullptr;
    std::vector<int> marks;
    std::vector<RefPtr<ProgressBarNew>> held;
};

TEST_F(ProgressBarNewTest, BuiltMaskedWithTheBarBehindTheBackground)
{
    ProgressBarNew* bar = makeBar(2, 2, 2);
    EXPECT_EQ(bar->clipNode->getLocalZOrder(), 2);
    EXPECT_EQ(bar->clipNode->getAlphaThreshold(), 0.5f);
    EXPECT_EQ(bar->barSprite->getParent(), bar->clipNode);
    EXPECT_EQ(bar->barSprite->getLocalZOrder(), 10);
    EXPECT_EQ(bar->barSprite->getPosition(), Vec2(0, 10));
    EXPECT_EQ(bar->bgSprite->getLocalZOrder(), 0);
    EXPECT_EQ(makeBar(2, 2, 2, ProgressBarNew::VERTICAL)->barSprite->getPosition(), Vec2(10, 0));
}

TEST_F(ProgressBarNewTest, RunByFramesEveryMarkFiresOnceInOrderWithTheSectionColours)
{
    ProgressBarNew* bar = makeBar(2, 2, 2);
    bar->beginProgress(3.0f / 7.0f);  // about 7 points a frame
    // On this 100-point bar the step comes to 3 / duration points, so 3/7 gives 7. Near and not
    // equal, as 3/7 has no exact binary form.
    EXPECT_NEAR(bar->getStep(), 7.0f, 1e-4);
    EXPECT_EQ(bar->getFilledLength(), 0);
    EXPECT_EQ(bar->barSprite->getColor(), kFirst);

    std::vector<Color3B> colours;
    for (int frame = 0; frame < 30 && bar->getParent(); ++frame) {
        const size_t before = marks.size();
        stepFrames(1);
        if (marks.size() > before)
            colours.push_back(bar->barSprite->getColor());
    }
    // The marks lie at 15, 30, 45, 60, 80 and 100, each section split evenly by its count. Steps
    // of 7 land less than one step short of them at 14, 28, 42, 56, 77 and 98, once for each mark.
    // The colour changes with the marks that end a section, 2 at 30 and 4 at 60.
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(colours, (std::vector<Color3B>{kFirst, kSecond, kSecond, kThird, kThird, kThird}));
    EXPECT_EQ(bar->getParent(), nullptr);
}

TEST_F(ProgressBarNewTest, WhichMarksFireByStep)
{
    // Steps with an exact binary form, so that landings exactly on a mark,
    // or exactly one step before it, really happen.
    struct Case {
        const char* what;
        float first, second;
        int c1, c2, c3;
        float step;
        std::vector<int> expected;
        ProgressBarNew::Direction direction = ProgressBarNew::HORIZONTAL;
    };
    // Row one has marks at 25, 50, 75 and 100. Landings at 12.5 and 25 both report mark 1, since a
    // mark counts from exactly one step before it up to the mark itself, so eight landings give
    // eight calls. In row two the landing at 30 reports mark 2 alone, although mark 1 at 15 was
    // passed: a step reports one mark at most.
    const std::vector<Case> cases = {
        {"one step before and on each mark", 50, 75, 2, 1, 1, 12.5f, {1, 1, 2, 2, 3, 3, 4, 4}},
        {"a step longer than the spacing", 30, 60, 2, 2, 2, 30, {2, 4, 6}},
        {"no marks", 30, 60, 0, 0, 0, 7, {}},
        {"one mark in section one", 30, 60, 1, 2, 2, 7, {1, 2, 3, 4, 5}},
        {"along y", 30, 60, 2, 2, 2, 30, {2, 4, 6}, ProgressBarNew::VERTICAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bars all append to this one list, so it has to be emptied before the next one runs.
        marks.clear();
        ProgressBarNew* bar = makeBar(c.c1, c.c2, c.c3, c.direction, c.first, c.second);
        bar->beginProgress(1.0f);
        // Set after beginProgress, which works out a step of its own from the duration; one second
        // would leave 3 points.
        bar->step = c.step;
        stepToTheEnd(bar);
        EXPECT_EQ(marks, c.expected);
        EXPECT_EQ(bar->getParent(), nullptr);
    }
}

TEST_F(ProgressBarNewTest, WithOneMarkInSectionOneTheSecondColourComesAtMarkTwo)
{
    ProgressBarNew* bar = makeBar(1, 2, 2);
    bar->beginProgress(3.0f / 7.0f);
    std::vector<Color3B> colours;
    // Marks now lie at 30, 45, 60, 80 and 100. Mark 1 ends the first section but is still seen in
    // the first colour, while mark 3, the end of the second section, already shows the third.
    stepToTheEnd(bar, &colours);
    EXPECT_EQ(marks, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(colours, (std::vector<Color3B>{kFirst, kSecond, kThird, kThird, kThird}));
}

TEST_F(ProgressBarNewTest, PauseHidesTheBarAndResumeGoesOnFromWhereItStopped)
{
    ProgressBarNew* bar = makeBar(2, 2, 2);
    bar->beginProgress(1.0f);  // 3 points a frame
    stepFrames(5);
    const float filled = bar->getFilledLength();
    EXPECT_NEAR(filled, 15, 1e-3);
    bar->pauseProgress();
    EXPECT_FALSE(bar->isVisible());
    stepFrames(20);
    EXPECT_EQ(bar->getFilledLength(), filled);
    bar->resumeProgress();
    EXPECT_TRUE(bar->isVisible());
    stepFrames(2);
    EXPECT_NEAR(bar->getFilledLength(), filled + 6, 1e-3);

    // Unlike a pause, a stop leaves the bar in view; the filled length stays at 15 + 6 = 21
    // points.
    bar->stopProgress();
    stepFrames(5);
    EXPECT_NEAR(bar->getFilledLength(), filled + 6, 1e-3);
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(ProgressBarNewTest, WhenFullItLeavesItsParentWithoutMovingInThatStep)
{
    ProgressBarNew* bar = makeBar(2, 2, 2);
    bar->beginProgress(3.0f / 7.0f);
    Vec2 last;
    while (bar->getParent()) {
        // Taken before each frame, so when the loop ends it holds the place the bar had ahead of
        // the step that removed it. At 7 points a step that is 98: the next landing would be 105,
        // past the full 100, and is not carried out.
        last = bar->barSprite->getPosition();
        stepFrames(1);
    }
    EXPECT_EQ(bar->barSprite->getPosition(), last);
    EXPECT_LT(bar->getFilledLength(), 100);
    EXPECT_FALSE(bar->isUpdateScheduled());
}

TEST_F(ProgressBarNewTest, ARunOfNoTimeFillsTheBarInOneStep)
{
    // NaN compares false with any number, so a check for duration <= 0 alone would let it through.
    for (float duration : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(duration);
        marks.clear();
        clearLog();
        ProgressBarNew* bar = makeBar(2, 2, 2);
        bar->beginProgress(duration);
        // The whole length becomes the step, so one doSchedule call covers 0 to 100 and marks 1 to
        // 5 are passed without a report.
        EXPECT_EQ(bar->getStep(), 100);
        size_t steps = 0;
        stepToTheEnd(bar, nullptr, &steps);
        EXPECT_EQ(steps, 1u);
        EXPECT_EQ(bar->getParent(), nullptr);
        // That one step lands on the last mark.
        EXPECT_EQ(marks, (std::vector<int>{6}));
        EXPECT_EQ(loggedStartingWith("ProgressBarNew: a run of").size(), 1u);
    }
}

}  // namespace
