// Scooping and pressing the chocolate-chip balls as a player sees it: the
// scooper scoops only when empty and drops only when full, each drop takes
// the last free square holding its point, four balls raise the pan, and two
// taps press each ball in any order before the oven.
#include "Scenes/Classic/ClassicRollBallScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "GameUIEvent.h"
#include "GuideLayer.h"
#include "RollStepTest.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "Scenes/Start/HomeScene.h"
#include "Unit/TouchLayer.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kChips = "content/make/classic/make3/chocolate_chips/";
const Vec2 kBowl(166, 750);
const Vec2 kPan(320, 365);
const Vec2 kScooperRest(505, 730);
const Vec2 kLeftOfThePan(40, 400);

class ClassicRollBallSceneTest : public RollStepTest {
protected:
    void SetUp() override
    {
        RollStepTest::SetUp();
        screen = start<ClassicRollBallScene>();
    }

    DragNode* scooper() const { return screen->getScooper(); }
    std::string scooperPicture() const { return scooper()->getDragSprite()->getDescriptionPicture(); }
    std::string doughPicture() const { return screen->getDough()->getDescriptionPicture(); }
    Sprite* ball(size_t i) const { return screen->getBalls().at(i); }

    // Grabs the scooper where it is, then drags it in one move to `to`.
    void dragScooperTo(const Vec2& to)
    {
        press(scooper()->getPosition());
        moveFinger(to);
    }
    // Moves the finger so that the scooper's action point (its position)
    // comes to `to`.
    void moveScooperTo(const Vec2& to) { moveFinger(fingerAt() + to - scooper()->getPosition()); }
    // A scoop from the bowl and a drop at `spot`, the finger lifted after
    // each; runs until the scooper is back home.
    void scoopAndDrop(const Vec2& spot)
    {
        runTo(std::max(now(), 1.05f));
        dragScooperTo(kBowl);
        runTo(now() + 1.32f);
        moveScooperTo(spot);
        lift();
        runTo(now() + 3.55f);
    }
    // Four balls on the pan, pressing allowed.
    void fillPan()
    {
        for (const Vec2& spot : {Vec2(200, 280), Vec2(420, 280), Vec2(200, 460), Vec2(420, 460)})
            scoopAndDrop(spot);
    }
    void tapAt(const Vec2& p) { tap(p.x, p.y); }

    ClassicRollBallScene* screen = nullptr;
};

TEST_F(ClassicRollBallSceneTest, TheBowlRollsInThePanSlidesInAndTheScooperIsUsableAtOneSecond)
{
    EXPECT_EQ(screen->getExPath(), "content/make/classic/make3/");
    EXPECT_EQ(doughPicture(), kChips + "bowl_1.png");
    EXPECT_EQ(screen->getDough()->getParent(), screen->getBowl());
    EXPECT_EQ(scooper()->getName(), "scooper");
    const std::vector<Vec2> spots = {Vec2(200, 280), Vec2(420, 280), Vec2(200, 460), Vec2(420, 460)};
    EXPECT_EQ(screen->getPanSpots(), spots);

    runTo(0.95f);
    EXPECT_FALSE(scooper()->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/vo_scoop2baking_pan.mp3"), 0);
    runTo(1.05f);
    EXPECT_TRUE(scooper()->getTouchEnabled());
    EXPECT_TRUE(isNear(scooper()->getPosition(), kScooperRest));
    EXPECT_EQ(scooper()->getOrgPosition(), scooper()->getPosition());
    EXPECT_TRUE(isNear(screen->getBowl()->getPosition(), kBowl));
    EXPECT_TRUE(isNear(screen->getPan()->getPosition(), kPan));
    EXPECT_EQ(countEffect("sound/vo_scoop2baking_pan.mp3"), 1);
    EXPECT_NE(screen->getGuideLayer()->fingerSprite, nullptr);
    runTo(1.55f);
    EXPECT_FLOAT_EQ(screen->getBowl()->getRotation(), -3600);

    // The first touch takes up the empty scooper.
    EXPECT_EQ(scooper()->userState, 0);
    press(scooper()->getPosition());
    EXPECT_EQ(scooperPicture(), kChips + "scooper0.png");
    EXPECT_EQ(scooper()->userState, 1);
    EXPECT_EQ(scooper()->getLocalZOrder(), 20);
    lift();

    // The screen leaves the food state alone.
    EXPECT_EQ(screen->getSceneId(), 0);
    EXPECT_EQ(GameUIEvent::getInstance()->sceneId, 0);
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 4);
    EXPECT_EQ(GameDataManager::getInstance()->shapeIndex, 1);
}

// Empty over the pan and full over the bowl: nothing. A full scooper let go
// beside the spots goes home full, and the next drag can drop at once.
TEST_F(ClassicRollBallSceneTest, AnEmptyScooperOnlyScoopsAndAFullOneOnlyDrops)
{
    runTo(1.05f);
    press(scooper()->getPosition());
    for (const Vec2& spot : screen->getPanSpots())
        moveFinger(spot);
    EXPECT_EQ(scooper()->userState, 1);
    EXPECT_TRUE(screen->getBalls().empty());

    moveFinger(kBowl);
    const float scooped = now();
    EXPECT_EQ(scooper()->userState, 2);
    EXPECT_FALSE(scooper()->getTouchEnabled());
    runTo(scooped + 0.52f);
    EXPECT_TRUE(isNear(scooper()->getPosition(), kBowl + Vec2(100, 50)));
    EXPECT_EQ(countEffect("sound/cookie_scoop_down.mp3"), 0);
    runTo(scooped + 0.98f);
    EXPECT_EQ(countEffect("sound/cookie_scoop_down.mp3"), 0);
    runTo(scooped + 1.02f);
    EXPECT_EQ(countEffect("sound/cookie_scoop_down.mp3"), 1);
    EXPECT_EQ(scooperPicture(), kChips + "scooper0_1.png");
    EXPECT_EQ(doughPicture(), kChips + "bowl_2.png");
    runTo(scooped + 1.28f);
    EXPECT_FALSE(scooper()->getTouchEnabled());
    runTo(scooped + 1.32f);
    EXPECT_TRUE(scooper()->getTouchEnabled());
    EXPECT_NEAR(scooper()->getRotation(), 0, 0.01f);
    EXPECT_NE(screen->getGuideLayer()->fingerSprite, nullptr);

    // The finger is still down: back over the bowl it does not scoop again.
    moveScooperTo(kBowl);
    EXPECT_EQ(scooper()->userState, 2);
    EXPECT_EQ(countEffect("sound/cookie_scoop_down.mp3"), 1);
    moveScooperTo(kLeftOfThePan);
    lift();
    EXPECT_FALSE(scooper()->getTouchEnabled());
    runTo(now() + 1.05f);
    EXPECT_TRUE(isNear(scooper()->getPosition(), kScooperRest));
    EXPECT_TRUE(scooper()->getTouchEnabled());
    EXPECT_EQ(scooper()->userState, 2);
    EXPECT_EQ(scooperPicture(), kChips + "scooper0_1.png");

    dragScooperTo(Vec2(420, 460));
    EXPECT_EQ(scooper()->userState, 1);
    EXPECT_EQ(screen->getPanSpots().size(), 3u);
}

// Four rounds. Squares of one column meet on y = 370, where the walk from
// the last spot takes the upper one; a point between the columns is in
// none. Each scoop shows the next dough picture; the bowl leaves after the
// fourth.
TEST_F(ClassicRollBallSceneTest, EachDropTakesTheLastFreeSquareHoldingItsPoint)
{
    struct Round {
        std::vector<Vec2> tries;  // the last one drops
        Vec2 lands;
    };
    const Round rounds[] = {
        {{Vec2(200, 370)}, Vec2(200, 460)},
        {{Vec2(200, 370)}, Vec2(200, 280)},
        {{Vec2(310, 370), Vec2(420, 300)}, Vec2(420, 280)},
        {{Vec2(420, 370)}, Vec2(420, 460)},
    };
    runTo(1.05f);
    for (size_t r = 0; r < 4; ++r) {
        const Round& round = rounds[r];
        dragScooperTo(kBowl);
        runTo(now() + 1.32f);
        EXPECT_EQ(doughPicture(), kChips + "bowl_" + std::to_string(r + 2) + ".png") << r;
        // The hint to the pan comes after the first scoop only.
        EXPECT_EQ(screen->getGuideLayer()->fingerSprite != nullptr, r == 0) << r;
        for (size_t i = 0; i + 1 < round.tries.size(); ++i) {
            moveScooperTo(round.tries[i]);
            EXPECT_EQ(scooper()->userState, 2) << r;
            lift();
            runTo(now() + 1.05f);
            press(scooper()->getPosition());
        }
        clearSounds();
        moveScooperTo(round.tries.back());
        const float dropped = now();
        lift();
        EXPECT_EQ(scooper()->userState, 1) << r;
        EXPECT_EQ(screen->getGuideLayer()->fingerSprite, nullptr) << r;
        runTo(dropped + 0.52f);
        EXPECT_EQ(scooperPicture(), kChips + "scooper1.png") << r;
        runTo(dropped + 1.48f);
        EXPECT_EQ(screen->getBalls().size(), r) << r;
        runTo(dropped + 1.52f);
        ASSERT_EQ(screen->getBalls().size(), r + 1) << r;
        EXPECT_EQ(countEffect("sound/cookie_scoop_down.mp3"), 2) << r;
        EXPECT_EQ(countEffect("sound/pour_cookie.mp3"), 1) << r;
        EXPECT_EQ(scooperPicture(), kChips + "scooper1_1.png") << r;
        EXPECT_TRUE(isNear(ball(r)->getPosition(), round.lands)) << r;
        EXPECT_EQ(ball(r)->getTag(), 0);
        runTo(dropped + 2.52f);
        EXPECT_EQ(scooperPicture(), kChips + "scooper.png") << r;
        if (r == 3)
            break;
        runTo(dropped + 3.48f);
        EXPECT_FALSE(scooper()->getTouchEnabled()) << r;
        runTo(dropped + 3.52f);
        EXPECT_TRUE(scooper()->getTouchEnabled()) << r;
        EXPECT_TRUE(isNear(scooper()->getPosition(), kScooperRest)) << r;
    }
    EXPECT_TRUE(screen->getPanSpots().empty());
    EXPECT_LT(screen->getBowl()->getPositionX(), 0);
}

// The way home of the last drop and the move out add up: the scooper ends
// one visible width right of its origin, off the screen.
TEST_F(ClassicRollBallSceneTest, AfterTheFourthBallThePanRisesAndTheScooperEndsOffTheScreen)
{
    fillPan();
    EXPECT_TRUE(isNear(scooper()->getPosition(), kScooperRest + Vec2(visibleSize.width, 0)));
    EXPECT_GT(scooper()->getTouchRect().getMinX(), visibleSize.width);
    EXPECT_TRUE(isNear(screen->getPan()->getPosition(), kPan + Vec2(0, 100)));
    const std::vector<Vec2> raised = {Vec2(200, 380), Vec2(420, 380), Vec2(200, 560), Vec2(420, 560)};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(isNear(ball(i)->getPosition(), raised[i])) << i;
    ASSERT_NE(screen->getTouchLayer(), nullptr);
    EXPECT_EQ(screen->getTouchLayer()->getParent(), screen->getUILayer());
    EXPECT_TRUE(screen->isPressEnabled());
    EXPECT_NE(screen->getGuideLayer()->ringSprite, nullptr);
    EXPECT_EQ(countEffect("sound/vo_tap_press_cookies.mp3"), 1);
}

TEST_F(ClassicRollBallSceneTest, TwoTapsPressEachBallInAnyOrderAndTheFinishComesOnce)
{
    fillPan();
    std::vector<Sprite*> all(screen->getBalls());
    auto centre = [&](size_t i) { return all[i]->getPosition(); };
    clearSounds();

    // A tap beside every ball, and a touch the system cancels, press nothing.
    tapAt(Vec2(320, 700));
    touchDown(0, centre(0).x, centre(0).y);
    stepFrames(1);
    touchCancel(0, centre(0).x, centre(0).y);
    stepFrames(1);
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 0);
    EXPECT_TRUE(screen->isPressEnabled());

    // The first tap of ball 2 locks pressing for 0.3 s.
    tapAt(centre(2));
    const float pressed = now();
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 1);
    EXPECT_EQ(all[2]->getTag(), 1);
    tapAt(centre(0));
    EXPECT_EQ(all[0]->getTag(), 0);
    runTo(pressed + 0.32f);
    EXPECT_FLOAT_EQ(all[2]->getScale(), 1.2f);
    EXPECT_TRUE(screen->isPressEnabled());

    // Its second tap presses it flat and takes it out of the list; a third
    // tap on it does nothing.
    tapAt(centre(2));
    const float flat = now();
    EXPECT_EQ(screen->getBalls().size(), 3u);
    runTo(flat + 0.32f);
    EXPECT_FLOAT_EQ(all[2]->getScale(), 1.0f);
    EXPECT_EQ(all[2]->getDescriptionPicture(), kChips + "chocolatechip_2.png");
    EXPECT_EQ(countEffect("sound/present_tap.mp3"), 1);
    tapAt(centre(2));
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 2);

    for (size_t i : {0u, 0u, 3u, 1u, 3u}) {
        tapAt(centre(i));
        runTo(now() + 0.32f);
    }
    EXPECT_EQ(countEffect("sound/success.mp3"), 0);
    tapAt(centre(1));
    EXPECT_TRUE(screen->getBalls().empty());
    EXPECT_EQ(countEffect("sound/success.mp3"), 1);
    const float finished = now();
    runTo(finished + 0.4f);
    for (size_t i = 0; i < 4; ++i)
        tapAt(centre(i));
    EXPECT_EQ(countEffect("sound/press_cookie.mp3"), 8);
    EXPECT_EQ(countEffect("sound/success.mp3"), 1);

    runTo(finished + 1.95f);
    EXPECT_FALSE(director()->hasPendingSceneChanges() || director()->getRunningTransition());
    runTo(finished + 2.05f);
    settle(2.0f);
    EXPECT_NE(running<ClassicBakeScene>(), nullptr);
}

// The child leaves during the finish: the finish's switch to the oven,
// asked for by a screen that is no longer running, is refused.
TEST_F(ClassicRollBallSceneTest, HomeDuringTheFinishDoesNotGoOnToTheOven)
{
    fillPan();
    std::vector<Sprite*> all(screen->getBalls());
    for (Sprite* b : all)
        for (int tapNumber = 0; tapNumber < 2; ++tapNumber) {
            tapAt(b->getPosition());
            runTo(now() + 0.32f);
        }
    ASSERT_EQ(countEffect("sound/success.mp3"), 1);
    // Yes a little before the oven is due: the switch comes during the fade.
    runTo(now() + 1.2f);
    backKey();
    answerDialog(true);
    runFor(2.0f);
    settle(2.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(countLogged("SceneManager: replace asked for by a screen that is no longer running; ignored"), 1);
    EXPECT_EQ(stackScreens().size(), 1u);
}

}  // namespace
