// Places and pictures read out of the placeholder armature "model1" by bone
// name, and bones made on demand.
#include <gtest/gtest.h>

#include "../../ScreenTest.h"
#include "Depends/Utils/ArmatureHelper.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/armature/Bone.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"

using namespace kiln;

namespace {

class ArmatureHelperTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        runScene(scene);
        ArmatureDataManager* store = ArmatureDataManager::getInstance();
        // The pictures lie on two sheets, each with its own plist, so the same description file is
        // added once with each sheet.
        ASSERT_TRUE(store->addArmatureFileInfo("model1/model10.png", "model1/model10.plist", "model1/model1.ExportJson"));
        ASSERT_TRUE(store->addArmatureFileInfo("model1/model11.png", "model1/model11.plist", "model1/model1.ExportJson"));
        model = Armature::create("model1");
        ASSERT_NE(model, nullptr);
        // Bones: body at (0, 0), its head at (0, 150), the table at (0, -110).
        model->setPosition(320, 200);
        // With the position above, a bone at (x, y) in the armature stands at (320 + x / 2, 200 +
        // y / 2) in the world. The head at (0, 150) gives (320, 275), the table at (0, -110) gives
        // (320, 145).
        model->setScale(0.5f);
        scene->addChild(model);
        stepFrames(1);
    }

    Armature* model = nullptr;
};

TEST_F(ArmatureHelperTest, ABonesPointIsReadInTheArmatureAndTakenToTheWorld)
{
    // The bone's point is in the armature's own units, so neither the position nor the scale of
    // the model shows in it.
    EXPECT_EQ(ArmatureHelper::getBonePoint(model, "head"), Vec2(0, 150));
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(model, "head"), Vec2(320, 275));
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(model, "table"), Vec2(320, 145));

    // As the movement poses it: the body rises 10 points in half a cycle,
    // taking the head along.
    model->getAnimation()->play("2");
    stepFrames(30);
    Vec2 head = ArmatureHelper::getBonePoint(model, "head");
    EXPECT_NEAR(head.y, 160, 0.5f);
    // A height of 160 becomes 200 + 80 = 280. The tolerance is halved as well, since the scale
    // halves any error in the pose.
    EXPECT_NEAR(ArmatureHelper::getBoneWorlPoint(model, "head").y, 280, 0.25f);
    BonePose info = ArmatureHelper::getBoneWorldInfo(model, "head");
    EXPECT_NEAR(info.rotation, 5, 0.2f);
    // Despite the method's name, this x is the one in the armature, not the world x near 320. Code
    // that places something on the screen needs getBoneWorlPoint.
    EXPECT_EQ(info.x, head.x);
}

TEST_F(ArmatureHelperTest, TheFirstDisplayNamesTheBonesPictureAndMakesALooseSprite)
{
    EXPECT_EQ(ArmatureHelper::getBoneName(model, "head"), "model1_part2.png");
    // The table's second display is not asked.
    model->getBone("table")->changeDisplayWithIndex(1, true);
    EXPECT_EQ(ArmatureHelper::getBoneName(model, "table"), "model1_table1.png");

    Sprite* table = ArmatureHelper::getBoneSprite(model, "table");
    ASSERT_NE(table, nullptr);
    // The sprite comes without a parent, and whoever asked for it has to add it to a node.
    EXPECT_EQ(table->getParent(), nullptr);
    EXPECT_EQ(table->getSpriteFrame()->getTexture(),
              SpriteFrameCache::getInstance()->getSpriteFrameByName("model1_table1.png")->getTexture());
    // The size is that of the picture itself: the model's scale of 0.5 is not applied, while the
    // position below is already the one in the world.
    EXPECT_EQ(table->getContentSize(), Size(200, 80));
    EXPECT_EQ(table->getPosition(), Vec2(320, 145));
}

TEST_F(ArmatureHelperTest, GetBoneReturnsTheBoneItHasOrHangsANewOneUnderTheParent)
{
    Bone* head = model->getBone("head");
    const size_t bones = model->getBones().size();
    // For a bone that exists the parent name is not used. The head is asked for under "table" but
    // stays under "body", and no bone is added.
    EXPECT_EQ(ArmatureHelper::getBone(model, "head", "table"), head);
    EXPECT_EQ(head->getParentBone(), model->getBone("body"));
    EXPECT_EQ(model->getBones().size(), bones);

    Bone* hat = ArmatureHelper::getBone(model, "hat", "head");
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(model->getBone("hat"), hat);
    EXPECT_EQ(hat->getParentBone(), head);
    // A new bone takes its parent's z order and, having no offset of its own, stands at the
    // parent's point, here the head's (0, 150).
    EXPECT_EQ(hat->getLocalZOrder(), head->getLocalZOrder());
    EXPECT_EQ(ArmatureHelper::getBonePoint(model, "hat"), Vec2(0, 150));

    Bone* loose = ArmatureHelper::getBone(model, "shadow", "");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getParentBone(), nullptr);
    // Without a parent bone there is no z order to take over, so it is 0.
    EXPECT_EQ(loose->getLocalZOrder(), 0);
}

TEST_F(ArmatureHelperTest, AMissingBoneOrArmatureIsLoggedAndAnsweredNeutrally)
{
    EXPECT_EQ(ArmatureHelper::getBonePoint(model, "coin"), Vec2::ZERO);
    // The missing bone counts as the armature's origin, so its place in the world is the model's
    // own position. Without an armature, as below, there is no position either and the answer is
    // zero.
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(model, "coin"), Vec2(320, 200));
    EXPECT_EQ(ArmatureHelper::getBoneName(model, "coin"), "");
    // Each of the three calls above has to log the missing bone; the check sets a lower limit, so
    // a call may log it more than once.
    EXPECT_GE(countLogged("ArmatureHelper: armature model1 has no bone coin"), 3);
    EXPECT_EQ(ArmatureHelper::getBoneWorlPoint(nullptr, "coin"), Vec2::ZERO);
    EXPECT_EQ(ArmatureHelper::getBoneSprite(nullptr, "coin"), nullptr);
    EXPECT_EQ(ArmatureHelper::getBone(nullptr, "coin", "body"), nullptr);
}

}  // namespace
