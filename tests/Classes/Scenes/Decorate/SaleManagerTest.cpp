// The guests' manager on its own: the turn, the sheets each guest loads,
// the steps on the current guest, its log, and a current guest that has
// been destroyed.
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Utils/ArmatureHelper.h"
#include "Scenes/Decorate/RoleModel.h"
#include "Scenes/Decorate/SaleManager.h"
#include "kiln/armature/Armature.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"

using namespace kiln;

namespace {

// The manager is one object for the whole process, so its turn would carry over from test to test.
// This fixture resets it on both sides of each test and gives the guests a running scene to stand
// in.
class SaleManagerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        SaleManager::resetTurnForTests();
        scene = Scene::create();
        runScene(scene);
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        // Reset again after the screen is down, so tests of other fixtures in the same process
        // also start with guest 1.
        SaleManager::resetTurnForTests();
    }
    static SaleManager* manager() { return SaleManager::getInstance(); }
    // The next guest, on the stage.
    RoleModel* nextGuest()
    {
        // The manager hands out a guest without keeping it alive. Adding it to the scene is what
        // holds it.
        RoleModel* guest = manager()->produceGuest();
        scene->addChild(guest);
        return guest;
    }
    // Needs a guest whose armature was loaded, as the pointer is used unchecked.
    static ArmatureAnimation* animation(RoleModel* guest) { return guest->getArmature()->getAnimation(); }

    Scene* scene = nullptr;
};

// From the start of the process guest 1 comes first, then 2, 3, 0, 1; the
// manager's current guest and number follow. Guests 0 and 1 load their two
// sheets, 2 and 3 their one.
TEST_F(SaleManagerTest, GuestsComeInTurnEachWithItsSheets)
{
    // The frame cache is shared, so sheets left by earlier tests would make the loaded checks
    // below pass or fail wrongly.
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    const int turn[] = {1, 2, 3, 0, 1};
    for (int expected : turn) {
        SCOPED_TRACE(expected);
        RoleModel* guest = nextGuest();
        const std::string name = "boy" + std::to_string(expected);
        EXPECT_EQ(manager()->getRoleIndex(), expected);
        EXPECT_EQ(manager()->getRole(), guest);
        ASSERT_NE(guest->getArmature(), nullptr);
        EXPECT_EQ(guest->getArmature()->getArmatureData()->name, name);
        SpriteFrameCache* frames = SpriteFrameCache::getInstance();
        EXPECT_TRUE(frames->isSpriteFramesWithFileLoaded(name + "/" + name + "0.plist"));
        // Sheets are numbered from 0 after the guest's name: guest 1 has "boy10" and "boy11",
        // while guest 2 has "boy20" only.
        EXPECT_EQ(frames->isSpriteFramesWithFileLoaded(name + "/" + name + "1.plist"), expected < 2);
    }
    EXPECT_EQ(countLogged("boy21"), 0) << "no second sheet is asked for guest 2";
}

// Come, stand by, take the food, go back, on the current guest.
TEST_F(SaleManagerTest, StepsPlayOnTheCurrentGuest)
{
    RoleModel* guest = nextGuest();
    manager()->guestCome();
    EXPECT_EQ(animation(guest)->getCurrentMovementID(), "run");
    EXPECT_TRUE(animation(guest)->isLooping());

    // Whatever movement plays, the stand-by holds its frame 135.
    for (const char* movement : {"run", "food"}) {
        SCOPED_TRACE(movement);
        guest->playArmation(movement, true);
        // Twenty frames in, the movement is well short of 135, so the frame found below comes from
        // the stand-by. The twenty frames after it show that the pose is held and not just passed
        // through.
        stepFrames(20);
        manager()->guestStandby();
        stepFrames(20);
        EXPECT_EQ(animation(guest)->getCurrentMovementID(), movement);
        EXPECT_EQ(animation(guest)->getCurrentFrameIndex(), 135);
        EXPECT_FALSE(animation(guest)->isPlaying());
    }

    std::vector<std::string> completed;
    // Set only after the looping movements above, and it keeps only COMPLETE events, so the list
    // shows just what ends from here on.
    guest->movementCallback = [&](Armature*, MovementEventType type, const std::string& movement) {
        if (type == MovementEventType::COMPLETE)
            completed.push_back(movement);
    };
    Sprite* food = Sprite::create("content/common/heart_coin.png");
    manager()->guestGetPizza(food, 0.3f);
    EXPECT_EQ(animation(guest)->getCurrentMovementID(), "na");
    EXPECT_FALSE(animation(guest)->isLooping());
    Bone* hand = guest->getArmature()->getBone("cookie");
    EXPECT_EQ(hand->getDisplay(1), food);
    EXPECT_EQ(hand->getDisplayIndex(), 1);
    // A forced display and ignored movement data keep the armature's own keyframes from swapping
    // the food out or rescaling the hand. The last check of this test relies on it after another
    // movement has run.
    EXPECT_TRUE(hand->isDisplayForced());
    EXPECT_TRUE(hand->isIgnoreMovementBoneData());
    EXPECT_FLOAT_EQ(hand->getScaleX(), 0.3f);
    stepFrames(60);
    EXPECT_EQ(completed, std::vector<std::string>{"na"}) << "the end of \"na\" is reported by name";

    manager()->guestBack();
    EXPECT_EQ(animation(guest)->getCurrentMovementID(), "food");
    EXPECT_TRUE(animation(guest)->isLooping());
    stepFrames(30);
    EXPECT_EQ(hand->getDisplayRenderNode(), food) << "the food stays in the hand";
}

// Each step names itself in the log, but the getters and guestStandbyPay.
TEST_F(SaleManagerTest, EveryStepButTheGettersAndThePayPoseIsLogged)
{
    // Logs the first of the expected lines, "produceGuest". The calls below follow the order of
    // the names in steps.
    nextGuest();
    manager()->guestCome();
    manager()->guestStandby();
    manager()->guestStandby2();
    manager()->guestBack();
    manager()->guestGetPizza(Sprite::create(), 0.3f);
    manager()->guestGetCoint(Node::create());
    manager()->guestPay(Node::create());
    manager()->showDialog(Node::create());
    manager()->removeDialog();
    manager()->guestSad();
    // Counted before the three silent calls, so an equal count afterwards proves that they added
    // no line.
    const size_t before = loggedStartingWith("----SaleManager-----").size();
    manager()->guestStandbyPay();
    manager()->getRole();
    manager()->getRoleIndex();
    const std::vector<std::string> lines = loggedStartingWith("----SaleManager-----");
    EXPECT_EQ(lines.size(), before);
    const char* const steps[] = {"produceGuest", "guestCome",  "guestStandby", "guestStandby2",
                                 "guestBack",    "guestGetPizza", "guestGetCoint", "guestPay",
                                 "showDialog",   "removeDialog",  "guestSad"};
    // Stops the test on a different count, because the loop below uses the line's index to read
    // steps.
    ASSERT_EQ(lines.size(), std::size(steps));
    // The "(" closes the name: without it "guestStandby" would also be found in a line for
    // "guestStandby2".
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_NE(lines[i].find(std::string("SaleManager::") + steps[i] + "("), std::string::npos) << lines[i];
}

// The steps no screen uses yet.
TEST_F(SaleManagerTest, PayCoinBubbleAndSadSteps)
{
    RoleModel* guest = nextGuest();
    guest->playArmation("run", true);
    // Moves the run on to frame 5, so the 65 below can only come from the pay pose.
    stepFrames(5);
    manager()->guestStandbyPay();
    EXPECT_EQ(animation(guest)->getCurrentFrameIndex(), 65);
    EXPECT_FALSE(animation(guest)->isPlaying());

    Bone* coinBone = guest->getArmature()->getBone("coin");
    Node* coin = Node::create();
    manager()->guestGetCoint(coin);
    EXPECT_EQ(coinBone->getLocalZOrder(), 15);
    EXPECT_EQ(coinBone->getDisplayRenderNode(), coin);
    EXPECT_TRUE(coinBone->isDisplayForced());

    // Moved off the origin so that the guest's own position counts in the coin bone's world point,
    // which is where guestPay must put the paid node.
    guest->setPosition(200, 100);
    Node* paid = Node::create();
    manager()->guestPay(paid);
    // Paying hides the bone and also takes the coin out of it, so the coin does not show in the
    // hand and at the paid node at once.
    EXPECT_FALSE(coinBone->isVisible());
    EXPECT_NE(coinBone->getDisplayRenderNode(), coin);
    EXPECT_EQ(paid->getPosition(), ArmatureHelper::getBoneWorlPoint(guest->getArmature(), "coin"));

    Node* content = Node::create();
    manager()->showDialog(content);
    std::vector<Sprite*> bubbles = findSprites(guest, "content/sale/dialog.png");
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->getParent(), guest);
    // Measured in the guest's own space, as the bubble is its child, so the guest's move to (200,
    // 100) does not change these numbers.
    EXPECT_EQ(bubbles[0]->getPosition(), Vec2(300, 500));
    EXPECT_FLOAT_EQ(bubbles[0]->getScale(), 2.3f);
    EXPECT_EQ(content->getParent(), bubbles[0]);
    manager()->removeDialog();
    EXPECT_TRUE(findSprites(guest, "content/sale/dialog.png").empty());
    manager()->removeDialog();  // none left: logged, nothing done
    // Exactly one such line after two calls: the first call found its bubble and only the second
    // had none.
    EXPECT_EQ(countLogged("removeDialog without a bubble"), 1);

    manager()->guestSad();
    EXPECT_EQ(animation(guest)->getCurrentMovementID(), "sad");
    EXPECT_FALSE(animation(guest)->isLooping());
}

// The manager does not own its guest. Once the guest is destroyed (its
// screen gone) the manager has no current guest and no bubble, and every
// step is logged and does nothing.
TEST_F(SaleManagerTest, ADestroyedGuestIsNoLongerCurrent)
{
    RoleModel* guest = nextGuest();
    // Gives the guest a bubble, so the removeDialog() further down also checks that the manager
    // forgot the bubble along with its guest.
    manager()->showDialog(Node::create());
    guest->removeFromParent();
    // Off the scene, the guest may still be held by the pool. Draining it destroys the guest, and
    // only then must getRole() give null.
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(manager()->getRole(), nullptr);

    clearLog();
    manager()->guestCome();
    manager()->guestStandby();
    manager()->guestGetPizza(Sprite::create(), 0.3f);
    manager()->guestPay(Node::create());
    manager()->showDialog(Node::create());
    manager()->removeDialog();
    manager()->guestBack();
    // Seven steps were called and six report the missing guest. removeDialog() looks for the
    // bubble instead and has a line of its own.
    EXPECT_EQ(countLogged("without a guest; nothing done"), 6);
    EXPECT_EQ(countLogged("removeDialog without a bubble"), 1);

    // An earlier guest going leaves the current one alone.
    RoleModel* first = nextGuest();
    first->retain();
    // Producing the second guest makes it the current one while the first is still on the stage,
    // as when one guest walks off and the next comes in.
    RoleModel* second = nextGuest();
    first->removeFromParent();
    first->release();
    EXPECT_EQ(manager()->getRole(), second);
}

TEST_F(SaleManagerTest, AGuestWithoutItsArmatureTakesNoStep)
{
    RoleModel* guest = nextGuest();
    // A role without files drops the armature the guest already had and leaves it with none,
    // though it stays the manager's current guest.
    guest->setRole("boy9/", "boy9", 1);
    ASSERT_EQ(guest->getArmature(), nullptr);
    manager()->guestCome();
    manager()->guestStandby();
    manager()->guestGetPizza(Sprite::create(), 0.3f);
    manager()->guestGetCoint(Node::create());
    manager()->guestPay(Node::create());
    manager()->guestBack();
    stepFrames(2);
    // The three are guestGetPizza(), guestGetCoint() and guestPay(), which need a bone of the
    // armature. Coming, standing by and going back only play or hold a movement, so they add no
    // such line.
    EXPECT_EQ(countLogged("the guest has no bone"), 3);
}

}  // namespace
