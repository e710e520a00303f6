// The baked caramel cookies on show: the plate and cookies fly in, eat and
// serve come with their voice, each pushes its screen over this one and
// comes back when that screen pops; home asks the start-over question.
#include "Scenes/Caramel/CaramelDisplayScene.h"

#include <string>
#include <vector>

#include "../Classic/RollStepTest.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "MenuLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "kiln/audio/AudioCall.h"
#include "kiln/label/Label.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/caramel/dec/";
const Vec2 kPlate(320, 440);

class CaramelDisplaySceneTest : public RollStepTest {
protected:
    void SetUp() override
    {
        RollStepTest::SetUp();
        GameDataManager::getInstance()->foodType = 5;
    }
    void open() { screen = start<CaramelDisplayScene>(); }

    GameUILayoutLayer* bar() const { return screen->getUILayoutLayer(); }
    bool menuShown() const
    {
        return !findNodes<MenuLayer>(screen->getUILayer(), [](MenuLayer*) { return true; }).empty();
    }
    int musicCalls() const { return static_cast<int>(audio()->callsOf(AudioCall::Op::PlayMusic).size()); }

    CaramelDisplayScene* screen = nullptr;
};

TEST_F(CaramelDisplaySceneTest, ThePlateFliesInAtHalfASecondAndEatAndServeComeAtOneAndAHalf)
{
    open();
    EXPECT_EQ(screen->getExPath(), kFolder);
    EXPECT_NE(findSprite(screen->getBackgroundLayer(), "content/make/classic/dec/bg.jpg"), nullptr);
    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_make.mp3");
    EXPECT_NE(bar()->homeButton, nullptr);
    EXPECT_NE(bar()->menuButton, nullptr);
    EXPECT_NE(bar()->moreGameButton, nullptr);

    runTo(0.48f);
    EXPECT_EQ(findSprite(screen->getContentLayer(), kFolder + "plate.png"), nullptr);
    runTo(0.52f);
    Sprite* plate = findSprite(screen->getContentLayer(), kFolder + "plate.png");
    Sprite* cookies = findSprite(screen->getContentLayer(), kFolder + "cookie1.png");
    ASSERT_NE(plate, nullptr);
    ASSERT_NE(cookies, nullptr);
    // Drawn over the plate, both coming from the lower right.
    EXPECT_EQ(cookies->getLocalZOrder(), plate->getLocalZOrder());
    EXPECT_GT(cookies->getOrderOfArrival(), plate->getOrderOfArrival());
    EXPECT_GT(plate->getPositionX(), kPlate.x);
    EXPECT_LT(plate->getPositionY(), kPlate.y);
    runTo(1.2f);
    EXPECT_EQ(plate->getPosition(), kPlate);
    EXPECT_EQ(cookies->getPosition(), kPlate);

    runTo(1.48f);
    EXPECT_EQ(bar()->eatButton, nullptr);
    EXPECT_EQ(bar()->serveButton, nullptr);
    EXPECT_EQ(countEffect("sound/vo_eat_serve.mp3"), 0);
    runTo(1.52f);
    ASSERT_NE(bar()->eatButton, nullptr);
    ASSERT_NE(bar()->serveButton, nullptr);
    EXPECT_EQ(countEffect("sound/vo_eat_serve.mp3"), 1);

    // The screen leaves the food state alone.
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 5);
    EXPECT_EQ(GameDataManager::getInstance()->shapeIndex, 1);
    EXPECT_EQ(GameDataManager::getInstance()->plateIndex, 1);
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 0);
}

TEST_F(CaramelDisplaySceneTest, TheMusicGoesOnWhenItIsAlreadyPlaying)
{
    AudioHelp::getInstance()->playBackGroundMusic("music_make.mp3");
    clearSounds();
    open();
    EXPECT_EQ(musicCalls(), 0);
    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_make.mp3");
}

// Eat pushes the eat-and-share screen and serve the serving screen, each
// with the 1.0 s fade; the pressed button is off until the fade's end and
// on again when its screen pops back to this one.
TEST_F(CaramelDisplaySceneTest, EatAndServePushTheirScreensAndComeBackAfterTheFade)
{
    open();
    runTo(2.5f);
    struct Row {
        ui::Button* button;
        bool share;
    };
    for (const Row& row : {Row{bar()->eatButton, true}, Row{bar()->serveButton, false}}) {
        SCOPED_TRACE(row.share);
        tapNode(row.button);
        const float pressed = now();
        EXPECT_FALSE(row.button->isEnabled());
        EXPECT_FALSE(screen->areButtonsEnabled());
        runTo(pressed + 0.9f);
        EXPECT_FALSE(row.button->isEnabled());
        settle(1.0f);
        if (row.share)
            EXPECT_NE(running<ShareScene>(), nullptr);
        else
            EXPECT_NE(running<SaleScene>(), nullptr);
        EXPECT_TRUE(row.button->isEnabled());
        EXPECT_TRUE(screen->areButtonsEnabled());
        ASSERT_EQ(stackScreens().size(), 2u);
        EXPECT_EQ(stackScreens().front(), screen);

        SceneManager::popScene();
        settle(1.5f);
        ASSERT_EQ(running<CaramelDisplayScene>(), screen);
        runTo(now() + 0.1f);
    }
}

// Within 1.0 s of an eat press every press of this screen is ignored, home
// and menu included (the push's fade keeps fingers off, so through the
// hook); home and menu themselves block nothing.
TEST_F(CaramelDisplaySceneTest, AnEatPressBlocksEveryButtonWhileHomeAndMenuBlockNothing)
{
    open();
    runTo(2.5f);
    tapNode(bar()->menuButton);
    EXPECT_TRUE(menuShown());
    EXPECT_TRUE(screen->areButtonsEnabled());

    screen->onButtonCallback(bar()->eatButton);
    EXPECT_FALSE(screen->areButtonsEnabled());
    screen->onButtonCallback(bar()->serveButton);
    screen->onButtonCallback(bar()->homeButton);
    screen->onButtonCallback(bar()->menuButton);
    runTo(now() + 0.9f);
    screen->onButtonCallback(bar()->homeButton);
    EXPECT_TRUE(bar()->serveButton->isEnabled());
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_EQ(findNodes<MenuLayer>(screen->getUILayer(), [](MenuLayer*) { return true; }).size(), 1u);
    settle(1.0f);
    ASSERT_NE(running<ShareScene>(), nullptr);
    EXPECT_EQ(stackScreens().size(), 2u);
    EXPECT_TRUE(screen->areButtonsEnabled());
}

TEST_F(CaramelDisplaySceneTest, HomeAsksTheStartOverQuestionAndNoLeavesEatWorking)
{
    open();
    runTo(2.5f);
    tapNode(bar()->homeButton);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Do you want to start over with a new food?");
    answerDialog(false);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(screen->areButtonsEnabled());
    tapNode(bar()->eatButton);
    settle(1.5f);
    EXPECT_NE(running<ShareScene>(), nullptr);
}

}  // namespace
