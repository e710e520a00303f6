// The decorating screen: the cookie of each food on its plate, the
// entrance, next and the saved picture, eat and serve, reset, the button
// debounce, leaving during the entrance, and the decoration manager under
// the screen. The fixture of the screen's tests comes first.
#include "DecorateSceneTest.h"

#include "AddSprinkle.h"
#include "Depends/Extension/ExpandScrollView.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/ConfigManager.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "FoodTextures.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/DecTypeScrollView.h"
#include "Scenes/Decorate/ItemCell.h"
#include "Scenes/Decorate/ItemScrollView.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/HomeScene.h"
#include "ScribbleNode.h"
#include "kiln/base/RefPtr.h"
#include "kiln/base/Trace.h"
#include "kiln/image/Image.h"
#include "kiln/label/Label.h"
#include "kiln/node/Layer.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

void DecorateSceneTest::SetUp()
{
    ScreenTest::SetUp();
    DecorateManager::getInstance()->reset();
    ConfigManager::getInstance()->loadFile("config/config.plist");
}

void DecorateSceneTest::TearDown()
{
    DecorateManager::getInstance()->reset();
    ScreenTest::TearDown();
}

DecorateScene* DecorateSceneTest::open(int foodType, int shape)
{
    GameDataManager::getInstance()->foodType = foodType;
    GameDataManager::getInstance()->shapeIndex = shape;
    runScene(DecorateScene::scene());
    enteredAtFrame = director()->getTotalFrames();
    screen = running<DecorateScene>();
    return screen;
}

void DecorateSceneTest::enter() { runTo(4.6f); }

void DecorateSceneTest::runTo(float seconds)
{
    const int64_t passed = static_cast<int64_t>(director()->getTotalFrames() - enteredAtFrame);
    const int64_t frames = framesFor(seconds) - passed;
    if (frames > 0)
        stepFrames(static_cast<int>(frames));
}

ui::Button* DecorateSceneTest::categoryButton(int index) const
{
    return dynamic_cast<ui::Button*>(
        screen->getTypeScrollView()->getScrollView()->getInnerContainer()->getChildByTag(index));
}

void DecorateSceneTest::chooseCategory(int index)
{
    ui::Button* button = categoryButton(index);
    ASSERT_NE(button, nullptr);
    // A swipe along the bar, away from the button's side, brings it in.
    const float x = worldOf(button).x;
    if (x > 590 || x < 50) {
        const float from = x > 590 ? 560 : 80, to = x > 590 ? 80 : 560;
        touchDown(0, from, 860);
        stepFrames(1);
        for (int step = 1; step <= 6; ++step) {
            touchMove(0, from + (to - from) * static_cast<float>(step) / 6, 860);
            stepFrames(1);
        }
        touchUp(0, to, 860);
        runFor(1.5f);
    }
    const Vec2 at = worldOf(button);
    tap(at.x, at.y);
}

std::vector<ItemCell*> DecorateSceneTest::cells() const
{
    return findNodes<ItemCell>(screen->getItemScrollView(), [](ItemCell*) { return true; });
}

ItemCell* DecorateSceneTest::cell(int number) const
{
    for (ItemCell* c : cells())
        if (c->getTag() == number)
            return c;
    return nullptr;
}

void DecorateSceneTest::chooseItem(int number, int seed)
{
    ItemCell* c = cell(number);
    ASSERT_NE(c, nullptr) << number;
    const Vec2 at = worldOf(c);
    touchDown(0, at.x, at.y);
    stepFrames(1);
    if (seed >= 0)
        seedRandom(static_cast<uint64_t>(seed));
    touchUp(0, at.x, at.y);
    stepFrames(1);
}

void DecorateSceneTest::chooseItemOf(int category, int number)
{
    chooseCategory(category);
    chooseItem(number);
}

void DecorateSceneTest::stroke(const std::vector<Vec2>& points)
{
    touchDown(0, points.front().x, points.front().y);
    stepFrames(1);
    for (size_t i = 1; i < points.size(); ++i) {
        touchMove(0, points[i].x, points[i].y);
        stepFrames(1);
    }
    touchUp(0, points.back().x, points.back().y);
    stepFrames(1);
}

void DecorateSceneTest::pressButton(int tag)
{
    Node* button = screen->getUILayoutLayer()->getButton(tag);
    ASSERT_NE(button, nullptr) << tag;
    tapNode(button);
}

Layer* DecorateSceneTest::layerOfKind(int kind) const
{
    // Food mode stacks kinds 0, 1, 2, 8, 7, 9, 10.
    const int order[] = {0, 1, 2, 8, 7, 9, 10};
    const std::vector<Node*>& layers = DecorateManager::getInstance()->getChildren();
    for (size_t i = 0; i < 7 && i < layers.size(); ++i)
        if (order[i] == kind)
            return dynamic_cast<Layer*>(layers[i]);
    return nullptr;
}

Vec2 DecorateSceneTest::worldOf(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

bool DecorateSceneTest::hintShown() const { return screen->getGuideLayer()->getChildrenCount() > 0; }

// ---------------------------------------------------------------- the screen's own tests

namespace {

struct CookieRow {
    int foodType;
    int shape;
    const char* cookie;
    Vec2 canvasOffset;
    // The shape the screen decorates as, and the name of the first category.
    int decoratedShape;
    const char* firstCategory;
};

class DecorateCookieTest : public DecorateSceneTest, public ::testing::WithParamInterface<CookieRow> {};

// The cookie of the food, mirrored, on the default plate at (320, 400); the
// icing canvas of its shape over it; the sprinkle area over the whole
// cookie; the bar's categories named for the flavour and shape.
TEST_P(DecorateCookieTest, TheFoodsCookieOnTheDefaultPlate)
{
    const CookieRow& row = GetParam();
    GameDataManager::getInstance()->plateIndex = 3;
    GameDataManager::getInstance()->packIndex = 1;
    ASSERT_NE(open(row.foodType, row.shape), nullptr);
    runFor(0.7f);

    Sprite* cookie = screen->getFoodSprite();
    EXPECT_EQ(cookie->getDescriptionPicture(), row.cookie);
    EXPECT_TRUE(cookie->isFlippedX());
    EXPECT_EQ(cookie->getScaleX(), 1.0f);
    EXPECT_EQ(cookie->getParent(), layerOfKind(1));
    EXPECT_EQ(worldOf(cookie), Vec2(320, 400));
    Node* plate = layerOfKind(0)->getChildByName("plate");
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(static_cast<Sprite*>(plate)->getDescriptionPicture(), "content/category/plate/1.png");
    EXPECT_EQ(worldOf(plate), Vec2(320, 400));
    EXPECT_EQ(GameDataManager::getInstance()->plateIndex, 1);
    EXPECT_EQ(GameDataManager::getInstance()->packIndex, 0);
    EXPECT_EQ(screen->getSceneId(), 10);
    EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_make.mp3");

    EXPECT_EQ(screen->getDecorationNode()->getParent(), layerOfKind(1));
    EXPECT_EQ(screen->getDecorationLayer()->getLocalZOrder(), 5);
    EXPECT_EQ(DecorateManager::getInstance()->getParent(), screen->getDecorationLayer());
    EXPECT_EQ(screen->shapeIndex, row.decoratedShape);
    ScribbleNode* canvas = screen->getScribbleNode();
    EXPECT_EQ(canvas->getParent(), screen->getDecorationNode());
    EXPECT_EQ(canvas->getContentSize(), Size(290, 270));
    EXPECT_EQ(canvas->getPosition(), row.canvasOffset);
    AddSprinkle* sprinkle = screen->getAddSprinkle();
    EXPECT_EQ(sprinkle->getPosition(), Vec2(-150, -140));
    EXPECT_EQ(sprinkle->getContentSize(), Size(300, 280));
    EXPECT_EQ(sprinkle->getTops().size(), 300u) << "measured over the cookie's width";
    // Drawn over the icing.
    EXPECT_EQ(screen->getDecorationNode()->getChildren().back(), sprinkle);
    EXPECT_FALSE(sprinkle->isEnable());

    const std::vector<DecorateTypeConfigData>& types = screen->getTypeScrollView()->getTypes();
    ASSERT_EQ(types.size(), 7u);
    EXPECT_EQ(types[0].decTypeName, row.firstCategory);
}

INSTANTIATE_TEST_SUITE_P(
    Foods, DecorateCookieTest,
    ::testing::Values(CookieRow{1, 1, "content/make/classic/dec/heart_2.png", Vec2(4, -15), 1, "icing_1_heart"},
                      CookieRow{3, 5, "content/make/classic/dec/tree_4.png", Vec2(8, 10), 5, "icing_3_tree"},
                      // Chocolate chips are decorated as the round shape.
                      CookieRow{4, 3, "content/make/classic/dec/chocolate_chip.png", Vec2(6, -3), 0, "icing_4"}),
    [](const ::testing::TestParamInfo<CookieRow>& info) {
        return "food" + std::to_string(info.param.foodType) + "shape" + std::to_string(info.param.shape);
    });

}  // namespace

// ---------------------------------------------------------------- the entrance

TEST_F(DecorateSceneTest, TheBarsDropInThenTheButtonsComeThenIcingIsChosen)
{
    ASSERT_NE(open(), nullptr);
    GameUILayoutLayer* bar = screen->getUILayoutLayer();
    // Plate and cookie start below the lower-right corner.
    EXPECT_GT(worldOf(screen->getFoodSprite()).x, 640);
    EXPECT_LT(worldOf(screen->getFoodSprite()).y, 0);

    runTo(0.45f);
    EXPECT_EQ(countEffect("sound/vo_decorate_cookies.mp3"), 0);
    runTo(0.55f);
    EXPECT_EQ(countEffect("sound/vo_decorate_cookies.mp3"), 1);

    // One screen above their places until 1.5 s, at them by 2.5 s.
    runTo(1.5f);
    EXPECT_FLOAT_EQ(worldOf(screen->getBarFrame()).y, 960 + 820);
    EXPECT_FLOAT_EQ(worldOf(screen->getTypeScrollView()).y, 960 + 710);
    EXPECT_EQ(screen->getBarFrame()->getLocalZOrder(), 11);
    EXPECT_EQ(screen->getTypeScrollView()->getLocalZOrder(), 11);
    runTo(2.45f);
    EXPECT_TRUE(bar->nextButton == nullptr || !bar->nextButton->isVisible());
    EXPECT_TRUE(bar->resetButton == nullptr || !bar->resetButton->isVisible());
    runTo(2.55f);
    EXPECT_NEAR(worldOf(screen->getBarFrame()).y, 820, 0.5f);
    EXPECT_NEAR(worldOf(screen->getTypeScrollView()).y, 710, 0.5f);
    ASSERT_NE(bar->nextButton, nullptr);
    ASSERT_NE(bar->resetButton, nullptr);
    EXPECT_TRUE(bar->nextButton->isVisible());
    EXPECT_TRUE(bar->resetButton->isVisible());
    EXPECT_NEAR(worldOf(bar->nextButton).x, 580, 1);
    EXPECT_NEAR(worldOf(bar->nextButton).y, 160, 12);
    EXPECT_NEAR(worldOf(bar->resetButton).x, 580, 1);
    EXPECT_NEAR(worldOf(bar->resetButton).y, 710, 12);

    runTo(2.95f);
    EXPECT_EQ(screen->getItemScrollView(), nullptr);
    EXPECT_EQ(screen->getFoodRenderTexture(), nullptr);
    clearSounds();
    runTo(3.05f);
    ASSERT_NE(screen->getFoodRenderTexture(), nullptr);
    EXPECT_EQ(screen->getFoodRenderTexture()->getPixelsWide(), 300);
    EXPECT_EQ(screen->getFoodRenderTexture()->getPixelsHigh(), 280);
    EXPECT_EQ(screen->getDecTypeName(), "icing_1_heart");
    EXPECT_EQ(screen->getPathName(), "icing");
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);
    EXPECT_EQ(screen->getItemIndex(), -1);
    ItemScrollView* strip = screen->getItemScrollView();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->getLocalZOrder(), 11);
    EXPECT_EQ(strip->getParent(), screen->getUILayer());
    EXPECT_EQ(strip->categoryData.pathName, "icing");
    std::vector<ItemCell*> icons = cells();
    ASSERT_EQ(icons.size(), 3u);
    for (int n = 1; n <= 3; ++n) {
        ItemCell* c = cell(n);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(worldOf(c), Vec2(110 + 130.0f * static_cast<float>(n - 1), 765)) << n;
        EXPECT_EQ(c->getIconName(), "content/category/icing_icon/heart/" + std::to_string(n) + ".png");
    }

    // The chosen button is lifted by 0.5 s later.
    runTo(3.55f);
    ASSERT_EQ(screen->getTypeScrollView()->getSelectedButton(), categoryButton(kIcing));
    for (int i = 1; i < 7; ++i)
        EXPECT_FLOAT_EQ(categoryButton(kIcing)->getPositionY(), categoryButton(i)->getPositionY() + 20) << i;
}

// Next before the timed first choice: the bars leave and nothing brings
// them back, not the choice that was still to come at 3.0 s.
TEST_F(DecorateSceneTest, NextBeforeTheFirstChoiceKeepsTheBarsAway)
{
    ASSERT_NE(open(), nullptr);
    runTo(2.6f);
    pressButton(GameUILayoutLayer::kTagNext);
    runTo(3.5f);
    EXPECT_EQ(screen->getItemScrollView(), nullptr);
    EXPECT_EQ(findNodes<ItemScrollView>(screen, [](ItemScrollView*) { return true; }).size(), 0u);
    EXPECT_EQ(screen->getTypeScrollView()->getSelectedButton(), nullptr);
    EXPECT_NEAR(worldOf(screen->getTypeScrollView()).y, 710 + 480, 0.5f);
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(writablePath() + "dec.png"));
}

// ---------------------------------------------------------------- next and the saved picture

namespace {

// Straight RGBA, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

Picture readPicture(const std::string& path)
{
    Picture picture;
    Image* image = new Image();
    if (image->initWithImageFile(path)) {
        picture.width = image->getWidth();
        picture.height = image->getHeight();
        picture.pixels.assign(image->getData(), image->getData() + image->getDataLen());
    }
    image->release();
    return picture;
}

}  // namespace

// "dec.png" is written within the press, between the two voices: 1.2 times
// the cookie, centred, with what was drawn onto it but without the plate or
// the framed stickers. Then the bars leave and eat and serve show.
TEST_F(DecorateSceneTest, NextSavesTheDecoratedCookieAndShowsEatAndServe)
{
    ASSERT_NE(open(), nullptr);
    enter();
    chooseItemOf(kFruit, 1);
    const Vec2 fruitAt(320, 330);
    tap(fruitAt.x, fruitAt.y);
    chooseItemOf(kSticker, 2);
    std::vector<Node*> stickers = layerOfKind(1)->getChildren();
    ASSERT_EQ(stickers.size(), 3u);
    const Vec2 stickerAt = worldOf(stickers.back());

    const std::string saved = writablePath() + "dec.png";
    std::vector<std::string> heardWhenSaved;
    bool savedBeforeTheFrameEnded = false;
    const int listener = Trace::getInstance()->addListener([&](const nlohmann::json& event) {
        if (event.value("ev", "") == "file" && event.value("path", "") == "dec.png")
            heardWhenSaved = effectsPlayed();
    });
    clearSounds();
    GameUILayoutLayer* bar = screen->getUILayoutLayer();
    tapNode(bar->nextButton);
    savedBeforeTheFrameEnded = FileUtils::getInstance()->isFileExist(saved);
    Trace::getInstance()->removeListener(listener);

    EXPECT_TRUE(savedBeforeTheFrameEnded);
    EXPECT_EQ(heardWhenSaved, (std::vector<std::string>{"sound/vo_nice_design.mp3"}));
    EXPECT_EQ(countEffect("sound/vo_eat_serve.mp3"), 1);
    EXPECT_FALSE(bar->nextButton->isVisible());
    EXPECT_FALSE(bar->resetButton->isVisible());
    EXPECT_FALSE(screen->isPlacingEnabled());

    Picture picture = readPicture(saved);
    ASSERT_EQ(picture.width, 360);
    ASSERT_EQ(picture.height, 336);
    // Margins of 30 and 28 on every side, nothing in them.
    int marginPixels = 0;
    for (int y = 0; y < 336; ++y)
        for (int x = 0; x < 360; ++x)
            if ((x < 30 || x >= 330 || y < 28 || y >= 308) && picture.at(x, y)[3] != 0)
                ++marginPixels;
    EXPECT_EQ(marginPixels, 0);
    // A world point on the cookie in the picture (top row first) and in the
    // snapshot of the plain cookie (bottom row first).
    auto savedPixel = [&](const Vec2& world) {
        const uint8_t* p = picture.at(static_cast<int>(world.x) - 320 + 180, 335 - (static_cast<int>(world.y) - 400 + 168));
        return std::vector<uint8_t>(p, p + 4);
    };
    auto plainPixel = [&](const Vec2& world) {
        return pixelAt(screen->getFoodRenderTexture(), static_cast<int>(world.x) - 170, static_cast<int>(world.y) - 260);
    };
    EXPECT_EQ(savedPixel(Vec2(320, 400))[3], 255);
    EXPECT_EQ(savedPixel(stickerAt), plainPixel(stickerAt)) << "the sticker stays out";
    EXPECT_NE(savedPixel(fruitAt), plainPixel(fruitAt)) << "the fruit is in";

    runFor(1.0f);
    EXPECT_NEAR(worldOf(screen->getTypeScrollView()).y, 710 + 480, 0.5f);
    EXPECT_NEAR(worldOf(screen->getItemScrollView()).y, 690 + 480, 0.5f);
    EXPECT_NEAR(worldOf(screen->getBarFrame()).y, 820 + 480, 0.5f);
    ASSERT_NE(bar->eatButton, nullptr);
    ASSERT_NE(bar->serveButton, nullptr);
    EXPECT_TRUE(bar->eatButton->isVisible());
    EXPECT_TRUE(bar->serveButton->isVisible());
    EXPECT_NEAR(worldOf(bar->eatButton).x, 75, 1);
    EXPECT_NEAR(worldOf(bar->serveButton).x, 565, 1);

    // Placing is over: a tap on the cookie adds nothing.
    const size_t onCookie = screen->getDecorationNode()->getChildrenCount();
    tap(320, 450);
    EXPECT_EQ(screen->getDecorationNode()->getChildrenCount(), onCookie);
}

// Eat and serve push their screens; back returns to the finished cookie.
// A press within 1.0 s of the one before does nothing.
TEST_F(DecorateSceneTest, EatAndServePushTheirScreensAndBackReturnsToTheCookie)
{
    ASSERT_NE(open(), nullptr);
    enter();
    GameUILayoutLayer* bar = screen->getUILayoutLayer();
    pressButton(GameUILayoutLayer::kTagNext);
    runFor(0.5f);
    tapNode(bar->eatButton);
    settle();
    EXPECT_EQ(running<DecorateScene>(), screen) << "eat within 1.0 s of next";

    runFor(0.6f);
    tapNode(bar->eatButton);
    settle();
    EXPECT_NE(running<ShareScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);
    SceneManager::popScene();
    settle();
    ASSERT_EQ(running<DecorateScene>(), screen);
    EXPECT_TRUE(screen->isDisplayed());
    EXPECT_TRUE(bar->eatButton->isVisible());
    EXPECT_TRUE(bar->serveButton->isVisible());
    EXPECT_FALSE(bar->nextButton->isVisible());
    EXPECT_NEAR(worldOf(screen->getTypeScrollView()).y, 710 + 480, 0.5f);

    runFor(1.0f);
    tapNode(bar->serveButton);
    EXPECT_FALSE(bar->serveButton->isEnabled());
    settle();
    EXPECT_NE(running<SaleScene>(), nullptr);
    SceneManager::popScene();
    settle();
    ASSERT_EQ(running<DecorateScene>(), screen);
    runFor(1.0f);
    EXPECT_TRUE(bar->serveButton->isEnabled()) << "serve takes presses again";
    EXPECT_TRUE(screen->isButtonReady());
    EXPECT_TRUE(bar->eatButton->isEnabled());
}

// ---------------------------------------------------------------- reset

// Reset asks first; yes starts the cookie over on the default plate with
// the first category chosen and no item, and keeps next off for 1.0 s. The
// hints already shown stay shown, and the plain cookie's snapshot stays.
TEST_F(DecorateSceneTest, ResetAsksThenStartsTheCookieOverOnTheDefaultPlate)
{
    ASSERT_NE(open(), nullptr);
    enter();
    chooseItem(1);
    stroke({{250, 400}, {300, 400}, {350, 400}});
    chooseItemOf(kFruit, 1);
    tap(320, 400);
    chooseItemOf(kSprinkle, 1);
    tap(320, 480);
    chooseItemOf(kSticker, 1);
    chooseItemOf(kPlate, 3);
    ASSERT_EQ(GameDataManager::getInstance()->plateIndex, 3);
    ASSERT_GT(screen->getAddSprinkle()->getChildrenCount(), 0u);
    MyRenderTexture* snapshot = screen->getFoodRenderTexture();

    // The reset button shows below the strip at y 660 to 690.
    const Vec2 reset(580, 675);
    tap(reset.x, reset.y);
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getContentLabel()->getString(), "Are you sure you want to reset your food?");
    EXPECT_EQ(dialog->getDialogPanel()->getContentSize(), Size(481, 537));
    EXPECT_TRUE(screen->getUILayoutLayer()->resetButton->isEnabled());
    answerDialog(false);
    EXPECT_EQ(GameDataManager::getInstance()->plateIndex, 3);
    EXPECT_EQ(layerOfKind(0)->getChildrenCount(), 1u);
    EXPECT_NE(layerOfKind(0)->getChildByName("plate"), nullptr);

    // Within 1.0 s of the last press nothing happens; then it asks again.
    tap(reset.x, reset.y);
    EXPECT_EQ(openDialog(), nullptr);
    runFor(0.7f);
    tap(reset.x, reset.y);
    clearSounds();
    answerDialog(true);

    EXPECT_EQ(countEffect("sound/basic/reset.mp3"), 1);
    EXPECT_EQ(GameDataManager::getInstance()->plateIndex, 1);
    ASSERT_EQ(layerOfKind(0)->getChildrenCount(), 1u);
    auto* plate = dynamic_cast<Sprite*>(layerOfKind(0)->getChildByName("plate"));
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getDescriptionPicture(), "content/category/plate/1.png");
    EXPECT_EQ(layerOfKind(1)->getChildrenCount(), 2u) << "the cookie and what is drawn onto it, nothing else";
    EXPECT_EQ(screen->getDecorationNode()->getChildrenCount(), 2u) << "a fresh canvas and sprinkle node";
    EXPECT_EQ(screen->getScribbleNode()->getStampCount(), 0u);
    EXPECT_EQ(screen->getAddSprinkle()->getChildrenCount(), 0u);
    EXPECT_EQ(screen->getTypeScrollView()->getSelectedButton(), categoryButton(kIcing));
    ASSERT_NE(screen->getItemScrollView(), nullptr);
    EXPECT_EQ(findNodes<ItemScrollView>(screen, [](ItemScrollView*) { return true; }).size(), 1u);
    EXPECT_EQ(screen->getPathName(), "icing");
    EXPECT_EQ(screen->getItemIndex(), -1);
    EXPECT_EQ(screen->getFoodRenderTexture(), snapshot);
    EXPECT_FALSE(screen->getUILayoutLayer()->nextButton->isEnabled());
    runFor(1.0f);
    EXPECT_TRUE(screen->getUILayoutLayer()->nextButton->isEnabled());

    // The fruit hint was shown on this visit already.
    runFor(4.6f);
    chooseItemOf(kFruit, 2);
    EXPECT_FALSE(hintShown());
}

// ---------------------------------------------------------------- leaving

struct LeaveRow {
    float backAt;
    bool snapshotTaken;
};

class DecorateLeaveTest : public DecorateSceneTest, public ::testing::WithParamInterface<LeaveRow> {};

// The back key's yes during the entrance: home fades in and stays, alone on
// the stack, whether the screen goes before its snapshot (the destructor
// then has none to let go of) or its timed first choice runs while it fades
// out, after the home screen has emptied the decoration manager that held
// the cookie (the screen holds the nodes it reaches).
TEST_P(DecorateLeaveTest, YesToLeavingDuringTheEntranceEndsAtHome)
{
    ASSERT_NE(open(), nullptr);
    // Held only to look at it once it has gone; letting go destroys it.
    RefPtr<DecorateScene> leaving(screen);
    runTo(GetParam().backAt);
    backKey();
    answerDialog(true);
    settle();
    runFor(3.5f);
    EXPECT_EQ(leaving->getFoodRenderTexture() != nullptr, GetParam().snapshotTaken);
    EXPECT_FALSE(leaving->isRunning());
    leaving.reset();
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(findNodes<ItemScrollView>(runningScreen(), [](ItemScrollView*) { return true; }).size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Times, DecorateLeaveTest,
                         ::testing::Values(LeaveRow{1.0f, false}, LeaveRow{2.3f, true}),
                         [](const ::testing::TestParamInfo<LeaveRow>& info) {
                             return info.param.snapshotTaken ? std::string("DuringTheFirstChoice")
                                                             : std::string("BeforeTheSnapshot");
                         });

// ---------------------------------------------------------------- the manager under the screen

// A second decorating screen takes the food manager over to its own layer,
// so nothing of it stays drawn on the screen below. Its reset also stops a
// drink the manager was pouring: no tick runs on a liquid that is gone.
TEST_F(DecorateSceneTest, TheManagerFollowsTheNewestScreenAndItsResetStopsADrink)
{
    ASSERT_NE(open(), nullptr);
    DecorateScene* first = screen;
    runTo(1.0f);
    SceneManager::pushTheScene<DecorateScene>(0);
    settle();
    screen = running<DecorateScene>();
    ASSERT_NE(screen, first);
    DecorateManager* manager = DecorateManager::getInstance();
    EXPECT_EQ(manager->getParent(), screen->getDecorationLayer());
    EXPECT_EQ(first->getDecorationLayer()->getChildrenCount(), 0u);

    enteredAtFrame = director()->getTotalFrames();
    enter();
    manager->initWithParent(screen->getDecorationLayer(), 2);
    manager->setDrinkMaskSprite(Sprite::create("content/eatShape.png"));
    manager->addDecoration(Sprite::create("content/category/drink/drink0.png"), 4, "", Vec2(320, 480), 0);
    manager->doDrink();
    tap(580, 675);
    answerDialog(true);
    const size_t ticks = loggedStartingWith("====update ").size();
    ASSERT_GT(ticks, 0u) << "the drink was pouring";
    runFor(1.0f);
    EXPECT_EQ(loggedStartingWith("====update ").size(), ticks);
    EXPECT_EQ(layerOfKind(0)->getChildrenCount(), 1u) << "the default plate again";
}
