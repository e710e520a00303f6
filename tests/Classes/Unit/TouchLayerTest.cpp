// The full-screen gesture layer: every touch is claimed and forwarded,
// nothing is swallowed, and a cancelled touch reports no end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "Unit/TouchLayer.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

class TouchLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        // Content is added before the gesture layer, so the gestures lie above whatever a test
        // puts in it.
        content = Layer::create();
        scene->addChild(content);
        gestures = TouchLayer::create();
        scene->addChild(gestures);
        runScene(scene);
    }

    // Sets one recorder per phase. Each appends the phase and the touch's x cut to a whole number,
    // so a touch at (5, 950) is logged as "began 5". It is not part of SetUp, so a test can first
    // use the layer with no callbacks.
    void listen()
    {
        auto record = [this](const char* phase) {
            // The phase is copied into the inner lambda, which outlives this call. It points at a
            // string literal, so it stays valid.
            return [this, phase](Touch* t, Event*) {
                phases.push_back(phase + std::string(" ") + std::to_string(static_cast<int>(t->getLocation().x)));
            };
        };
        gestures->touchBeganCallback = record("began");
        gestures->touchMovedCallback = record("moved");
        gestures->touchEndedCallback = record("ended");
    }

    Layer* content = nullptr;
    TouchLayer* gestures = nullptr;
    std::vector<std::string> phases;
};

TEST_F(TouchLayerTest, ATouchAnywhereIsForwardedPhaseByPhase)
{
    listen();
    touchDown(0, 5, 950);
    stepFrames(1);
    touchMove(0, 40, 900);
    stepFrames(1);
    touchUp(0, 60, 900);
    stepFrames(1);
    EXPECT_EQ(phases, (std::vector<std::string>{"began 5", "moved 40", "ended 60"}));
}

TEST_F(TouchLayerTest, WithOrWithoutCallbacksItClaimsTheTouchAndLetsItThrough)
{
    // A prop below the layer still gets the touch and follows the finger.
    DragNode* prop = DragNode::create("content/common/button/btn_home.png");
    prop->setPosition(300, 400);
    content->addChild(prop);
    stepFrames(1);
    // Asked before listen(), so the claim is shown to hold with no callback set.
    Touch probe;
    EXPECT_TRUE(gestures->TouchBegan(&probe, nullptr));

    touchDown(0, 300, 400);
    stepFrames(1);
    touchMove(0, 330, 380);
    stepFrames(1);
    touchUp(0, 330, 380);
    stepFrames(1);
    EXPECT_EQ(prop->getPosition(), Vec2(330, 380));

    // The same drag backwards, now with callbacks: the prop must return to (300, 400) while the
    // three phases are logged, so listening does not take the touch from it.
    listen();
    touchDown(0, 330, 380);
    stepFrames(1);
    touchMove(0, 300, 400);
    stepFrames(1);
    touchUp(0, 300, 400);
    stepFrames(1);
    EXPECT_EQ(phases, (std::vector<std::string>{"began 330", "moved 300", "ended 300"}));
    EXPECT_EQ(prop->getPosition(), Vec2(300, 400));
}

TEST_F(TouchLayerTest, ACancelledTouchReportsNoEnd)
{
    listen();
    touchDown(0, 100, 100);
    stepFrames(1);
    touchMove(0, 120, 100);
    stepFrames(1);
    // The cancel adds no entry, so the log ends with the move.
    touchCancel(0, 120, 100);
    stepFrames(1);
    EXPECT_EQ(phases, (std::vector<std::string>{"began 100", "moved 120"}));

    // The next touch is heard from its start.
    phases.clear();
    tap(200, 200);
    EXPECT_EQ(phases, (std::vector<std::string>{"began 200", "ended 200"}));
}

}  // namespace
