// Rolling and cutting as a player sees it: the pin counts only moves over
// the dough, seven stage pictures and the shape chooser at 800, the chosen
// shape stored before the cutter comes, the cutter's walk over the spots,
// and the cookies lifted onto the plate before the oven.
#include "Scenes/Classic/ClassicRollScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "GameUIEvent.h"
#include "GuideLayer.h"
#include "RollStepTest.h"
#include "Scenes/Classic/ChooseModelLayer.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "Unit/LockItem.h"
#include "kiln/director/Director.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kMake2 = "content/make/classic/make2/";
const std::string kMake3 = "content/make/classic/make3/";
const Vec2 kDoughCentre(320, 480);
const Vec2 kPinRest(520, 750);
const Vec2 kCutterRest(380, 860);

class ClassicRollSceneTest : public RollStepTest {
protected:
    ClassicRollScene* startWith(int food)
    {
        GameDataManager::getInstance()->foodType = food;
        screen = start<ClassicRollScene>();
        return screen;
    }

    DragNode* pin() const { return screen->getRollTool(); }
    DragNode* cutter() const { return screen->getCutTool(); }
    Sprite* dough() const { return screen->getDough(); }
    std::string doughPicture() const { return dough()->getDescriptionPicture(); }
    ChooseModelLayer* chooser() const
    {
        for (Node* child : screen->getUILayer()->getChildren())
            if (auto* layer = dynamic_cast<ChooseModelLayer*>(child))
                return layer;
        return nullptr;
    }

    // The finger takes the pin where it rests and brings its centre onto the
    // dough: that first move counts.
    void grabPinOntoDough()
    {
        press(pin()->getPosition());
        moveFinger(kDoughCentre);
    }
    // `n` more moves to and fro over the dough, `perFrame` to a frame.
    void rollOverDough(int n, int perFrame = 25)
    {
        for (int i = 0; i < n; ++i) {
            const float x = kDoughCentre.x + (i % 2 == 0 ? 20.0f : 0.0f);
            touchMove(0, x, kDoughCentre.y);
            if ((i + 1) % perFrame == 0 || i + 1 == n)
                stepFrames(1);
        }
    }
    // From the start to the chooser, the finger lifted after the last move.
    void rollOut()
    {
        runTo(2.1f);
        grabPinOntoDough();
        rollOverDough(ClassicRollScene::kRollsToFinish - 1);
        lift();
    }
    // Taps the shape once the chooser has swung in; returns the time of the
    // chooser's report.
    float chooseShape(int index)
    {
        ChooseModelLayer* layer = chooser();
        EXPECT_NE(layer, nullptr);
        if (!layer)
            return now();
        runTo(now() + 3.2f);
        const Rect box = layer->getItems().at(index)->getTouchRect();
        tap(box.getMidX(), box.getMidY());
        const float report = now() + 1.08f;
        runTo(report + 0.02f);
        return report;
    }
    // Rolls out and picks the shape; runs until the cutter can be used.
    void reachCutter(int shape)
    {
        rollOut();
        const float report = chooseShape(shape);
        runTo(report + 1.1f);
    }
    // Grabs the cutter where it rests and drags it in one move to `to`.
    void dragCutterTo(const Vec2& to)
    {
        press(cutter()->getPosition());
        moveFinger(to);
    }

    ClassicRollScene* screen = nullptr;
};

TEST_F(ClassicRollSceneTest, TheMatTheDoughAndThePinArriveAndThePinIsUsableAtTwoSeconds)
{
    startWith(2);
    EXPECT_EQ(screen->flavour, 2);
    EXPECT_EQ(screen->getSceneId(), 4);
    EXPECT_EQ(GameUIEvent::getInstance()->sceneId, 4);
    EXPECT_EQ(screen->getExPath(), kMake2);
    EXPECT_EQ(doughPicture(), kMake2 + "mint/0.png");
    EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"sound/present_in.mp3"});

    struct Moment {
        float t;
        bool matLanded, doughLanded, pinOn, voice;
    };
    const Moment moments[] = {
        {0.45f, false, false, false, false}, {0.55f, false, false, false, true},
        {1.10f, false, false, false, true},  {1.20f, true, false, false, true},
        {1.60f, true, false, false, true},   {1.70f, true, true, false, true},
        {1.95f, true, true, false, true},    {2.05f, true, true, true, true},
    };
    for (const Moment& m : moments) {
        runTo(m.t);
        EXPECT_EQ(isNear(screen->getMat()->getPosition(), kDoughCentre), m.matLanded) << m.t;
        EXPECT_EQ(isNear(dough()->getPosition(), kDoughCentre), m.doughLanded) << m.t;
        EXPECT_EQ(pin()->getTouchEnabled(), m.pinOn) << m.t;
        EXPECT_EQ(countEffect("sound/vo_roll_dough.mp3"), m.voice ? 1 : 0) << m.t;
    }
    EXPECT_NEAR(pin()->getPositionX(), kPinRest.x, 0.01f);
    EXPECT_NEAR(pin()->getPositionY(), kPinRest.y, 0.01f);
    EXPECT_EQ(pin()->getLocalZOrder(), 10);
    ASSERT_NE(screen->getGuideLayer()->arrowSprite, nullptr);
    EXPECT_EQ(screen->getGuideLayer()->arrowSprite->getParent(), screen->getGuideLayer());
}

TEST_F(ClassicRollSceneTest, MovesBesideTheDoughCountNothingAndTheFirstCountTurnsThePin)
{
    startWith(0);
    runTo(2.1f);
    press(pin()->getPosition());
    // Long drags above and beside the dough, its box never holding the pin.
    for (int i = 0; i < 300; ++i)
        touchMove(0, 100.0f + static_cast<float>(i % 5) * 100.0f, 800.0f + static_cast<float>(i % 3) * 40.0f);
    stepFrames(1);
    EXPECT_EQ(screen->getRollCount(), 0);
    EXPECT_EQ(countEffect("sound/roll_dough.mp3"), 0);
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(pin()->getRotation(), 0);

    moveFinger(kDoughCentre);
    EXPECT_EQ(screen->getRollCount(), 1);
    EXPECT_TRUE(loopPlaying("roll_dough.mp3"));
    EXPECT_NE(dough()->getActionByTag(ClassicRollScene::kWobbleTag), nullptr);
    runTo(now() + 0.35f);
    EXPECT_FLOAT_EQ(pin()->getRotation(), 20);
    rollOverDough(60);
    EXPECT_FLOAT_EQ(pin()->getRotation(), 20);
}

TEST_F(ClassicRollSceneTest, EveryHundredMovesShowsTheNextStageAndEightHundredBringsTheChooserWithTheFingerDown)
{
    startWith(3);
    runTo(2.1f);
    grabPinOntoDough();
    rollOverDough(48);
    EXPECT_NE(screen->getGuideLayer()->arrowSprite, nullptr);
    rollOverDough(1);
    EXPECT_EQ(screen->getRollCount(), 50);
    EXPECT_EQ(screen->getGuideLayer()->arrowSprite, nullptr);

    for (int stage = 1; stage <= 7; ++stage) {
        rollOverDough(100 * stage - 1 - screen->getRollCount());
        EXPECT_EQ(doughPicture(), kMake2 + "strawberry/" + std::to_string(stage - 1) + ".png") << stage;
        rollOverDough(1);
        EXPECT_EQ(doughPicture(), kMake2 + "strawberry/" + std::to_string(stage) + ".png") << stage;
    }
    rollOverDough(99);
    EXPECT_EQ(screen->getRollCount(), 799);
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_TRUE(loopPlaying("roll_dough.mp3"));
    clearSounds();

    rollOverDough(1);
    EXPECT_EQ(screen->getRollCount(), 800);
    ASSERT_NE(chooser(), nullptr);
    EXPECT_EQ(chooser()->getLocalZOrder(), 2);
    EXPECT_EQ(screen->getExPath(), kMake3);
    EXPECT_EQ(screen->getMat()->getDescriptionPicture(), kMake3 + "bg2.png");
    EXPECT_EQ(countEffect("sound/vo_choose_shapes.mp3"), 1);
    EXPECT_FALSE(loopPlaying("roll_dough.mp3"));
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(dough()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(dough()->getScaleY(), 1);
    EXPECT_EQ(doughPicture(), kMake2 + "strawberry/7.png");
    const std::vector<Vec2> spots = {Vec2(185, 370), Vec2(475, 370), Vec2(185, 620), Vec2(475, 620)};
    EXPECT_EQ(screen->getCutSpots(), spots);

    // The finger is still down: its later moves do nothing, and the pin
    // flies out to the right.
    const float pinX = pin()->getPositionX();
    rollOverDough(50);
    EXPECT_EQ(screen->getRollCount(), 800);
    EXPECT_EQ(countEffect("sound/roll_dough.mp3"), 0);
    runTo(now() + 1.0f);
    EXPECT_NEAR(pin()->getPositionX(), pinX + 1.5f * visibleSize.width, 0.01f);
    lift();
    EXPECT_FALSE(pin()->getTouchEnabled());
}

// A release after a drag stops the loop and the wobble. A touch that
// travels less than 10 points is a click: its moves over the dough still
// count, and its end stops only the loop. A touch that begins on the pin
// over the dough starts one more wobble, even with one running.
TEST_F(ClassicRollSceneTest, ADragEndStopsLoopAndWobblesAClickOnlyTheLoop)
{
    startWith(1);
    runTo(2.1f);
    grabPinOntoDough();
    rollOverDough(10);
    lift();
    EXPECT_FALSE(loopPlaying("roll_dough.mp3"));
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(dough()->getScaleX(), 1);
    EXPECT_EQ(pin()->getLocalZOrder(), 20);

    const Vec2 pinAt = pin()->getPosition();
    press(pinAt);
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 1u);
    moveFinger(pinAt + Vec2(5, 0));
    EXPECT_EQ(screen->getRollCount(), 12);
    EXPECT_TRUE(loopPlaying("roll_dough.mp3"));
    lift();
    EXPECT_FALSE(loopPlaying("roll_dough.mp3"));
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 1u);

    press(pin()->getPosition());
    lift();
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 2u);

    press(pin()->getPosition());
    moveFinger(pin()->getPosition() + Vec2(-30, 0));
    lift();
    EXPECT_EQ(dough()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(dough()->getScaleX(), 1);
    EXPECT_FLOAT_EQ(dough()->getScaleY(), 1);
}

// The flavour table has no chocolate-chip entry: the look-up is logged and
// the dough is an empty picture.
TEST_F(ClassicRollSceneTest, WithoutARolledFlavourTheDoughIsEmptyAndLogged)
{
    startWith(4);
    EXPECT_EQ(countLogged("===no flavourNames at index 4"), 1);
    EXPECT_EQ(doughPicture(), kMake2 + "/0.png");
    EXPECT_EQ(dough()->getTexture(), nullptr);
    runTo(2.1f);
    EXPECT_TRUE(pin()->getTouchEnabled());
}

TEST_F(ClassicRollSceneTest, TheShapeIsStoredBeforeTheCutterComesAndTheCutterIsUsable108sLater)
{
    startWith(2);
    rollOut();
    clearSounds();
    const float report = chooseShape(3);
    EXPECT_EQ(GameDataManager::getInstance()->shapeIndex, 3);
    ASSERT_NE(cutter(), nullptr);
    EXPECT_EQ(cutter()->getName(), "cuttool");
    EXPECT_EQ(cutter()->getTag(), 3);
    EXPECT_EQ(cutter()->getDragSprite()->getDescriptionPicture(), kMake3 + "star/star.png");
    EXPECT_EQ(countEffect("sound/vo_drag_cut4cookies.mp3"), 1);
    EXPECT_EQ(chooser(), nullptr);

    runTo(report + 1.06f);
    EXPECT_FALSE(cutter()->getTouchEnabled());
    runTo(report + 1.1f);
    EXPECT_TRUE(cutter()->getTouchEnabled());
    EXPECT_NEAR(cutter()->getPositionX(), kCutterRest.x, 0.01f);
    EXPECT_NEAR(cutter()->getPositionY(), kCutterRest.y, 0.01f);
    EXPECT_EQ(cutter()->getOrgPosition(), cutter()->getPosition());
    EXPECT_NE(screen->getGuideLayer()->fingerSprite, nullptr);
}

// One child's afternoon with the heart cutter over mint dough: each drag
// ends in one move at `to`; the walk goes from the last spot, so of two
// spots under the cutter the later one is cut, and a cut spot is gone.
TEST_F(ClassicRollSceneTest, TheCutterCutsTheLastFreeSpotItOverlaps)
{
    startWith(2);
    reachCutter(1);
    struct Drag {
        Vec2 to;
        int spotCut;  // index into the four spots, -1 for none
    };
    const std::vector<Vec2> spots = {Vec2(185, 370), Vec2(475, 370), Vec2(185, 620), Vec2(475, 620)};
    const Drag drags[] = {
        {Vec2(330, 495), 3},  // over all four
        {Vec2(330, 620), 2},  // over both upper spots, one of them cut
        {Vec2(185, 700), -1}, // over the cut upper-left spot only
        {Vec2(185, 495), 0},  // over both left spots, the upper one cut
    };
    size_t cookies = 0;
    for (const Drag& drag : drags) {
        clearSounds();
        const size_t freeBefore = screen->getCutSpots().size();
        dragCutterTo(drag.to);
        const float begun = now();
        if (drag.spotCut < 0) {
            EXPECT_EQ(cutter()->userState, 0);
            lift();
            EXPECT_FALSE(cutter()->getTouchEnabled());
            runTo(begun + 1.05f);
            EXPECT_TRUE(isNear(cutter()->getPosition(), kCutterRest));
            EXPECT_TRUE(cutter()->getTouchEnabled());
            EXPECT_EQ(screen->getCutSpots().size(), freeBefore);
            continue;
        }
        const Vec2 spot = spots[drag.spotCut];
        EXPECT_EQ(cutter()->userState, 1);
        EXPECT_FALSE(cutter()->getTouchEnabled());
        EXPECT_EQ(screen->getCutSpots().size(), freeBefore - 1);
        EXPECT_EQ(std::count(screen->getCutSpots().begin(), screen->getCutSpots().end(), spot), 0);
        EXPECT_EQ(screen->getGuideLayer()->fingerSprite, nullptr);
        // Lifting the finger during the cut changes nothing.
        lift();
        runTo(begun + 0.45f);
        EXPECT_EQ(countEffect("sound/cut.mp3"), 0);
        runTo(begun + 0.52f);
        EXPECT_EQ(countEffect("sound/cut.mp3"), 1);
        EXPECT_TRUE(isNear(cutter()->getPosition(), spot));
        runTo(begun + 1.72f);
        EXPECT_EQ(screen->getCutCookies().size(), cookies);
        runTo(begun + 1.77f);
        ASSERT_EQ(screen->getCutCookies().size(), ++cookies);
        Sprite* cookie = screen->getCutCookies().back();
        EXPECT_EQ(cookie->getDescriptionPicture(), kMake3 + "heart/3.png");
        EXPECT_EQ(cookie->getPosition(), spot);
        EXPECT_EQ(countEffect("sound/all_star.mp3"), 1);
        bool starsOnSpot = false;
        for (ParticleSystem* stars : findParticles(screen->getContentLayer()))
            starsOnSpot = starsOnSpot || stars->getPosition() == spot;
        EXPECT_TRUE(starsOnSpot);
        runTo(begun + 2.95f);
        EXPECT_EQ(cutter()->userState, 1);
        runTo(begun + 3.02f);
        EXPECT_EQ(cutter()->userState, 0);
        EXPECT_FALSE(cutter()->getTouchEnabled());
        runTo(begun + 4.02f);
        EXPECT_TRUE(isNear(cutter()->getPosition(), kCutterRest));
        EXPECT_FLOAT_EQ(cutter()->getScale(), 1);
        EXPECT_TRUE(cutter()->getTouchEnabled());
    }
    EXPECT_EQ(screen->getCutSpots(), std::vector<Vec2>{spots[1]});
}

TEST_F(ClassicRollSceneTest, AfterTheFourthCutTheCookiesAreLiftedOntoThePlateAndTheOvenFollows)
{
    startWith(0);
    reachCutter(4);
    const std::vector<Vec2> spots = {Vec2(185, 370), Vec2(475, 370), Vec2(185, 620), Vec2(475, 620)};
    float begun = 0;
    for (const Vec2& spot : spots) {
        runTo(begun + 4.05f);
        dragCutterTo(spot);
        begun = now();
        lift();
    }
    const float ended = begun + 3.0f;
    EXPECT_TRUE(screen->getCutSpots().empty());
    runTo(ended - 0.05f);
    EXPECT_EQ(dough()->getOpacity(), 255);

    // The dough fades at once; the lifted cookies show over the cut ones.
    runTo(ended + 0.55f);
    EXPECT_EQ(dough()->getOpacity(), 0);
    const std::vector<Sprite*> lifted = findSprites(screen->getContentLayer(), kMake3 + "ginger/1_1.png");
    ASSERT_EQ(lifted.size(), 4u);
    for (Sprite* cookie : lifted) {
        EXPECT_EQ(cookie->getLocalZOrder(), 5);
        EXPECT_EQ(cookie->getOpacity(), 255);
    }

    // The cutter's way home after the fourth cut still switches it on as it
    // starts to leave; a grab and release then sends it home again.
    runTo(ended + 0.95f);
    EXPECT_FALSE(cutter()->getTouchEnabled());
    runTo(ended + 1.1f);
    ASSERT_TRUE(cutter()->getTouchEnabled());
    const Vec2 leaving = cutter()->getPosition();
    press(leaving);
    moveFinger(leaving + Vec2(-15, 0));
    lift();
    const float sentBack = now();

    runTo(ended + 1.45f);
    EXPECT_EQ(countEffect("sound/success.mp3"), 0);
    runTo(ended + 1.55f);
    EXPECT_EQ(countEffect("sound/success.mp3"), 1);
    runTo(ended + 2.2f);
    Sprite* plate = findSprite(screen->getContentLayer(), kMake3 + "plate.png");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(isNear(plate->getPosition(), Vec2(320, 500)));
    EXPECT_LT(plate->getLocalZOrder(), 5);
    EXPECT_NEAR(screen->getMat()->getPositionX(), 320 + 1000, 0.01f);
    runTo(std::max(ended + 2.55f, sentBack + 1.05f));
    EXPECT_TRUE(isNear(cutter()->getPosition(), kCutterRest));
    // The lower row rises 50 onto the plate; the upper row stays.
    for (const Vec2& onPlate : {Vec2(185, 420), Vec2(475, 420), Vec2(185, 620), Vec2(475, 620)})
        EXPECT_EQ(std::count_if(lifted.begin(), lifted.end(),
                                [&](Sprite* s) { return isNear(s->getPosition(), onPlate); }),
                  1)
            << onPlate.x << "," << onPlate.y;
    for (Sprite* cut : screen->getCutCookies())
        EXPECT_EQ(cut->getOpacity(), 0);

    runTo(ended + 3.45f);
    EXPECT_FALSE(director()->hasPendingSceneChanges() || director()->getRunningTransition());
    runTo(ended + 3.55f);
    settle(2.0f);
    EXPECT_NE(running<ClassicBakeScene>(), nullptr);
}

}  // namespace
