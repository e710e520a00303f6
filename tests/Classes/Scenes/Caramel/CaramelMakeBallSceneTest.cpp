// Rolling, placing, sugaring and pressing the six caramel balls as a player
// does it: one finger takes a ball from the bowl, rubs it on the floured
// spot and carries it on to the tray, where it lands on the last free place
// whose box holds it; then the sugar goes on each ball and a tap presses it.
#include "Scenes/Caramel/CaramelMakeBallScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../Classic/RollStepTest.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "GuideLayer.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "Unit/TouchLayer.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/caramel/make3/";
const Vec2 kBowl(142, 480);
const Vec2 kSpotCentre(450, 350);
const Vec2 kTray(320, 785);
// Two points inside the ball's 120 x 120 box at the spot's centre.
const Vec2 kRubA(440, 340);
const Vec2 kRubB(460, 360);
const Vec2 kDish(320, 730);
// In four places' boxes at once: (152, 713), (320, 713), (152, 857), (320, 857).
const Vec2 kFourCorner(236, 785);

class CaramelMakeBallSceneTest : public RollStepTest {
protected:
    void SetUp() override
    {
        RollStepTest::SetUp();
        screen = start<CaramelMakeBallScene>();
    }

    DragNode* ball() const { return screen->getBall(); }
    DragNode* sugar() const { return screen->getSugar(); }
    std::string ballPicture() const { return ball()->getDragSprite()->getDescriptionPicture(); }
    std::string doughPicture() const { return screen->getDough()->getDescriptionPicture(); }
    bool hinting() const { return screen->getGuideLayer()->fingerSprite != nullptr; }

    // The finger takes a ball at the bowl, `grip` from its middle, and
    // brings the ball onto the spot's centre.
    void takeToSpot(const Vec2& grip = Vec2::ZERO)
    {
        runTo(std::max(now(), 1.05f));
        press(kBowl + grip);
        moveFinger(kSpotCentre + grip);
    }
    // `moves` counted rubbing moves, one a frame, with the finger down.
    void rub(int moves)
    {
        for (int i = 0; i < moves; ++i)
            moveFinger(fingerAt() == kRubA ? kRubB : kRubA);
    }
    // Moves the finger so that the carried ball's point comes to `to`.
    void carryTo(const Vec2& to) { moveFinger(fingerAt() + to - ball()->getPosition()); }
    // One whole ball, with one finger: taken, rolled, carried to `to`.
    void makeBall(const Vec2& to)
    {
        takeToSpot();
        rub(180);
        carryTo(to);
        lift();
    }
    // The six balls on the places of the first row, then of the second.
    void fillTray()
    {
        for (const Vec2& p : {Vec2(152, 713), Vec2(320, 713), Vec2(488, 713), Vec2(152, 857), Vec2(320, 857),
                              Vec2(488, 857)})
            makeBall(p);
    }
    // Drags the sugar from where it is until its point is at `to`.
    void dragSugarTo(const Vec2& to)
    {
        press(sugar()->getPosition());
        moveFinger(to);
        lift();
    }
    void tapAt(const Vec2& p) { tap(p.x, p.y); }

    CaramelMakeBallScene* screen = nullptr;
};

TEST_F(CaramelMakeBallSceneTest, TheTraySlidesInTheBowlRollsInAndTheBallIsTakenAtOneSecond)
{
    EXPECT_EQ(screen->getExPath(), kFolder);
    EXPECT_EQ(doughPicture(), kFolder + "bowl_1.png");
    EXPECT_EQ(screen->getDough()->getParent(), screen->getBowl());
    EXPECT_EQ(ball()->getName(), "ball");
    EXPECT_FALSE(ball()->isVisible());
    const std::vector<Vec2> places = {Vec2(130, 140), Vec2(340, 140), Vec2(550, 140),
                                      Vec2(130, 320), Vec2(340, 320), Vec2(550, 320)};
    EXPECT_EQ(screen->getSlotPositions(), places);
    EXPECT_EQ(screen->getTouchLayer()->getParent(), screen->getUILayer());

    runTo(0.95f);
    EXPECT_FALSE(ball()->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/vo_caramel_cookie_twist.mp3"), 0);
    runTo(1.05f);
    EXPECT_TRUE(ball()->getTouchEnabled());
    EXPECT_TRUE(hinting());
    EXPECT_EQ(countEffect("sound/vo_caramel_cookie_twist.mp3"), 1);
    EXPECT_TRUE(isNear(screen->getTray()->getPosition(), kTray));
    EXPECT_FLOAT_EQ(screen->getTray()->getScale(), 0.8f);
    EXPECT_TRUE(isNear(screen->getBowl()->getPosition(), kBowl));
    EXPECT_TRUE(isNear(ball()->getPosition(), kBowl));
    EXPECT_EQ(ball()->getOrgPosition(), ball()->getPosition());
    runTo(1.55f);
    EXPECT_FLOAT_EQ(screen->getBowl()->getRotation(), -3600);

    // A touch anywhere over the bowl takes the ball, which shows itself,
    // and the dough in the bowl gets smaller.
    press(kBowl + Vec2(-140, 100));
    EXPECT_TRUE(ball()->isVisible());
    EXPECT_EQ(ball()->state, CaramelMakeBallScene::kTaken);
    EXPECT_EQ(ball()->getLocalZOrder(), 20);
    EXPECT_EQ(doughPicture(), kFolder + "bowl_2.png");
    lift();

    EXPECT_EQ(GameDataManager::getInstance()->foodType, 4);
    EXPECT_EQ(screen->getSceneId(), 0);
}

// The spot takes the ball from the finger; 180 moves over the ball roll
// it, a picture every 60 with the press sound; lifting only stops the
// wobble. The ball then goes back to the finger that brought it.
TEST_F(CaramelMakeBallSceneTest, RubbingOnTheSpotRollsTheBallInThreePictures)
{
    takeToSpot();
    EXPECT_EQ(ball()->state, CaramelMakeBallScene::kTaken);
    EXPECT_FALSE(ball()->getTouchEnabled());
    EXPECT_TRUE(screen->isTouchActive());
    EXPECT_EQ(screen->getRollCount(), 0);
    EXPECT_EQ(ball()->getPosition(), kSpotCentre);
    EXPECT_EQ(ball()->getOrgPosition(), kSpotCentre);
    clearSounds();

    // The finger held still carries nothing, and moves beside the ball
    // count nothing.
    moveFinger(Vec2(560, 350));
    moveFinger(Vec2(560, 420));
    EXPECT_EQ(screen->getRollCount(), 0);
    EXPECT_EQ(ball()->getPosition(), kSpotCentre);

    rub(59);
    EXPECT_NE(ball()->getActionByTag(CaramelMakeBallScene::kRollJellyTag), nullptr);
    EXPECT_EQ(ballPicture(), kFolder + "1/cookie1.png");
    EXPECT_TRUE(hinting());
    rub(1);
    EXPECT_EQ(ballPicture(), kFolder + "1/cookie2.png");
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 1);
    EXPECT_FALSE(hinting());
    EXPECT_EQ(screen->getFlour()->getOpacity(), 255 - 6);

    // Lifted: the wobble stops; a new finger on the ball counts on.
    lift();
    EXPECT_EQ(ball()->getActionByTag(CaramelMakeBallScene::kRollJellyTag), nullptr);
    EXPECT_FLOAT_EQ(ball()->getScaleX(), 1.0f);
    EXPECT_EQ(screen->getRollCount(), 60);
    press(kRubA);
    EXPECT_NE(ball()->getActionByTag(CaramelMakeBallScene::kRollJellyTag), nullptr);
    rub(60);
    EXPECT_EQ(ballPicture(), kFolder + "1/cookie3.png");
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 2);
    EXPECT_EQ(screen->getRollCount(), 120);
    // That finger never carried the ball: the ball stays put.
    EXPECT_EQ(ball()->getPosition(), kSpotCentre);
}

TEST_F(CaramelMakeBallSceneTest, TheHundredAndEightiethMoveHandsTheBallBackToTheFingerThatBroughtIt)
{
    takeToSpot();
    rub(179);
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 2);
    rub(1);
    EXPECT_EQ(ballPicture(), kFolder + "1/cookie4.png");
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 3);
    EXPECT_EQ(ball()->state, CaramelMakeBallScene::kRolled);
    EXPECT_FALSE(screen->isTouchActive());
    EXPECT_TRUE(ball()->getTouchEnabled());
    EXPECT_EQ(ball()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(ball()->getScaleX(), 1.0f);
    EXPECT_TRUE(hinting());
    EXPECT_EQ(screen->getFlour()->getOpacity(), 255 - 18);

    // Further moves carry it and count nothing.
    const Vec2 before = ball()->getPosition();
    moveFinger(fingerAt() + Vec2(-30, 0));
    EXPECT_TRUE(isNear(ball()->getPosition(), before + Vec2(-30, 0)));
    EXPECT_EQ(screen->getRollCount(), 180);
    EXPECT_EQ(screen->getFlour()->getOpacity(), 255 - 18);
}

// Let go before the spot, the ball goes back into the bowl and stays taken;
// let go rolled away from every place, it goes back to where it entered
// the spot and stays rolled.
TEST_F(CaramelMakeBallSceneTest, AFailedCarryGoesBackToWhereTheBallCameFrom)
{
    runTo(1.05f);
    press(kBowl);
    moveFinger(Vec2(300, 600));
    lift();
    EXPECT_FALSE(ball()->getTouchEnabled());
    runTo(now() + 1.05f);
    EXPECT_TRUE(isNear(ball()->getPosition(), kBowl));
    EXPECT_TRUE(ball()->getTouchEnabled());
    EXPECT_TRUE(ball()->isVisible());
    EXPECT_EQ(ball()->state, CaramelMakeBallScene::kTaken);
    EXPECT_EQ(ball()->getLocalZOrder(), 0);
    press(kBowl);
    EXPECT_EQ(doughPicture(), kFolder + "bowl_2.png");

    // Entering at the spot's corner: that point is where a rolled ball goes
    // home to.
    const Vec2 entry(360, 260);
    moveFinger(entry);
    EXPECT_EQ(ball()->getOrgPosition(), entry);
    rub(180);
    carryTo(Vec2(600, 500));
    lift();
    runTo(now() + 1.05f);
    EXPECT_TRUE(isNear(ball()->getPosition(), entry));
    EXPECT_EQ(ball()->state, CaramelMakeBallScene::kRolled);
    EXPECT_TRUE(ball()->getTouchEnabled());
    EXPECT_EQ(screen->getSlotPositions().size(), 6u);

    // Carried again, it lands.
    press(entry);
    carryTo(Vec2(488, 713));
    EXPECT_EQ(screen->getTrayBalls().size(), 1u);
    lift();
}

// The place is taken as soon as the ball's point enters its box, the one
// listed last where boxes overlap; a filled place is never offered again.
// Six balls thin the flour to 147 and bring the sugar dish.
TEST_F(CaramelMakeBallSceneTest, EachBallTakesTheLastFreePlaceHoldingItsPoint)
{
    struct Round {
        Vec2 at;
        Vec2 lands;
    };
    const Round rounds[] = {
        {kFourCorner, Vec2(320, 857)}, {kFourCorner, Vec2(152, 857)}, {kFourCorner, Vec2(320, 713)},
        {kFourCorner, Vec2(152, 713)}, {Vec2(488, 785), Vec2(488, 857)}, {Vec2(488, 785), Vec2(488, 713)},
    };
    for (size_t r = 0; r < 6; ++r) {
        SCOPED_TRACE(r);
        // Taken near the bowl's corner: the rolling pictures leave the
        // ball's touch area the bowl's.
        takeToSpot(r == 0 ? Vec2::ZERO : Vec2(-140, 100));
        EXPECT_EQ(doughPicture(), kFolder + "bowl_" + std::to_string(r + 2) + ".png");
        rub(180);
        // Beside the tray nothing is taken.
        carryTo(Vec2(600, 560));
        EXPECT_EQ(screen->getTrayBalls().size(), r);
        carryTo(rounds[r].at);
        ASSERT_EQ(screen->getTrayBalls().size(), r + 1);
        EXPECT_TRUE(isNear(screen->getTrayBalls().back()->getPosition(), rounds[r].lands));
        EXPECT_EQ(screen->getTrayBalls().back()->getDescriptionPicture(), kFolder + "cookie1.png");
        EXPECT_FALSE(ball()->isVisible());
        EXPECT_EQ(screen->getSlotPositions().size(), 5 - r);
        if (r < 5) {
            // Ready for the next one in the bowl once this touch ends.
            EXPECT_EQ(ball()->state, CaramelMakeBallScene::kPlaced);
            EXPECT_EQ(ballPicture(), kFolder + "1/cookie1.png");
            EXPECT_EQ(ball()->getOrgPosition(), kBowl);
            lift();
            EXPECT_EQ(ball()->state, CaramelMakeBallScene::kInBowl);
            EXPECT_EQ(ball()->getPosition(), kBowl);
        }
    }
    EXPECT_EQ(screen->getFlour()->getOpacity(), 147);
}

TEST_F(CaramelMakeBallSceneTest, AfterTheSixthBallTheTrayGoesDownAndTheSugarDishComes)
{
    fillTray();
    const float placed = now();
    ASSERT_NE(screen->getSugarPlate(), nullptr);
    ASSERT_NE(sugar(), nullptr);
    EXPECT_EQ(sugar()->getName(), "sugar");
    EXPECT_FALSE(sugar()->isVisible());
    EXPECT_FALSE(sugar()->getTouchEnabled());
    EXPECT_EQ(sugar()->getContentSize().width, 312);
    EXPECT_EQ(sugar()->getContentSize().height, 192);

    // Ten grains, each within 50 of the dish's centre.
    const std::vector<Node*>& grains = screen->getSugarPlate()->getChildren();
    ASSERT_EQ(grains.size(), 10u);
    for (size_t i = 0; i < grains.size(); ++i) {
        const Vec2 off = grains[i]->getPosition() - Vec2(130, 80);
        EXPECT_TRUE(off.x >= -50 && off.x <= 40 && off.y >= -50 && off.y <= 40) << i;
        EXPECT_EQ(static_cast<Sprite*>(grains[i])->getDescriptionPicture(),
                  kFolder + "sugar" + std::to_string(i % 3 + 1) + ".png");
    }

    runTo(placed + 0.95f);
    EXPECT_FALSE(sugar()->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/vo_caramel_put_caramel.mp3"), 0);
    runTo(placed + 1.05f);
    EXPECT_TRUE(sugar()->getTouchEnabled());
    EXPECT_TRUE(hinting());
    EXPECT_EQ(countEffect("sound/vo_caramel_put_caramel.mp3"), 1);
    runTo(placed + 1.6f);
    EXPECT_LT(screen->getBowl()->getPositionX(), 0);
    EXPECT_TRUE(isNear(screen->getTray()->getPosition(), kTray - Vec2(0, 400)));
    EXPECT_FLOAT_EQ(screen->getTray()->getScale(), 1.0f);
    EXPECT_TRUE(isNear(screen->getTrayBalls()[0]->getPosition(), Vec2(152, 313)));
    EXPECT_TRUE(isNear(screen->getTrayBalls()[5]->getPosition(), Vec2(488, 457)));
    EXPECT_TRUE(isNear(screen->getSugarPlate()->getPosition(), kDish));
    EXPECT_EQ(screen->getFlour()->getOpacity(), 0);

    // The hidden ball flew back to where it entered the spot and stays
    // touchable there, with no place left to take.
    EXPECT_TRUE(isNear(ball()->getPosition(), kSpotCentre));
    EXPECT_TRUE(ball()->getTouchEnabled());
    EXPECT_FALSE(ball()->isVisible());

    // The landing does not arm the rubbing: rubbing there counts nothing.
    EXPECT_FALSE(screen->isTouchActive());
    clearSounds();
    press(kRubA);
    rub(60);
    lift();
    EXPECT_EQ(screen->getRollCount(), 180);
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 0);
    EXPECT_EQ(screen->getFlour()->getOpacity(), 0);
}

// The sugar goes on the last listed ball whose box holds it; the first
// drop brings the tap hint and its voice; the dropping touch, and taps
// beside the ball, press nothing; the tap on it does. The sixth press
// finishes, and the oven follows 2.0 s later.
TEST_F(CaramelMakeBallSceneTest, TheSugarOnEachBallAndATapPressesItThenTheOven)
{
    fillTray();
    runTo(now() + 1.6f);
    std::vector<Sprite*> balls(screen->getTrayBalls());
    clearSounds();

    // A miss: back to the dish, still touchable on its way.
    press(kDish);
    EXPECT_TRUE(sugar()->isVisible());
    EXPECT_EQ(sugar()->getLocalZOrder(), 20);
    moveFinger(Vec2(600, 150));
    lift();
    EXPECT_TRUE(sugar()->getTouchEnabled());
    runTo(now() + 1.05f);
    EXPECT_TRUE(isNear(sugar()->getPosition(), kDish));
    EXPECT_EQ(sugar()->getLocalZOrder(), 2);
    EXPECT_TRUE(sugar()->isVisible());

    // Between two balls of the lower row, the later one (index 1) wins.
    dragSugarTo(Vec2(236, 313));
    EXPECT_EQ(screen->getSelectedBall(), balls[1]);
    EXPECT_EQ(sugar()->getPosition(), balls[1]->getPosition());
    EXPECT_FALSE(sugar()->getTouchEnabled());
    EXPECT_NE(screen->getGuideLayer()->ringSprite, nullptr);
    EXPECT_EQ(countEffect("sound/vo_tap_press_cookies.mp3"), 1);
    EXPECT_EQ(screen->getTouchMode(), 1);
    EXPECT_TRUE(screen->isTouchActive());
    EXPECT_EQ(screen->getTrayBalls().size(), 5u);
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 0);
    EXPECT_EQ(balls[1]->getDescriptionPicture(), kFolder + "cookie1.png");

    // A tap on another ball does nothing.
    tapAt(balls[0]->getPosition());
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 0);
    tapAt(balls[1]->getPosition());
    EXPECT_EQ(balls[1]->getDescriptionPicture(), kFolder + "cookie2.png");
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 1);
    EXPECT_FALSE(sugar()->isVisible());
    EXPECT_EQ(sugar()->getPosition(), kDish);
    EXPECT_TRUE(sugar()->getTouchEnabled());
    EXPECT_FALSE(screen->isTouchActive());
    EXPECT_EQ(screen->getGuideLayer()->ringSprite, nullptr);

    // The pressed ball takes no more sugar; the others in any order.
    dragSugarTo(Vec2(236, 313));
    EXPECT_EQ(screen->getSelectedBall(), balls[0]);
    tapAt(balls[0]->getPosition());
    for (size_t i : {5u, 2u, 3u, 4u}) {
        dragSugarTo(balls[i]->getPosition());
        EXPECT_EQ(screen->getSelectedBall(), balls[i]);
        EXPECT_EQ(countEffect("sound/success.mp3"), 0);
        tapAt(balls[i]->getPosition());
    }
    EXPECT_EQ(countEffect("sound/vo_tap_press_cookies.mp3"), 1);
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 6);
    EXPECT_EQ(countEffect("sound/success.mp3"), 1);
    for (Sprite* b : balls)
        EXPECT_EQ(b->getDescriptionPicture(), kFolder + "cookie2.png");

    const float finished = now();
    runTo(finished + 1.05f);
    EXPECT_GT(screen->getSugarPlate()->getPositionX(), visibleSize.width);
    runTo(finished + 1.95f);
    EXPECT_FALSE(director()->hasPendingSceneChanges() || director()->getRunningTransition());
    runTo(finished + 2.05f);
    settle(2.0f);
    EXPECT_NE(running<ClassicBakeScene>(), nullptr);
}

}  // namespace
