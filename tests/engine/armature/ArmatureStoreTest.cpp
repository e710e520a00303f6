// The data store: loading, removing by key, destroying, and armatures that
// outlive their definitions; broken and unknown input.
#include "ArmatureTestSupport.h"
#include "../platform/LogCapture.h"

using armaturetest::ArmatureTest;
using kiln::Armature;
using kiln::ArmatureDataManager;
using kiln::MovementEventType;

// The running armature keeps its definition: after its description is
// removed and the whole store destroyed it still plays by name, with its
// bones and events, while new armatures of that name can no longer be made.
TEST_F(ArmatureTest, ArmatureOutlivesItsDataAndTheStore)
{
    platformtest::LogCapture logs;
    std::string path = loadStickFigure();
    Armature* a = makeStick();
    a->getAnimation()->play("walk");
    stepFrames(5);

    ArmatureDataManager::getInstance()->removeArmatureFileInfo(path);
    EXPECT_FALSE(ArmatureDataManager::getInstance()->isArmatureFileInfoLoaded(path));
    EXPECT_EQ(ArmatureDataManager::getInstance()->getArmatureData("stick"), nullptr);
    ArmatureDataManager::destroyInstance();
    EXPECT_EQ(Armature::create("stick"), nullptr);
    EXPECT_TRUE(logs.contains("no armature named stick"));

    stepFrames(5);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 10);
    events.clear();
    a->getAnimation()->play("wave", -1, 0);
    a->getBone("hand")->changeDisplayWithIndex(0, true);
    stepFrames(30);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].type, MovementEventType::COMPLETE);
    EXPECT_EQ(events[1].movement, "wave");
    EXPECT_NEAR(a->getBone("arm")->getWorldInfo().rotation, 90, 1e-3);

    // The store can be filled again and gives new armatures.
    loadStickFigure();
    EXPECT_NE(Armature::create("stick"), nullptr);
}

// Removal goes by the exact text of the load; other texts change nothing.
TEST_F(ArmatureTest, RemovalKeyIsTheTextOfTheLoad)
{
    std::string path = loadStickFigure();
    ArmatureDataManager* store = ArmatureDataManager::getInstance();
    // Loading again is harmless and keeps one definition.
    EXPECT_TRUE(store->addArmatureFileInfo(path));
    EXPECT_EQ(store->getArmatureCount(), 1u);

    store->removeArmatureFileInfo("stick.ExportJson");
    store->removeArmatureFileInfo(path + " ");
    EXPECT_NE(store->getArmatureData("stick"), nullptr);
    store->removeArmatureFileInfo(path);
    EXPECT_EQ(store->getArmatureData("stick"), nullptr);
    EXPECT_EQ(store->getArmatureCount(), 0u);
}

// Unusable files are logged and load nothing; nothing crashes.
TEST_F(ArmatureTest, BrokenDescriptionsAreLoggedAndRefused)
{
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"{ \"armature\": \"x\", \"bones\": [ ", "not readable JSON"},
        {"[1, 2, 3]", "top level is not an object"},
        {"{\"bones\": []}", "no armature name"},
        {"", "not readable JSON"},
    };
    ArmatureDataManager* store = ArmatureDataManager::getInstance();
    int i = 0;
    for (const Case& c : cases) {
        platformtest::LogCapture logs;
        std::string path = writeDescription("broken" + std::to_string(i++) + ".json", c.text);
        EXPECT_FALSE(store->addArmatureFileInfo(path)) << c.text;
        EXPECT_TRUE(logs.contains(c.logged)) << c.text;
        EXPECT_FALSE(store->isArmatureFileInfoLoaded(path));
    }
    platformtest::LogCapture logs;
    EXPECT_FALSE(store->addArmatureFileInfo("nowhere/none.ExportJson"));
    EXPECT_TRUE(logs.contains("none.ExportJson: not found"));
    EXPECT_FALSE(store->addArmatureFileInfo("nowhere/none.png", "nowhere/none.plist", "nowhere/none.ExportJson"));
    EXPECT_EQ(store->getArmatureCount(), 0u);
    EXPECT_EQ(Armature::create("x"), nullptr);
}

// Parts that make no sense are logged and left out; the rest still works.
TEST_F(ArmatureTest, FaultyPartsAreLeftOut)
{
    platformtest::LogCapture logs;
    const char* text = R"({
      "armature": "odd",
      "bones": [
        {"name": "a", "x": "ten", "displays": [{"frame": "a.png"}], "display": 4},
        {"x": 3},
        {"name": "b", "parent": "nobody"},
        {"name": "a"}
      ],
      "movements": [
        {"name": "m", "duration": 20,
         "bones": {"a": [{"frame": 0, "x": 1}, {"frame": 25, "x": 9}, {"frame": 10, "display": 7}],
                   "ghost": [{"frame": 0}]},
         "events": [{"frame": 99, "name": "late"}]},
        {"name": "empty", "duration": 0},
        {"duration": 5}
      ]
    })";
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(writeDescription("odd.json", text)));
    for (const char* expected : {"\"x\" is not a number", "bone 1: no name", "parent \"nobody\" is not an earlier bone",
                                 "named twice", "display 4 does not exist", "keyframe 25 of \"a\" lies outside",
                                 "shows a display that does not exist", "unknown bone \"ghost\"",
                                 "an event needs a name", "duration must be at least 1", "movement 2: no name"})
        EXPECT_TRUE(logs.contains(expected)) << expected;

    Armature* a = Armature::create("odd");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    ASSERT_EQ(a->getBones().size(), 2u);
    EXPECT_EQ(a->getBone("b")->getParentBone(), nullptr);
    EXPECT_EQ(a->getBone("a")->getDisplayIndex(), -1);
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 1u);
    a->getAnimation()->play("m");
    EXPECT_NEAR(a->getBone("a")->getWorldInfo().x, 1, 1e-3);
    stepFrames(12);
    EXPECT_EQ(a->getBone("a")->getDisplayIndex(), -1);
}

// Whole-number fields beyond an int were converted with undefined results
// (a z of 1e300 became the lowest z there is); they are logged and take
// their default like any other wrong value.
TEST_F(ArmatureTest, NumbersNoIntHoldsAreLoggedAndGiveTheDefault)
{
    platformtest::LogCapture logs;
    const char* text = R"({
      "armature": "huge",
      "bones": [{"name": "a", "z": 1e300, "displays": [{"frame": "a.png"}], "display": -3e12}],
      "movements": [
        {"name": "long", "duration": 1e300},
        {"name": "m", "duration": 10, "blend": 5e20,
         "bones": {"a": [{"frame": 0, "x": 2}, {"frame": 1e19, "x": 9}]},
         "events": [{"frame": -1e300, "name": "never"}]}
      ]
    })";
    ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(writeDescription("huge.json", text)));
    for (const char* expected : {"\"z\" is out of range", "\"display\" is out of range", "\"duration\" is out of range",
                                 "\"blend\" is out of range", "\"frame\" is out of range"})
        EXPECT_TRUE(logs.contains(expected)) << expected;

    Armature* a = Armature::create("huge");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    EXPECT_EQ(a->getBone("a")->getLocalZOrder(), 0);
    EXPECT_EQ(a->getBone("a")->getDisplayIndex(), 0);
    // "long" has no usable duration; "m" keeps its good keyframe.
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 1u);
    a->getAnimation()->play("m");
    EXPECT_NEAR(a->getBone("a")->getWorldInfo().x, 2, 1e-3);
}
