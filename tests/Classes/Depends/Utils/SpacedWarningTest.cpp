// A warning voice at most once in its spacing, across screens, and heard
// again on a later screen when the one that warned left early.
#include <gtest/gtest.h>

#include "../../ScreenTest.h"
#include "Depends/Utils/SpacedWarning.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

class SpacedWarningTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        first = Layer::create();
        scene->addChild(first);
        runScene(scene);
    }
    Layer* first = nullptr;
};

TEST_F(SpacedWarningTest, PlaysAtMostOnceInItsSpacing)
{
    SpacedWarning warning("vo_watch_out.mp3");
    EXPECT_TRUE(warning.warn(first));
    EXPECT_TRUE(warning.isWarned());
    for (int i = 0; i < 7; ++i) {
        runFor(0.5f);
        warning.warn(first);
    }
    EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), 1);
    runFor(0.55f);
    EXPECT_FALSE(warning.isWarned());
    EXPECT_TRUE(warning.warn(first));
    EXPECT_EQ(countEffect("sound/vo_watch_out.mp3"), 2);

    // Two warnings on one screen keep their own spacing.
    SpacedWarning other("vo_watch_out.mp3", 1.0f);
    EXPECT_TRUE(other.warn(first));
    runFor(1.05f);
    EXPECT_FALSE(other.isWarned());
    EXPECT_TRUE(warning.isWarned());
}

TEST_F(SpacedWarningTest, AScreenLeavingWithTheClearPendingClearsIt)
{
    SpacedWarning warning("vo_watch_out.mp3");
    // Held, as the engine holds a screen through its exit.
    const RefPtr<Node> second(Node::create());
    first->addChild(second.get());
    stepFrames(1);
    warning.warn(second.get());
    runFor(1.0f);
    // Another screen leaving changes nothing; the one that warned does,
    // even once taken off with its timers.
    warning.screenLeft(first);
    EXPECT_TRUE(warning.isWarned());
    second->removeFromParent();
    warning.screenLeft(second.get());
    EXPECT_FALSE(warning.isWarned());
    EXPECT_TRUE(warning.warn(first));

    // Once the spacing is over, leaving has nothing left to clear.
    runFor(4.05f);
    EXPECT_FALSE(warning.isWarned());
    EXPECT_TRUE(warning.warn(first));
    warning.screenLeft(nullptr);
    EXPECT_TRUE(warning.isWarned());
    EXPECT_FALSE(warning.warn(nullptr));
}

}  // namespace
