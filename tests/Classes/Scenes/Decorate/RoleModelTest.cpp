// One guest on its own: its armature from the pack's files, movements by
// name that start over when asked again, the held waiting pose, its events,
// and a guest whose files are missing.
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Scenes/Decorate/RoleModel.h"
#include "kiln/armature/Armature.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

class RoleModelTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    RoleModel* guest(const std::string& name = "boy1", int sheets = 2)
    {
        RoleModel* model = RoleModel::create();
        model->setRole(name + "/", name, sheets);
        scene->addChild(model);
        return model;
    }
    static ArmatureAnimation* animation(RoleModel* model) { return model->getArmature()->getAnimation(); }

    Scene* scene = nullptr;
};

TEST_F(RoleModelTest, MakesTheNamedArmatureAsItsChild)
{
    RoleModel* model = guest();
    ASSERT_NE(model->getArmature(), nullptr);
    EXPECT_EQ(model->getArmature()->getParent(), model);
    EXPECT_EQ(model->getArmature()->getArmatureData()->name, "boy1");
    EXPECT_NE(model->getArmature()->getBone("cookie"), nullptr);

    // A second role replaces the first armature.
    Armature* first = model->getArmature();
    first->retain();
    model->setRole("boy2/", "boy2", 1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(model->getChildrenCount(), 1u);
    EXPECT_EQ(model->getArmature()->getArmatureData()->name, "boy2");
    first->release();
}

// By name it stops first and starts from frame 0, so a movement already
// playing starts over; the loop flag picks repeat or once.
TEST_F(RoleModelTest, PlayingByNameRestartsAPlayingMovement)
{
    RoleModel* model = guest();
    model->playArmation("run", true);
    stepFrames(40);
    EXPECT_EQ(animation(model)->getCurrentFrameIndex(), 40);
    model->playArmation("run", true);
    EXPECT_EQ(animation(model)->getCurrentFrameIndex(), 0);
    EXPECT_TRUE(animation(model)->isLooping());
    stepFrames(3);
    EXPECT_EQ(animation(model)->getCurrentFrameIndex(), 3);

    model->playArmation("na", false);
    EXPECT_EQ(animation(model)->getCurrentMovementID(), "na");
    EXPECT_FALSE(animation(model)->isLooping());

    // By index, the file's order: run, na, food, sad.
    model->playArmation(2, true);
    EXPECT_EQ(animation(model)->getCurrentMovementID(), "food");
    EXPECT_TRUE(animation(model)->isLooping());
}

TEST_F(RoleModelTest, GotoAndPauseHoldsTheFrame)
{
    RoleModel* model = guest();
    model->playArmation("run", true);
    stepFrames(10);
    model->gotoAndPause(135);
    stepFrames(30);
    EXPECT_EQ(animation(model)->getCurrentMovementID(), "run");
    EXPECT_EQ(animation(model)->getCurrentFrameIndex(), 135);
    EXPECT_FALSE(animation(model)->isPlaying());
}

// Every movement event reaches the callback with the armature and the
// movement's name; without a callback they go nowhere.
TEST_F(RoleModelTest, MovementEventsReachTheCallback)
{
    RoleModel* model = guest();
    model->playArmation("na", false);
    stepFrames(70);  // no callback yet: nothing to hear, nothing breaks

    struct Event {
        Armature* armature;
        MovementEventType type;
        std::string movement;
    };
    std::vector<Event> events;
    model->movementCallback = [&](Armature* a, MovementEventType t, const std::string& m) { events.push_back({a, t, m}); };
    model->playArmation("na", false);
    stepFrames(61);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, MovementEventType::START);
    EXPECT_EQ(events[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(events[1].movement, "na");
    EXPECT_EQ(events[1].armature, model->getArmature());
}

TEST_F(RoleModelTest, AGuestWithoutFilesIsLoggedAndDoesNothing)
{
    RoleModel* model = guest("boy9", 1);
    EXPECT_EQ(model->getArmature(), nullptr);
    EXPECT_EQ(model->getChildrenCount(), 0u);
    EXPECT_EQ(countLogged("RoleModel: no armature \"boy9\""), 1);
    model->playArmation("run", true);
    model->playArmation(0, false);
    model->gotoAndPause(135);
    stepFrames(2);
}

}  // namespace
