// The placeholder armatures hold what the screens play, and their sheets
// give every frame their bones name; the home-to-story hand-over keeps the
// story's character whole.
#include "ArmatureTestSupport.h"
#include "../platform/LogCapture.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

using armaturetest::ArmatureTest;
using kiln::Armature;
using kiln::ArmatureDataManager;

namespace {

const char* kModel = "model1/model1.ExportJson";

// As the home screen and the story register it: once per sheet.
void registerModel1()
{
    ArmatureDataManager* store = ArmatureDataManager::getInstance();
    EXPECT_TRUE(store->addArmatureFileInfo("model1/model10.png", "model1/model10.plist", kModel));
    EXPECT_TRUE(store->addArmatureFileInfo("model1/model11.png", "model1/model11.plist", kModel));
}

// Every display slot of a definition that names a frame shows a picture.
void expectDisplaysDrawn(Armature* a)
{
    for (const kiln::RefPtr<kiln::Bone>& bone : a->getBones()) {
        for (size_t i = 0; i < bone->getDisplayCount(); ++i) {
            if (bone->getDisplayName(static_cast<int>(i)).empty())
                continue;
            auto* sprite = dynamic_cast<kiln::Sprite*>(bone->getDisplay(static_cast<int>(i)));
            ASSERT_NE(sprite, nullptr) << a->getName() << " " << bone->getName();
            EXPECT_FALSE(sprite->isEmpty()) << a->getName() << " " << bone->getName() << " " << i;
        }
    }
}

int duration(Armature* a, const std::string& movement)
{
    const kiln::MovementData* m = a->getArmatureData()->findMovement(movement);
    return m ? m->duration : 0;
}

}  // namespace

TEST_F(ArmatureTest, Model1HasTheMovementsTheScreensPlay)
{
    platformtest::LogCapture logs;
    registerModel1();
    Armature* a = Armature::create("model1");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    EXPECT_FALSE(logs.contains("missing")) << (logs.lines().empty() ? "" : logs.lines().front());
    expectDisplaysDrawn(a);

    EXPECT_GE(duration(a, "6"), 306);
    EXPECT_GE(duration(a, "5"), 177);
    for (const char* name : {"2", "3", "4"})
        EXPECT_GT(duration(a, name), 0) << name;
    ASSERT_NE(a->getBone("table"), nullptr);

    a->getAnimation()->play("6");
    a->getAnimation()->gotoAndPause(305);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 305);
    a->getAnimation()->play("5");
    a->getAnimation()->gotoAndPause(176);
    EXPECT_EQ(a->getAnimation()->getCurrentFrameIndex(), 176);
}

struct GuestCase {
    int number;
    int sheets;
};

class GuestAssetTest : public ArmatureTest, public ::testing::WithParamInterface<GuestCase> {};

// Guests load sheet by sheet as the serving screen does, and have the
// movements and bones it drives; their walk reaches the stand-by frame.
TEST_P(GuestAssetTest, GuestHasMovementsBonesAndFrames)
{
    platformtest::LogCapture logs;
    const GuestCase& c = GetParam();
    std::string name = "boy" + std::to_string(c.number);
    for (int i = 0; i < c.sheets; ++i)
        ASSERT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(
            name + "/" + name + std::to_string(i) + ".png", name + "/" + name + std::to_string(i) + ".plist",
            name + "/" + name + ".ExportJson"));
    Armature* a = Armature::create(name);
    ASSERT_NE(a, nullptr);
    scene->addChild(a);
    record(a);
    EXPECT_TRUE(logs.lines().empty()) << logs.lines().front();
    expectDisplaysDrawn(a);
    EXPECT_EQ(a->getArmatureData()->sheets.size(), static_cast<size_t>(c.sheets));
    for (const char* m : {"run", "na", "food", "sad"})
        EXPECT_GT(duration(a, m), 0) << m;
    EXPECT_GT(duration(a, "run"), 135);
    EXPECT_NE(a->getBone("cookie"), nullptr);
    EXPECT_NE(a->getBone("coin"), nullptr);

    // The hand-over: "na" once, the food on the ignored cookie bone; the
    // COMPLETE of "na" comes and the food is still in the hand.
    a->getAnimation()->play("run", -1, 1);
    stepFrames(20);
    a->getAnimation()->gotoAndPause(135);
    kiln::Sprite* food = kiln::Sprite::create();
    kiln::Bone* cookie = a->getBone("cookie");
    a->getAnimation()->stop();
    a->getAnimation()->play("na", -1, 0);
    cookie->addDisplay(food, 1);
    cookie->setIgnoreMovementBoneData(true);
    cookie->setScale(0.3f);
    cookie->changeDisplayWithIndex(1, true);
    stepFrames(duration(a, "na"));
    EXPECT_EQ(countEvents(kiln::MovementEventType::COMPLETE), 1u);
    EXPECT_EQ(events.back().movement, "na");
    EXPECT_EQ(cookie->getDisplayRenderNode(), food);
}

INSTANTIATE_TEST_SUITE_P(Guests, GuestAssetTest,
                         ::testing::Values(GuestCase{0, 2}, GuestCase{1, 2}, GuestCase{2, 1}, GuestCase{3, 1}));

// Removing the description takes its frames and pictures out of the caches;
// the armature made before keeps drawing its pictures.
TEST_F(ArmatureTest, RemovalEmptiesTheCachesButNotTheArmature)
{
    registerModel1();
    kiln::SpriteFrameCache* frames = kiln::SpriteFrameCache::getInstance();
    kiln::TextureCache* textures = kiln::TextureCache::getInstance();
    ASSERT_NE(frames->getSpriteFrameByName("model1_table1.png"), nullptr);
    ASSERT_NE(textures->getTextureForKey("model1/model11.png"), nullptr);
    Armature* a = Armature::create("model1");
    ASSERT_NE(a, nullptr);
    scene->addChild(a);

    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kModel);
    EXPECT_EQ(frames->getSpriteFrameByName("model1_table1.png"), nullptr);
    EXPECT_EQ(frames->getSpriteFrameByName("model1_part1.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("model1/model10.png"), nullptr);
    EXPECT_EQ(textures->getTextureForKey("model1/model11.png"), nullptr);
    expectDisplaysDrawn(a);
}

// Home screen to story: the story's constructor drops the store while the
// home character still plays, registers the files again and makes its own
// character; the home screen's teardown then removes the same files and
// drops the store once more. The story's character plays on: "3", "5" held
// at 176, and its table forced to display 0 with a picture.
TEST_F(ArmatureTest, StoryCharacterSurvivesTheHomeScreensTeardown)
{
    registerModel1();
    Armature* home = Armature::create("model1");
    ASSERT_NE(home, nullptr);
    scene->addChild(home);
    home->getAnimation()->play("6");
    stepFrames(3);

    ArmatureDataManager::destroyInstance();
    registerModel1();
    Armature* story = Armature::create("model1");
    ASSERT_NE(story, nullptr);
    scene->addChild(story);
    record(story);
    story->getAnimation()->play("2", -1, 1);
    kiln::Bone* table = story->getBone("table");
    table->setScale(0.66f);
    table->changeDisplayWithIndex(0, true);

    ArmatureDataManager::getInstance()->removeArmatureFileInfo(kModel);
    ArmatureDataManager::destroyInstance();
    home->removeFromParent();
    stepFrames(60);

    story->getAnimation()->stop();
    story->getAnimation()->play("3", -1, 0);
    stepFrames(duration(story, "3"));
    EXPECT_EQ(events.back().type, kiln::MovementEventType::COMPLETE);
    EXPECT_EQ(events.back().movement, "3");
    story->getAnimation()->play("5");
    story->getAnimation()->gotoAndPause(176);
    stepFrames(5);
    EXPECT_EQ(story->getAnimation()->getCurrentFrameIndex(), 176);
    EXPECT_EQ(table->getDisplayIndex(), 0);
    auto* shown = dynamic_cast<kiln::Sprite*>(table->getDisplayRenderNode());
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isEmpty());
    EXPECT_NE(shown->getTexture(), nullptr);
    EXPECT_NEAR(table->getWorldInfo().scaleX, 0.66f, 1e-4);
}
