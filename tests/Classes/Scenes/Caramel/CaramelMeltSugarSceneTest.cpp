// Melting butter, brown sugar and syrup as a player does it: the three
// containers fly in, each dropped with its own place over the pan pours
// while nothing else can be picked up, then the spoon settles into the pan
// and 500 counted moves melt the caramel before the mixing screen.
#include "Scenes/Caramel/CaramelMeltSugarScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../Classic/RollStepTest.h"
#include "Analytics.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Caramel/CaramelMixScene.h"
#include "Scenes/Start/HomeScene.h"
#include "Unit/MixPoint.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

using CaramelMeltSugarSceneTest = ScreenTest;

TEST_F(CaramelMeltSugarSceneTest, SceneHoldsOnlyTheScreen)
{
    kiln::Scene* scene = CaramelMeltSugarScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<CaramelMeltSugarScene*>(scene->getChildren().front()), nullptr);
}

// Opening the caramel line makes the food a caramel one, which the oven
// reads to pick its pictures and next screen, and tells the analytics.
TEST_F(CaramelMeltSugarSceneTest, OpeningTheLineMakesTheFoodCaramel)
{
    Analytics::clearRecord();
    ASSERT_EQ(GameDataManager::getInstance()->foodType, 4);
    SceneManager::replaceTheScene<CaramelMeltSugarScene>(true, -1);
    settle(3.0f);
    ASSERT_NE(running<CaramelMeltSugarScene>(), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 5);
    EXPECT_EQ(Analytics::getScreenEvents(), std::vector<std::string>{"food0.0_bakewise_cramelcookie"});
}

namespace {

const std::string kFolder = "content/make/caramel/make1/";
const Vec2 kPan(365, 400);
const Vec2 kPlaces[] = {Vec2(150, 780), Vec2(340, 830), Vec2(516, 820)};
// Where the spoon rests after settling into the pan.
const Vec2 kSettled(415, 500);

class CaramelMeltStepTest : public RollStepTest {
protected:
    void SetUp() override
    {
        RollStepTest::SetUp();
        screen = start<CaramelMeltSugarScene>();
    }

    DragNode* container(int index) const
    {
        return index == 0 ? screen->getButter() : index == 1 ? screen->getBrownSugar() : screen->getGoldenSyrup();
    }
    bool anyTouchable() const
    {
        for (DragNode* node : screen->getIngredients())
            if (node->getTouchEnabled())
                return true;
        return false;
    }
    // Takes the container by its lower part, clear of the bar's buttons.
    void grab(DragNode* node) { press(node->getPosition() + Vec2(0, -40)); }
    // Moves the finger so that the held node's position comes to `to`.
    void bring(DragNode* node, const Vec2& to) { moveFinger(fingerAt() + to - node->getPosition()); }
    // Drops the container with its place on the pan; the time of the drop.
    float pour(int index)
    {
        grab(container(index));
        bring(container(index), kPan);
        lift();
        return now();
    }
    // The three in the order given, each as soon as touch is back; runs
    // until the spoon has landed.
    void pourAll(const std::vector<int>& order)
    {
        static const float out[] = {3.5f, 4.0f, 4.5f};
        runTo(std::max(now(), 3.2f));
        for (int index : order) {
            const float dropped = pour(index);
            runTo(dropped + out[index] + 0.05f);
        }
        runTo(now() + 2.7f);
    }
    // Picks the landed spoon up and brings its point into the pan; runs
    // until it has settled.
    void settleSpoon()
    {
        DragNode* spoon = screen->getSpoon();
        press(spoon->getPosition());
        bring(spoon, Vec2(365, 500));
        lift();
        runTo(now() + 1.05f);
        press(spoon->getPosition());
    }
    // Counted stirring moves, one a frame, between two places of the spoon
    // over the pan (the finger is down on the settled spoon).
    void stir(int moves)
    {
        DragNode* spoon = screen->getSpoon();
        for (int i = 0; i < moves; ++i)
            bring(spoon, spoon->getPosition() == kSettled ? kSettled + Vec2(20, 20) : kSettled);
    }
    std::string panContents() const
    {
        const std::vector<Node*>& children = screen->getMixPoint()->getChildren();
        return children.size() == 1 ? static_cast<Sprite*>(children.front())->getDescriptionPicture() : "";
    }

    CaramelMeltSugarScene* screen = nullptr;
};

TEST_F(CaramelMeltStepTest, ThePanRollsInAndTheContainersFlyInAndAreTouchableTogether)
{
    Sprite* pan = screen->getPan();
    EXPECT_EQ(screen->getExPath(), kFolder);
    EXPECT_EQ(screen->getMixPoint()->getParent(), pan);
    EXPECT_EQ(screen->getMixPoint()->getPosition(), Vec2(192, 245));
    EXPECT_NE(findSprite(screen->getContentLayer(), kFolder + "stove.png"), nullptr);
    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_make.mp3");
    EXPECT_TRUE(screen->getIngredients().empty());

    runTo(0.48f);
    EXPECT_EQ(countEffect("sound/vo_add_ingredients.mp3"), 0);
    // Only the pan's turn is eased: half way at half time.
    runTo(0.5f);
    EXPECT_NEAR(pan->getPositionX(), kPan.x - visibleSize.width / 2, 0.01f);
    runTo(0.52f);
    EXPECT_EQ(countEffect("sound/vo_add_ingredients.mp3"), 1);
    ASSERT_EQ(screen->getIngredients().size(), 3u);
    const Vec2 actionPoints[] = {Vec2(40, 60), Vec2(15, 211), Vec2(62, 232)};
    for (int i = 0; i < 3; ++i) {
        DragNode* node = container(i);
        EXPECT_EQ(node, screen->getIngredients()[i]);
        EXPECT_EQ(node->getTag(), i);
        EXPECT_EQ(node->getLocalZOrder(), i);
        EXPECT_EQ(node->getName(), "ingredient");
        EXPECT_EQ(node->getActionPoint(), actionPoints[i]);
        EXPECT_EQ(node->getOrgPosition(), kPlaces[i]);
        EXPECT_GT(node->getPositionX(), visibleSize.width);
    }

    // A fly-in sound with each flight; each container is touchable in its
    // flight, off from its landing, and all three come on at 3.15 s.
    const float flights[] = {1.0f, 1.5f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        runTo(flights[i] - 0.02f);
        EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), i);
        runTo(flights[i] + 0.02f);
        EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), i + 1);
        runTo(flights[i] + 0.3f);
        EXPECT_TRUE(container(i)->getTouchEnabled());
    }
    runTo(2.48f);
    EXPECT_TRUE(isNear(pan->getPosition(), kPan));
    EXPECT_FLOAT_EQ(pan->getRotation(), -3600);
    EXPECT_EQ(screen->getGuideLayer()->fingerSprite, nullptr);
    runTo(2.52f);
    EXPECT_NE(screen->getGuideLayer()->fingerSprite, nullptr);
    EXPECT_NE(screen->getGuideLayer()->arrowSprite, nullptr);
    runTo(2.68f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isNear(container(i)->getPosition(), kPlaces[i])) << i;
        EXPECT_FALSE(container(i)->getTouchEnabled()) << i;
    }
    runTo(3.13f);
    EXPECT_FALSE(anyTouchable());
    runTo(3.17f);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(container(i)->getTouchEnabled()) << i;
}

struct PourRow {
    int index;
    const char* sound;
    // Seconds from the drop to the container's going out, and to its end.
    float out;
    float gone;
    Vec2 panOffset;
    const char* panPicture;
    // The stream's particle file, or none.
    const char* particle;
};

std::string pourName(const ::testing::TestParamInfo<PourRow>& info)
{
    static const char* names[] = {"butter", "brownSugar", "goldenSyrup"};
    return names[info.param.index];
}

class CaramelMeltPourTest : public CaramelMeltStepTest, public ::testing::WithParamInterface<PourRow> {};

// Each pour with its sound, its particle at the action point, its pan
// picture fading in from 2.0 s to 3.0 s at its offset; no container can
// be picked until the dropped one goes out, then the others come back.
TEST_P(CaramelMeltPourTest, APourFromTheDropToTheContainersEnd)
{
    const PourRow& row = GetParam();
    runTo(3.2f);
    // Held here, so that its leaving the screen can be seen.
    const RefPtr<DragNode> held(container(row.index));
    DragNode* node = held.get();
    clearSounds();
    const float dropped = pour(row.index);
    EXPECT_EQ(screen->getPouringIndex(), row.index);
    EXPECT_FALSE(anyTouchable());

    runTo(dropped + 0.98f);
    EXPECT_EQ(countEffect(std::string("sound/") + row.sound), 0);
    runTo(dropped + 1.02f);
    EXPECT_EQ(countEffect(std::string("sound/") + row.sound), 1);
    Node* particle = node->getChildByName("particle");
    if (row.particle) {
        ASSERT_NE(particle, nullptr);
        EXPECT_EQ(particle->getLocalZOrder(), 20);
        EXPECT_FLOAT_EQ(particle->getRotation(), 90);
        const Vec2 at = node->convertToWorldSpace(particle->getPosition());
        const Vec2 point = node->getWorldSpaceActionPoint();
        EXPECT_NEAR(at.x, point.x, 0.01f);
        EXPECT_NEAR(at.y, point.y, 0.01f);
    } else {
        EXPECT_EQ(particle, nullptr);
    }
    if (Node* front = node->getChildByName("front")) {
        EXPECT_FALSE(front->isVisible());
    }
    if (row.index == CaramelMeltSugarScene::kBrownSugar) {
        EXPECT_EQ(node->getDragSprite()->getDescriptionPicture(), kFolder + "brown_sugar2.png");
        EXPECT_EQ(static_cast<ParticleSystem*>(particle)->getTexture(),
                  TextureCache::getInstance()->addImage(kFolder + "brown_sugar_particle.png"));
    }

    Sprite* inPan = findSprite(screen->getMixPoint(), kFolder + row.panPicture);
    ASSERT_NE(inPan, nullptr);
    EXPECT_EQ(inPan->getPosition(), row.panOffset);
    EXPECT_EQ(inPan->getLocalZOrder(), 5);
    runTo(dropped + 1.98f);
    EXPECT_EQ(inPan->getOpacity(), 0);
    runTo(dropped + 2.5f);
    EXPECT_GT(inPan->getOpacity(), 100);
    EXPECT_LT(inPan->getOpacity(), 155);
    runTo(dropped + 3.02f);
    EXPECT_EQ(inPan->getOpacity(), 255);

    runTo(dropped + row.out - 0.02f);
    EXPECT_FALSE(anyTouchable());
    EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 0);
    runTo(dropped + row.out + 0.02f);
    EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 1);
    EXPECT_EQ(node->getChildByName("particle"), nullptr);
    EXPECT_EQ(findParticles(screen->getContentLayer()).size(), 2u);
    EXPECT_EQ(screen->getPouringIndex(), -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(container(i)->getTouchEnabled(), i != row.index) << i;
    EXPECT_EQ(node->getDragSprite()->getDescriptionPicture(),
              kFolder + (row.index == 0   ? "butter_plate.png"
                         : row.index == 1 ? "brown_sugar1.png"
                                          : "golden_syrup1.png"));
    // The pan's two pulses run together, as one.
    runTo(dropped + row.out + 0.17f);
    EXPECT_NEAR(screen->getPan()->getScale(), 1.05f, 0.01f);
    runTo(dropped + row.out + 0.35f);
    EXPECT_FLOAT_EQ(screen->getPan()->getScale(), 1.0f);
    if (row.index == CaramelMeltSugarScene::kButter) {
        runTo(dropped + 4.02f);
        EXPECT_EQ(inPan->getDescriptionPicture(), kFolder + "pan_butter1.png");
    }

    runTo(dropped + row.gone - 0.02f);
    EXPECT_EQ(screen->getIngredients().size(), 3u);
    runTo(dropped + row.gone + 0.02f);
    EXPECT_EQ(screen->getIngredients().size(), 2u);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(screen->getAddedCount(), 1);
    EXPECT_EQ(screen->getSpoon(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachIngredient, CaramelMeltPourTest,
    ::testing::Values(PourRow{0, "add_buter.mp3", 3.5f, 4.5f, Vec2(50, 20), "pan_butter2.png", nullptr},
                      PourRow{1, "add_powder.mp3", 4.0f, 5.0f, Vec2(-40, 0), "pan_sugar.png", "pour_sugar"},
                      PourRow{2, "drop_vanilla.mp3", 4.5f, 5.5f, Vec2(-50, -50), "pan_golden_syrup.png",
                              "pour_vanilla"}),
    pourName);

// Released with its action point over the pan but its place beside it, the
// brown sugar flies back to its own z-order, shows its shadow again and
// comes back on.
TEST_F(CaramelMeltStepTest, OnlyTheContainersPlaceOverThePanPours)
{
    runTo(3.2f);
    DragNode* sugar = container(1);
    Node* shadow = sugar->getChildByName("shadow");
    ASSERT_NE(shadow, nullptr);
    // A tap lifts it and hides its shadow until a later failed drop.
    grab(sugar);
    lift();
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(sugar->getLocalZOrder(), 20);
    EXPECT_TRUE(sugar->getTouchEnabled());
    grab(sugar);
    bring(sugar, Vec2(600, 500));
    ASSERT_TRUE(screen->getPan()->getBoundingBox().containsPoint(sugar->getWorldSpaceActionPoint()));
    lift();
    EXPECT_EQ(screen->getPouringIndex(), -1);
    EXPECT_FALSE(sugar->getTouchEnabled());
    runTo(now() + 0.98f);
    EXPECT_FALSE(shadow->isVisible());
    runTo(now() + 0.05f);
    EXPECT_TRUE(isNear(sugar->getPosition(), kPlaces[1]));
    EXPECT_EQ(sugar->getLocalZOrder(), 1);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_TRUE(sugar->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/add_powder.mp3"), 0);
}

// A container caught in its flight and let go beside the pan goes to its
// own place, not to the corner; one caught in its flight and poured pours
// alone: its flight stops, and neither its landing nor the others' switch
// touch on before it goes out.
TEST_F(CaramelMeltStepTest, ContainersCaughtInTheirFlightGoHomeOrPourAlone)
{
    runTo(1.3f);
    DragNode* butter = container(0);
    press(butter->getPosition());
    bring(butter, Vec2(20, 100));
    lift();
    runTo(now() + 1.05f);
    EXPECT_TRUE(isNear(butter->getPosition(), kPlaces[0]));
    EXPECT_TRUE(butter->getTouchEnabled());

    DragNode* syrup = container(2);
    runTo(2.45f);
    press(syrup->getPosition());
    bring(syrup, kPan);
    lift();
    const float dropped = now();
    ASSERT_EQ(screen->getPouringIndex(), 2);
    runTo(dropped + 0.55f);
    EXPECT_TRUE(isNear(syrup->getPosition(), kPan + Vec2(100, 100)));
    runTo(3.3f);
    EXPECT_FALSE(anyTouchable());
    // Nothing can join the pour.
    grab(butter);
    bring(butter, kPan);
    lift();
    EXPECT_TRUE(isNear(butter->getPosition(), kPlaces[0]));
    runTo(dropped + 4.48f);
    EXPECT_FALSE(anyTouchable());
    EXPECT_EQ(countEffect("sound/add_buter.mp3"), 0);
    runTo(dropped + 4.52f);
    EXPECT_TRUE(butter->getTouchEnabled());
    EXPECT_TRUE(container(1)->getTouchEnabled());
    EXPECT_FALSE(syrup->getTouchEnabled());
}

// Any order: the spoon comes after the third pour. It is touchable at
// once, takes its own picture at the first touch, and settles into the pan
// when its point first enters the pan's box.
TEST_F(CaramelMeltStepTest, AfterTheThirdPourTheSpoonComesAndSettlesIntoThePan)
{
    runTo(3.2f);
    for (int index : {2, 0}) {
        const float dropped = pour(index);
        runTo(dropped + (index == 2 ? 4.55f : 3.55f));
    }
    const float dropped = pour(1);
    runTo(dropped + 4.98f);
    EXPECT_EQ(screen->getSpoon(), nullptr);
    clearSounds();
    runTo(dropped + 5.02f);
    DragNode* spoon = screen->getSpoon();
    ASSERT_NE(spoon, nullptr);
    EXPECT_EQ(screen->getAddedCount(), 3);
    EXPECT_EQ(countEffect("sound/present_in.mp3"), 1);
    EXPECT_EQ(spoon->getName(), "tool_normal");
    EXPECT_TRUE(spoon->getTouchEnabled());
    runTo(dropped + 5.0f + 1.7f);
    EXPECT_TRUE(isNear(spoon->getPosition(), Vec2(320, 750)));
    EXPECT_TRUE(spoon->getTouchEnabled());
    // The melted pan pictures are all there.
    EXPECT_EQ(screen->getMixPoint()->getChildrenCount(), 3u);

    press(spoon->getPosition());
    EXPECT_EQ(spoon->state, CaramelMeltSugarScene::kSpoonPicked);
    EXPECT_EQ(spoon->getDragSprite()->getDescriptionPicture(), kFolder + "spoon1_1.png");
    // Over the pan's top edge its point is still outside.
    bring(spoon, Vec2(320, 660));
    EXPECT_EQ(spoon->state, CaramelMeltSugarScene::kSpoonPicked);
    bring(spoon, Vec2(320, 640));
    EXPECT_EQ(spoon->state, CaramelMeltSugarScene::kSpoonStirring);
    EXPECT_FALSE(spoon->getTouchEnabled());
    EXPECT_EQ(spoon->getActionPoint(), Vec2(49, 73));
    // The pan's box plus (200, 250), 160 x 160 (the turned pan's box is a
    // hair off whole numbers).
    const Rect limit = spoon->getLimitRect();
    EXPECT_NEAR(limit.getMinX(), 373, 0.01f);
    EXPECT_NEAR(limit.getMinY(), 405, 0.01f);
    EXPECT_EQ(limit.size, Size(160, 160));
    const float settling = now();
    lift();
    runTo(settling + 0.98f);
    EXPECT_FALSE(spoon->getTouchEnabled());
    runTo(settling + 1.02f);
    EXPECT_TRUE(spoon->getTouchEnabled());
    EXPECT_TRUE(isNear(spoon->getPosition(), kSettled));
    EXPECT_NEAR(spoon->getRotation(), -60, 0.01f);
    EXPECT_EQ(screen->getMixTicks(), 0);
}

// 500 counted moves over the pan show the five melted pictures and change
// the spoon at the 100th; moves beside the pan count nothing and stop the
// loop, which the way back starts again. The 500th finishes, and the
// mixing screen comes 2.0 s later.
TEST_F(CaramelMeltStepTest, FiveHundredMovesMeltTheCaramelThenTheMixingScreen)
{
    pourAll({0, 1, 2});
    settleSpoon();
    DragNode* spoon = screen->getSpoon();
    MixPoint* mix = screen->getMixPoint();
    const float turned = mix->getRotation();

    stir(50);
    EXPECT_EQ(screen->getMixTicks(), 50);
    EXPECT_NEAR(mix->getRotation(), turned + 250, 0.01f);
    EXPECT_TRUE(loopPlaying("stir_spoon.mp3"));
    // Far right the spoon's point is beside the pan.
    bring(spoon, Vec2(533, 500));
    EXPECT_FALSE(screen->getPan()->getBoundingBox().containsPoint(spoon->getWorldSpaceActionPoint()));
    EXPECT_FALSE(loopPlaying("stir_spoon.mp3"));
    bring(spoon, Vec2(533, 540));
    EXPECT_EQ(screen->getMixTicks(), 50);
    EXPECT_NEAR(mix->getRotation(), turned + 250, 0.01f);
    bring(spoon, kSettled);
    EXPECT_TRUE(loopPlaying("stir_spoon.mp3"));
    EXPECT_EQ(screen->getMixTicks(), 51);

    // A release stops the loop and leaves the spoon where it is.
    lift();
    EXPECT_FALSE(loopPlaying("stir_spoon.mp3"));
    EXPECT_EQ(spoon->getPosition(), kSettled);
    press(kSettled);

    stir(48);
    EXPECT_EQ(panContents(), "");
    stir(1);
    EXPECT_EQ(screen->getMixTicks(), 100);
    EXPECT_EQ(panContents(), kFolder + "pan_1.png");
    EXPECT_EQ(spoon->getDragSprite()->getDescriptionPicture(), kFolder + "spoon2.png");
    EXPECT_EQ(spoon->getActionPoint(), Vec2(45, 27));
    EXPECT_FLOAT_EQ(spoon->getRotation(), 0);
    // Upright, its point stays over the pan anywhere in its square.
    bring(spoon, Vec2(533, 565));
    EXPECT_EQ(screen->getMixTicks(), 101);

    for (int stage = 2; stage <= 4; ++stage) {
        stir(stage == 2 ? 99 : 100);
        EXPECT_EQ(panContents(), kFolder + "pan_" + std::to_string(stage) + ".png");
    }
    EXPECT_EQ(screen->getMixTicks(), 400);
    clearSounds();
    stir(99);
    EXPECT_EQ(countEffect("sound/success.mp3"), 0);
    EXPECT_TRUE(spoon->getTouchEnabled());
    stir(1);
    const float finished = now();
    EXPECT_EQ(panContents(), kFolder + "pan_5.png");
    EXPECT_EQ(countEffect("sound/success.mp3"), 1);
    EXPECT_EQ(countEffect("sound/present_out.mp3"), 1);
    EXPECT_FALSE(loopPlaying("stir_spoon.mp3"));
    EXPECT_FALSE(spoon->getTouchEnabled());
    EXPECT_EQ(spoon->getLocalZOrder(), 20);
    // The finger goes on: nothing more counts.
    stir(5);
    EXPECT_EQ(screen->getMixTicks(), 500);
    lift();
    runTo(finished + 1.05f);
    EXPECT_GT(spoon->getPositionX(), visibleSize.width);

    runTo(finished + 1.95f);
    EXPECT_FALSE(director()->hasPendingSceneChanges() || director()->getRunningTransition());
    runTo(finished + 2.05f);
    settle(2.0f);
    EXPECT_NE(running<CaramelMixScene>(), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 5);
}

// The child leaves with the back key during the finish's delay: its switch
// to the mixing screen, asked for by a screen no longer running, is refused.
TEST_F(CaramelMeltStepTest, LeavingDuringTheFinishDoesNotGoOnToTheMixingScreen)
{
    pourAll({1, 2, 0});
    settleSpoon();
    stir(500);
    lift();
    ASSERT_EQ(countEffect("sound/success.mp3"), 1);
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
