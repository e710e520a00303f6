// Bones: the chain of transforms, world points, displays (forced, added,
// ignored by movements) and bones made in code.
#include "ArmatureTestSupport.h"
#include "../platform/LogCapture.h"
#include "kiln/armature/Bone.h"

using armaturetest::ArmatureTest;
using kiln::Armature;
using kiln::Bone;
using kiln::Vec2;

namespace {

void expectNear(const Vec2& got, const Vec2& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
}

// The bone's point as the game reads it: its record, through the armature.
Vec2 worldPoint(Armature* a, const std::string& bone)
{
    const kiln::BonePose& info = a->getBone(bone)->getWorldInfo();
    return a->convertToWorldSpace(Vec2(info.x, info.y));
}

}  // namespace

// Each bone's record is the chain of its parents' poses; turning the arm
// carries the hand round it; the world point follows the armature's own
// moves and scale, and the movement.
TEST_F(ArmatureTest, BoneWorldPointMovesWithTheArmature)
{
    kiln::Node* holder = kiln::Node::create();
    holder->setPosition(50, 0);
    scene->addChild(holder);
    Armature* a = makeStick();
    a->removeFromParent();
    holder->addChild(a);
    a->setPosition(100, 200);
    a->setScale(2);

    expectNear(Vec2(a->getBone("hand")->getWorldInfo().x, a->getBone("hand")->getWorldInfo().y), Vec2(30, 0));
    expectNear(worldPoint(a, "hand"), Vec2(50 + 100 + 60, 200));

    a->setPosition(300, 100);
    expectNear(worldPoint(a, "hand"), Vec2(50 + 300 + 60, 100));

    a->getAnimation()->play("walk");
    stepFrames(20);
    expectNear(worldPoint(a, "hand"), Vec2(50 + 300 + 2 * (20 + 30), 100));

    // wave turns the arm a quarter clockwise: the hand, 20 along it, drops below.
    a->getAnimation()->play("wave");
    a->getAnimation()->gotoAndPause(29);
    const kiln::BonePose& hand = a->getBone("hand")->getWorldInfo();
    EXPECT_NEAR(hand.x, 10, 1e-3);
    EXPECT_NEAR(hand.y, -20, 1e-3);
    EXPECT_NEAR(hand.rotation, 90, 1e-3);
    expectNear(worldPoint(a, "cookie"), a->convertToWorldSpace(Vec2(10, -25)));
    // The drawn transform is the same record.
    expectNear(a->getBone("cookie")->convertToWorldSpace(Vec2(0, 0)), worldPoint(a, "cookie"));
}

// A bone's own scale multiplies what the movement does and carries down the
// chain; the record is recomputed at once.
TEST_F(ArmatureTest, BoneScaleMultipliesTheMovement)
{
    Armature* a = makeStick();
    a->getAnimation()->play("walk");
    stepFrames(10);
    Bone* arm = a->getBone("arm");
    arm->setScale(0.5f);
    EXPECT_NEAR(arm->getWorldInfo().scaleX, 0.5f, 1e-4);
    EXPECT_NEAR(a->getBone("hand")->getWorldInfo().x, 10 + 10 + 10, 1e-3);
    stepFrames(10);
    EXPECT_NEAR(arm->getWorldInfo().scaleX, 0.5f, 1e-4);
    EXPECT_NEAR(a->getBone("cookie")->getWorldInfo().scaleY, 0.5f, 1e-4);
}

// The movement switches displays through its keyframes unless the display
// was forced; an unforced change lasts only until the next display key.
TEST_F(ArmatureTest, ForcedDisplayHoldsAgainstTheMovement)
{
    platformtest::LogCapture logs;
    Armature* a = makeStick();
    Bone* hand = a->getBone("hand");
    EXPECT_EQ(hand->getDisplayName(0), "hand_a.png");
    EXPECT_EQ(hand->getDisplayName(1), "hand_b.png");
    EXPECT_EQ(hand->getDisplayName(5), "");
    EXPECT_EQ(hand->getDisplayRenderNode(), hand->getDisplay(0));

    a->getAnimation()->play("walk");
    stepFrames(31);
    EXPECT_EQ(hand->getDisplayIndex(), 1);
    EXPECT_EQ(hand->getDisplayRenderNode(), hand->getDisplay(1));

    hand->changeDisplayWithIndex(0, false);
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    stepFrames(1);
    EXPECT_EQ(hand->getDisplayIndex(), 1);

    hand->changeDisplayWithIndex(0, true);
    stepFrames(60);
    EXPECT_EQ(hand->getDisplayIndex(), 0);
    EXPECT_EQ(hand->getDisplayRenderNode(), hand->getDisplay(0));
    EXPECT_EQ(hand->getChildrenCount(), 1u);

    hand->changeDisplayWithIndex(-1, true);
    EXPECT_EQ(hand->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(hand->getChildrenCount(), 0u);
    hand->changeDisplayWithIndex(2, true);
    EXPECT_TRUE(logs.contains("no display 2"));
    EXPECT_EQ(hand->getDisplayIndex(), -1);
}

// The guest's hand-over: a node added as a display of a bone that ignores
// its movement stays shown, at the place and scale the game gave it, and
// moves with the parent bone.
TEST_F(ArmatureTest, IgnoredBoneKeepsItsAddedDisplay)
{
    Armature* a = makeStick();
    Bone* hand = a->getBone("hand");
    kiln::Node* food = kiln::Node::create();
    food->setPosition(7, 8);
    hand->addDisplay(food, 2);
    hand->setIgnoreMovementBoneData(true);
    hand->setScale(0.3f);
    hand->changeDisplayWithIndex(2, true);
    EXPECT_EQ(hand->getDisplayRenderNode(), food);
    EXPECT_EQ(food->getParent(), hand);

    a->getAnimation()->play("walk");
    stepFrames(45);
    EXPECT_EQ(hand->getDisplayRenderNode(), food);
    expectNear(food->getPosition(), Vec2(7, 8));
    EXPECT_NEAR(hand->getWorldInfo().scaleX, 0.3f, 1e-4);
    // root walked 45; the hand follows through its parents.
    EXPECT_NEAR(hand->getWorldInfo().x, 45 + 10 + 20, 1e-3);
    expectNear(food->convertToWorldSpace(Vec2()), a->convertToWorldSpace(Vec2(75 + 0.3f * 7, 0.3f * 8)));

    // A bone whose movement has no display keys keeps an unforced display.
    Bone* plain = a->getBone("cookie");
    kiln::Node* coin = kiln::Node::create();
    plain->addDisplay(coin, 0);
    plain->changeDisplayWithIndex(0, false);
    EXPECT_EQ(plain->getDisplayRenderNode(), coin);
    EXPECT_EQ(plain->getDisplayName(0), "");
}

// A bone made in code hangs under a named parent, takes the z-order the
// game gives it, and follows the parent; names stay unique.
TEST_F(ArmatureTest, BoneMadeInCodeJoinsTheChain)
{
    platformtest::LogCapture logs;
    Armature* a = makeStick();
    Bone* parent = a->getBone("hand");
    Bone* extra = Bone::create("extra");
    a->addBone(extra, "hand");
    extra->setLocalZOrder(parent->getLocalZOrder());
    EXPECT_EQ(a->getBone("extra"), extra);
    EXPECT_EQ(extra->getParentBone(), parent);
    EXPECT_EQ(extra->getLocalZOrder(), 2);
    EXPECT_EQ(extra->getParent(), a);

    a->getAnimation()->play("walk");
    stepFrames(15);
    EXPECT_NEAR(extra->getWorldInfo().x, 15 + 30, 1e-3);

    a->addBone(Bone::create("extra"), "root");
    EXPECT_TRUE(logs.contains("already has a bone extra"));
    a->addBone(Bone::create("loose"), "nobody");
    EXPECT_TRUE(logs.contains("no parent bone nobody"));
    EXPECT_EQ(a->getBone("loose")->getParentBone(), nullptr);
    EXPECT_EQ(a->getBone("ghost"), nullptr);
}
