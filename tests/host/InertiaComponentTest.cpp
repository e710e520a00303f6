#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HostTest.h"
#include "InertiaComponent.h"
#include "OperateListner.h"
#include "kiln/action/RotateBy.h"
#include "kiln/node/Node.h"
#include "kiln/node/Scene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Heard {
    std::string name;
    float value;
    float rotation;  // the owner's, when it was heard
};

class InertiaComponentTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        kiln::Scene* scene = kiln::Scene::create();
        runScene(scene);
        owner = kiln::Node::create();
        scene->addChild(owner);
        inertia = InertiaComponent::create();
        inertia->setInvokeAction(kiln::RotateBy::create(0, 60));
        owner->addComponent(inertia);
        for (const char* name : {InertiaComponent::kInvoking, InertiaComponent::kCoasting, InertiaComponent::kStopped}) {
            inertia->addListners(name, [this](RJComponent*, OperateListner* e) {
                float v = e->getData().has_value() ? dynAny_cast<float>(e->getData()) : NAN;
                heard.push_back({e->getEventName(), v, owner->getRotation()});
            });
        }
    }
    // One move per frame: a move of `speed x frame` gives a sample of `speed`.
    void moveAtSpeeds(const std::vector<float>& speeds)
    {
        for (float s : speeds) {
            stepFrames(1);
            inertia->Invoke(s * kFrame);
        }
    }
    kiln::Node* owner = nullptr;
    InertiaComponent* inertia = nullptr;
    std::vector<Heard> heard;
};

TEST_F(InertiaComponentTest, SpeedIsTheMeanOfTheSixSamplesNearestTheRingMean)
{
    // Mean 16: the nearest six are 2..7, whose mean is 4.5; 1 and 100 are out.
    moveAtSpeeds({1, 2, 3, 4, 5, 6, 7});
    float before = owner->getRotation();
    moveAtSpeeds({100});
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.back().name, InertiaComponent::kInvoking);
    EXPECT_NEAR(heard.back().value, 4.5f, 1e-3f);
    // Sent before the turn; the turn is 60 degrees x speed x one frame.
    EXPECT_FLOAT_EQ(heard.back().rotation, before);
    EXPECT_NEAR(owner->getRotation() - before, 60 * 4.5f * kFrame, 1e-3f);
    EXPECT_EQ(inertia->getSampleCount(), 8u);
}

TEST_F(InertiaComponentTest, RingHoldsTheLatestSixteenSamples)
{
    // Six fives and ten thousands remain: the mean (626.9) is nearest the
    // thousands. Had the older fives stayed, the fives would win.
    moveAtSpeeds(std::vector<float>(16, 5.0f));
    moveAtSpeeds(std::vector<float>(10, 1000.0f));
    EXPECT_EQ(inertia->getSampleCount(), 16u);
    EXPECT_NEAR(inertia->getSpeed(), 1000.0f, 1e-2f);
}

TEST_F(InertiaComponentTest, FirstMovesAndMovesWithinOneFrame)
{
    // No previous call: the move stands for one frame.
    stepFrames(1);
    inertia->Invoke(0.1f);
    EXPECT_NEAR(inertia->getSpeed(), 6.0f, 1e-4f);
    EXPECT_NEAR(owner->getRotation(), 6.0f, 1e-4f);  // 60 x 6 x 1/60

    // A second move in the same frame: no division by zero, the frame's
    // sample holds both moves, and no extra turn.
    inertia->Invoke(0.05f);
    EXPECT_TRUE(std::isfinite(inertia->getSpeed()));
    EXPECT_NEAR(inertia->getSpeed(), 9.0f, 1e-4f);
    EXPECT_EQ(inertia->getSampleCount(), 1u);
    EXPECT_NEAR(owner->getRotation(), 6.0f, 1e-4f);

    // Two frames later: the move is spread over two frames.
    stepFrames(2);
    inertia->Invoke(0.2f);
    EXPECT_EQ(inertia->getSampleCount(), 2u);
    EXPECT_NEAR(inertia->getSpeed(), (9.0f + 6.0f) / 2, 1e-4f);
    EXPECT_NEAR(owner->getRotation(), 6.0f + 60 * 7.5f * 2 * kFrame, 1e-3f);
}

TEST_F(InertiaComponentTest, RestedFingerStartsANewRing)
{
    moveAtSpeeds({50, 50, 50});
    stepFrames(30);  // half a second without moves or stopInvoke
    inertia->Invoke(2 * kFrame);
    EXPECT_EQ(inertia->getSampleCount(), 1u);
    EXPECT_NEAR(inertia->getSpeed(), 2.0f, 1e-4f);
}

TEST_F(InertiaComponentTest, CoastingDecaysByTwoPercentAFrameThenStops)
{
    moveAtSpeeds({1.2f, 1.2f});
    heard.clear();
    inertia->stopInvoke();
    EXPECT_EQ(inertia->getSampleCount(), 0u);
    float start = owner->getRotation();
    runFor(2.0f);

    // |speed x dt| starts at 0.02; it is tested before each decay, so 35
    // frames coast (0.02 x 0.98^34 > 0.01 >= 0.02 x 0.98^35), then it stops.
    ASSERT_EQ(heard.size(), 36u);
    float expected = 1.2f * kFrame;
    float turned = 0;
    for (size_t i = 0; i < 35; ++i) {
        expected *= 0.98f;
        EXPECT_EQ(heard[i].name, InertiaComponent::kCoasting);
        EXPECT_NEAR(heard[i].value, expected, 1e-6f) << i;
        turned += 60 * heard[i].value;
        EXPECT_NEAR(heard[i].rotation - start, turned, 1e-3f) << i;
    }
    EXPECT_LE(std::fabs(heard[34].value), 0.01f);
    EXPECT_EQ(heard[35].name, InertiaComponent::kStopped);
    EXPECT_FALSE(inertia->isCoasting());

    // After the stop a move starts afresh as a first call.
    heard.clear();
    stepFrames(1);
    inertia->Invoke(0.1f);
    EXPECT_NEAR(inertia->getSpeed(), 6.0f, 1e-4f);
}

TEST_F(InertiaComponentTest, MoveWhileCoastingEndsTheCoast)
{
    moveAtSpeeds({60, 60});
    inertia->stopInvoke();
    stepFrames(3);
    heard.clear();
    inertia->Invoke(kFrame);
    stepFrames(5);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].name, InertiaComponent::kInvoking);
    EXPECT_NEAR(heard[0].value, 1.0f, 1e-4f);
}

}  // namespace
