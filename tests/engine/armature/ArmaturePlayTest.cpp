// Playing movements: loop settings and their events, frame timing, jumps,
// pausing, speed, blending and frame events.
#include "ArmatureTestSupport.h"
#include "../platform/LogCapture.h"

using armaturetest::ArmatureTest;
using kiln::Armature;
using kiln::MovementEventType;

namespace {

struct LoopCase {
    const char* movement;
    int loop;
    int duration;
    bool repeats;
};

class ArmatureLoopTest : public ArmatureTest, public ::testing::WithParamInterface<LoopCase> {};

}  // namespace

// -1 takes the file's flag (walk repeats, wave does not), 0 plays once, 1
// repeats. Once: one COMPLETE, exactly `duration` frames after the play,
// ending on the last frame. Repeating: a LOOP_COMPLETE every `duration`
// frames and never a COMPLETE.
TEST_P(ArmatureLoopTest, LoopSettingDecidesTheEvents)
{
    const LoopCase& c = GetParam();
    Armature* a = makeStick();
    uint64_t start = now();
    a->getAnimation()->play(c.movement, 0, c.loop);
    stepFrames(c.duration * 2 + 5);

    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].type, MovementEventType::START);
    EXPECT_EQ(events[0].movement, c.movement);
    EXPECT_EQ(events[0].frame, start + 1);
    EXPECT_EQ(a->getAnimation()->isLooping(), c.repeats);
    if (c.repeats) {
        ASSERT_EQ(countEvents(MovementEventType::LOOP_COMPLETE), 2u);
        EXPECT_EQ(countEvents(MovementEventType::COMPLETE), 0u);
        EXPECT_EQ(events[1].frame, start + c.duration);
        EXPECT_EQ(events[2].frame, start + 2 * c.duration);
        EXPECT_EQ(events[1].movement, c.movement);
        EXPECT_TRUE(a->getAnimation()->isPlaying());
        EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 5);
    } else {
        ASSERT_EQ(countEvents(MovementEventType::COMPLETE), 1u);
        EXPECT_EQ(countEvents(MovementEventType::LOOP_COMPLETE), 0u);
        EXPECT_EQ(events[1].type, MovementEventType::COMPLETE);
        EXPECT_EQ(events[1].movement, c.movement);
        EXPECT_EQ(events[1].frame, start + c.duration);
        EXPECT_TRUE(a->getAnimation()->isComplete());
        EXPECT_FALSE(a->getAnimation()->isPlaying());
        EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), c.duration - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Loops, ArmatureLoopTest,
                         ::testing::Values(LoopCase{"walk", -1, 60, true}, LoopCase{"wave", -1, 30, false},
                                           LoopCase{"walk", 0, 60, false}, LoopCase{"wave", 1, 30, true}));

// One movement frame per engine frame at 60 frames per second; frame 0
// shows at once and the first step comes in the frame after the play.
TEST_F(ArmatureTest, OneMovementFramePerEngineFrame)
{
    Armature* a = makeStick();
    kiln::Bone* root = a->getBone("root");
    a->getAnimation()->play("walk");
    EXPECT_EQ(a->getAnimation()->getCurrentMovementID(), "walk");
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 0);
    EXPECT_FLOAT_EQ(root->getWorldInfo().x, 0);
    for (int k = 1; k <= 59; ++k) {
        stepFrames(1);
        ASSERT_EQ(a->getAnimation()->getCurrentFrameIndex(), k);
        ASSERT_NEAR(root->getWorldInfo().x, k, 1e-3);
    }
    stepFrames(1);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 0);
}

// The file's frame rate and the speed scale stretch time the same way.
TEST_F(ArmatureTest, FrameRateAndSpeedScaleSetThePace)
{
    std::string slow = armaturetest::kStickFigure;
    slow.replace(slow.find("\"stick\""), 7, "\"slow\"");
    slow.replace(slow.find("\"frameRate\": 60"), 15, "\"frameRate\": 30");
    ASSERT_TRUE(kiln::ArmatureDataManager::getInstance()->addArmatureFileInfo(writeDescription("slow.json", slow)));
    Armature* halfRate = Armature::create("slow");
    Armature* halfSpeed = makeStick();
    ASSERT_NE(halfRate, nullptr);
    scene->addChild(halfRate);
    halfSpeed->getAnimation()->setSpeedScale(0.5f);
    halfRate->getAnimation()->play("walk");
    halfSpeed->getAnimation()->play("walk");
    stepFrames(21);
    EXPECT_EQ(halfRate->getAnimation()->getCurrentFrameIndex(), 10);
    EXPECT_EQ(halfSpeed->getAnimation()->getCurrentFrameIndex(), 10);
    EXPECT_NEAR(halfSpeed->getBone("root")->getWorldInfo().x, 10.5f, 1e-3);
}

// gotoAndPause shows the frame and holds it, sending nothing; resume goes
// on from there; frames past the end are held at the last one.
TEST_F(ArmatureTest, GoToFrameAndPause)
{
    Armature* a = makeStick();
    kiln::ArmatureAnimation* anim = a->getAnimation();
    anim->play("walk");
    stepFrames(10);
    events.clear();

    anim->gotoAndPause(40);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 40);
    EXPECT_NEAR(a->getBone("root")->getWorldInfo().x, 40, 1e-3);
    EXPECT_EQ(a->getBone("hand")->getDisplayIndex(), 1);
    stepFrames(30);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 40);
    EXPECT_TRUE(anim->isPaused());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(events.empty());

    anim->resume();
    stepFrames(1);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 41);

    anim->gotoAndPause(500);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 59);
    anim->gotoAndPlay(5);
    stepFrames(2);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 7);
}

// The start-then-jump pattern: play, then at once go to a frame and pause.
// The movement's START still arrives; the frame holds.
TEST_F(ArmatureTest, PlayThenJumpHoldsTheFrame)
{
    Armature* a = makeStick();
    a->getAnimation()->play("wave");
    a->getAnimation()->gotoAndPause(29);
    stepFrames(40);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, MovementEventType::START);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 29);
    EXPECT_NEAR(a->getBone("arm")->getWorldInfo().rotation, 90, 1e-3);
    EXPECT_FALSE(a->getAnimation()->isComplete());
}

// stop freezes the pose and silences the movement; playing again restarts
// from frame 0; a jump without any movement is only logged.
TEST_F(ArmatureTest, StopRestartAndMisuse)
{
    platformtest::LogCapture logs;
    Armature* a = makeStick();
    kiln::ArmatureAnimation* anim = a->getAnimation();
    anim->gotoAndPause(10);
    EXPECT_TRUE(logs.contains("no movement to go to frame 10"));
    EXPECT_EQ(anim->getCurrentMovementID(), "");

    anim->play("wave");
    stepFrames(10);
    anim->stop();
    float held = a->getBone("arm")->getWorldInfo().rotation;
    stepFrames(40);
    EXPECT_FLOAT_EQ(a->getBone("arm")->getWorldInfo().rotation, held);
    EXPECT_EQ(countEvents(MovementEventType::COMPLETE), 0u);
    EXPECT_EQ(anim->getCurrentMovementID(), "wave");

    anim->play("wave");
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0);
    EXPECT_FLOAT_EQ(a->getBone("arm")->getWorldInfo().rotation, 0);

    anim->play("fly");
    EXPECT_TRUE(logs.contains("no movement fly"));
    EXPECT_EQ(anim->getCurrentMovementID(), "wave");
    anim->playWithIndex(7);
    EXPECT_TRUE(logs.contains("no movement at 7"));
    anim->playWithIndex(2);
    EXPECT_EQ(anim->getCurrentMovementID(), "hold");
    EXPECT_EQ(anim->getMovementCount(), 3u);
}

// A movement's bones go back to their rest pose when the next movement does
// not move them; blending slides there over the given frames instead.
TEST_F(ArmatureTest, BlendSlidesFromThePoseItHad)
{
    Armature* a = makeStick();
    kiln::Bone* root = a->getBone("root");
    a->getAnimation()->play("walk");
    stepFrames(40);
    ASSERT_NEAR(root->getWorldInfo().x, 40, 1e-3);

    a->getAnimation()->play("hold", 0);
    EXPECT_NEAR(root->getWorldInfo().x, 0, 1e-3);

    a->getAnimation()->play("walk");
    stepFrames(40);
    a->getAnimation()->play("hold", 4);
    EXPECT_NEAR(root->getWorldInfo().x, 40, 1e-3);
    stepFrames(1);
    EXPECT_NEAR(root->getWorldInfo().x, 30, 1e-3);
    stepFrames(3);
    EXPECT_NEAR(root->getWorldInfo().x, 0, 1e-3);
}

// Frame events come when playing reaches their frame, on every round.
TEST_F(ArmatureTest, FrameEventsOnEveryRound)
{
    Armature* a = makeStick();
    std::vector<std::pair<std::string, uint64_t>> marks;
    a->getAnimation()->setFrameEventCallFunc([&](Armature*, const std::string& name, int frame) {
        marks.emplace_back(name + "@" + std::to_string(frame), now());
    });
    uint64_t start = now();
    a->getAnimation()->play("walk");
    stepFrames(100);
    ASSERT_EQ(marks.size(), 4u);
    EXPECT_EQ(marks[0], std::make_pair(std::string("step0@0"), start + 1));
    EXPECT_EQ(marks[1], std::make_pair(std::string("step@30"), start + 30));
    EXPECT_EQ(marks[2], std::make_pair(std::string("step0@0"), start + 60));
    EXPECT_EQ(marks[3], std::make_pair(std::string("step@30"), start + 90));
}

// A callback may start another movement or take the armature off the stage.
TEST_F(ArmatureTest, CallbacksMayPlayAndRemove)
{
    Armature* a = makeStick();
    std::vector<std::string> seen;
    a->getAnimation()->setMovementEventCallFunc(
        [&](Armature* arm, MovementEventType type, const std::string& name) {
            seen.push_back(name + (type == MovementEventType::COMPLETE ? ":done" : ":other"));
            if (type == MovementEventType::COMPLETE && name == "wave")
                arm->getAnimation()->play("hold");
            else if (type == MovementEventType::COMPLETE && name == "hold")
                arm->removeFromParent();
        });
    a->getAnimation()->play("wave");
    stepFrames(45);
    EXPECT_EQ(seen, (std::vector<std::string>{"wave:other", "wave:done", "hold:other", "hold:done"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// A looping movement whose file asks for a huge speed used to report one
// LOOP_COMPLETE per round in a single update: millions of events, or a loop
// that never ended once subtracting the duration no longer changed the
// position. At most kMaxRoundsPerUpdate rounds are reported, and the
// movement goes on from inside its frames.
TEST_F(ArmatureTest, AHugeSpeedReportsABoundedNumberOfRoundsAFrame)
{
    const std::string text = R"({"armature": "spinner", "bones": [{"name": "b"}],
      "movements": [{"name": "spin", "duration": 2, "loop": true, "speed": SPEED,
                     "bones": {"b": [{"frame": 0, "x": 0}, {"frame": 1, "x": 1}]}}]})";
    for (const char* speed : {"1e6", "3e38"}) {
        SCOPED_TRACE(speed);
        kiln::ArmatureDataManager::destroyInstance();
        std::string description = text;
        description.replace(description.find("SPEED"), 5, speed);
        ASSERT_TRUE(kiln::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            writeDescription(std::string("spinner") + speed + ".json", description)));
        Armature* a = Armature::create("spinner");
        ASSERT_NE(a, nullptr);
        scene->addChild(a);
        events.clear();
        record(a);
        a->getAnimation()->play("spin");
        stepFrames(3);
        // One update a frame, each with as many rounds as it may report.
        EXPECT_EQ(countEvents(MovementEventType::LOOP_COMPLETE), 3u * kiln::ArmatureAnimation::kMaxRoundsPerUpdate);
        EXPECT_TRUE(a->getAnimation()->isPlaying());
        const int frame = a->getAnimation()->getCurrentFrameIndex();
        EXPECT_TRUE(frame == 0 || frame == 1) << frame;
        a->removeFromParent();
    }
}
