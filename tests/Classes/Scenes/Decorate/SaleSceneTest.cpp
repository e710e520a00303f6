// The serving screen as a player meets it: the plate rising, the guests in
// their turn from a random side, the drop that serves, the coins that fly
// and persist, the photo for the album, next on to a new food, home and the
// back key; and what must not outlive the screen.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "EndScreenTest.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "RateUsManager.h"
#include "RuntimePermissionManager.h"
#include "Scenes/Caramel/CaramelDisplayScene.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/RoleModel.h"
#include "Scenes/Decorate/SaleManager.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Scenes/Start/HomeScene.h"
#include "VKXInternalLibManager.h"
#include "kiln/armature/Armature.h"
#include "kiln/base/Random.h"
#include "kiln/image/Image.h"
#include "kiln/label/Label.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const std::string kCaramelPlate = "content/make/caramel/eat/plate.png";
const Vec2 kCaramelRest(350, 260);
const std::string kSaved = "Your image has been saved to your Camera Roll!";
const std::string kNoAccess = "This app does not have access to your photos.You can enable access in Privacy Setting.";

class SaleSceneTest : public EndScreenTest {
protected:
    void SetUp() override
    {
        EndScreenTest::SetUp();
        writeDecoratedCookie();
    }

    // Pushed over the caramel display, as its serve button does.
    SaleScene* open()
    {
        GameDataManager::getInstance()->foodType = 5;
        SaleScene* screen = pushOver<CaramelDisplayScene, SaleScene>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    SaleScene* screen() const { return running<SaleScene>(); }
    GameUILayoutLayer* bar() const { return screen()->getUILayoutLayer(); }
    static RoleModel* guest() { return SaleManager::getInstance()->getRole(); }
    static const std::string& movement(RoleModel* model)
    {
        return model->getArmature()->getAnimation()->getCurrentMovementID();
    }
    std::vector<RoleModel*> guests() const
    {
        return findNodes<RoleModel>(screen()->getBackgroundLayer(), [](RoleModel*) { return true; });
    }
    std::vector<Sprite*> coins() const { return findSprites(screen()->getUILayer(), "content/common/heart_coin.png"); }

    // The plate dragged from where it stands until its centre is at height
    // y, and let go.
    void dragPlateTo(float y)
    {
        const Vec2 from = screen()->getFoodNode()->getWorldSpaceActionPoint();
        touchDown(0, from.x, from.y);
        stepFrames(1);
        const int steps = 4;
        for (int i = 1; i <= steps; ++i) {
            touchMove(0, from.x, from.y + (y - from.y) * i / steps);
            stepFrames(1);
        }
        touchUp(0, from.x, y);
        stepFrames(1);
    }
    void waitForAWaitingGuest() { ASSERT_TRUE(runUntil([this] { return screen()->isGuestWaiting(); }, 6.0f)); }
    // The first guest served and its "na" over: the coins fly, next shows.
    void serveFirstGuest()
    {
        waitForAWaitingGuest();
        dragPlateTo(600);
        ASSERT_EQ(screen()->getServedCount(), 1);
        ASSERT_TRUE(runUntil([this] { return !coins().empty(); }, 1.5f));
    }
};

// ---------------------------------------------------------------- the plate

// The classic plate carries the food's eating picture, mirrored, under the
// decorated cookie, which sits lower on the lower shapes (not on
// chocolate-chip cookies).
TEST_F(SaleSceneTest, TheClassicPlateCarriesTheEatingPictureAndTheDecoratedCookie)
{
    struct Case {
        int food, shape;
        const char* picture;
        float cookieY;
    };
    const Case cases[] = {
        {0, 0, "round_1", 30},  {1, 1, "heart_2", 30}, {2, 2, "cat_3", 20},          {3, 3, "star_4", 10},
        {0, 4, "ginger_1", 0},  {1, 5, "tree_2", 0},   {4, 3, "chocolate_chip", 30},
    };
    runScene(DecorateScene::scene());
    GameDataManager* data = GameDataManager::getInstance();
    data->plateIndex = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        data->foodType = c.food;
        data->shapeIndex = c.shape;
        SaleScene* built = SaleScene::create();
        ASSERT_NE(built, nullptr);
        DragNode* plate = built->getFoodNode();
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getParent(), built->getContentLayer());
        EXPECT_EQ(plate->getDragSprite()->getDescriptionPicture(), "content/category/plate/2.png");
        EXPECT_FLOAT_EQ(plate->getDragSprite()->getScaleX(), 0.95f);
        EXPECT_FLOAT_EQ(plate->getDragSprite()->getScaleY(), 0.7f);
        EXPECT_EQ(plate->getTag(), 10);
        EXPECT_EQ(plate->getLocalZOrder(), 10);
        EXPECT_EQ(plate->getPosition(), Vec2(350, 270 - 960)) << "below the screen";
        EXPECT_EQ(plate->getLimitRect(), Rect(0, 90, 640, 960));
        EXPECT_FALSE(plate->getTouchEnabled());

        Sprite* eating = findSprite(plate, std::string("content/make/classic/eat/") + c.picture + ".png");
        ASSERT_NE(eating, nullptr);
        EXPECT_FLOAT_EQ(eating->getScaleX(), -1);
        EXPECT_EQ(eating->getPosition(), Vec2::ZERO);
        Sprite* cookie = findSprite(plate, writablePath() + "dec.png");
        ASSERT_NE(cookie, nullptr);
        EXPECT_EQ(cookie->getContentSize(), Size(360, 336));
        EXPECT_FLOAT_EQ(cookie->getScaleX(), 0.95f);
        EXPECT_FLOAT_EQ(cookie->getScaleY(), 0.72f);
        EXPECT_EQ(cookie->getPosition(), Vec2(0, c.cookieY));
    }
}

TEST_F(SaleSceneTest, TheCaramelPlateHasItsOwnCookieAndAShorterReach)
{
    GameDataManager::getInstance()->foodType = 5;
    runScene(CaramelDisplayScene::scene());
    SaleScene* built = SaleScene::create();
    DragNode* plate = built->getFoodNode();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getDragSprite()->getDescriptionPicture(), kCaramelPlate);
    EXPECT_EQ(plate->getLimitRect(), Rect(0, 90, 640, 0.7f * 960));
    EXPECT_EQ(plate->getPosition(), Vec2(350, 260 - 960));
    EXPECT_EQ(plate->getTag(), 10);
    EXPECT_EQ(plate->getLocalZOrder(), 10);
    Sprite* cookie = findSprite(plate, "content/make/caramel/eat/cookie.png");
    ASSERT_NE(cookie, nullptr);
    EXPECT_FLOAT_EQ(cookie->getScaleX(), -1);
    EXPECT_EQ(cookie->getPosition(), Vec2(0, 10));
    EXPECT_EQ(findSprite(plate, writablePath() + "dec.png"), nullptr);
}

// The decorating screen writes a new "dec.png" for every food, while an
// older one may still be in the texture cache: the plate shows the new one.
// Without one, the plate is served as it is.
TEST_F(SaleSceneTest, ThePlateShowsTheNewestDecoratedCookieOrGoesWithoutOne)
{
    GameDataManager::getInstance()->foodType = 0;
    runScene(DecorateScene::scene());
    SaleScene* first = SaleScene::create();
    first->retain();  // holds the old picture's texture
    writeDecoratedCookie(300, 300);
    SaleScene* second = SaleScene::create();
    Sprite* cookie = findSprite(second->getFoodNode(), writablePath() + "dec.png");
    ASSERT_NE(cookie, nullptr);
    EXPECT_EQ(cookie->getContentSize(), Size(300, 300));
    first->release();

    std::filesystem::remove(writablePath() + "dec.png");
    SaleScene* bare = SaleScene::create();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(findSprite(bare->getFoodNode(), writablePath() + "dec.png"), nullptr);
    EXPECT_NE(findSprite(bare->getFoodNode(), "content/make/classic/eat/heart_1.png"), nullptr);
    EXPECT_EQ(countLogged("the plate is served without it"), 1);
}

// ---------------------------------------------------------------- the timeline

// From the screen's first frame: the plate rises in 1 s and can then be
// dragged; at 1 s the first guest (number 1) walks in from the side the
// draw gives, for 3.5 s, greeted at 2.5 s, with the drag voice at 3 s; it
// stands by at 4.5 s with the hint, and waits from 5 s.
TEST_F(SaleSceneTest, ThePlateRisesThenTheFirstGuestWalksInFromTheDrawnSide)
{
    // Seeds whose first draw brings the guest from the right, then from
    // the left.
    std::vector<std::pair<uint64_t, int>> seeds;
    for (uint64_t seed = 1; seeds.size() < 2; ++seed) {
        seedRandom(seed);
        const int side = random::arc4random() % 100 > 50 ? -1 : 1;
        if (side == (seeds.empty() ? 1 : -1))
            seeds.push_back({seed, side});
    }
    for (const auto& [seed, side] : seeds) {
        SCOPED_TRACE(side);
        SaleManager::resetTurnForTests();
        clearSounds();
        seedRandom(seed);
        GameDataManager::getInstance()->foodType = 5;
        runScene(SaleScene::scene());
        SaleScene* s = screen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(findSprite(s->getBackgroundLayer(), "content/make/common/bg.jpg")->getPosition(), Vec2(320, 480));
        Sprite* front = findSprite(s->getContentLayer(), "content/make/common/bg1.png");
        ASSERT_NE(front, nullptr);
        EXPECT_EQ(front->getLocalZOrder(), 1);
        EXPECT_LT(front->getLocalZOrder(), s->getFoodNode()->getLocalZOrder());
        EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_home.mp3");
        for (ui::Button* button : {bar()->photoButton, bar()->backButton, bar()->homeButton, bar()->menuButton}) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
        }
        EXPECT_EQ(bar()->nextButton, nullptr);

        runFor(0.5f);
        EXPECT_FALSE(s->getFoodNode()->getTouchEnabled()) << "still rising";
        runFor(0.49f);
        EXPECT_TRUE(guests().empty());
        runFor(0.02f);
        EXPECT_EQ(s->getFoodNode()->getPosition(), kCaramelRest);
        EXPECT_EQ(s->getFoodNode()->getOrgPosition(), kCaramelRest);
        EXPECT_TRUE(s->getFoodNode()->getTouchEnabled());
        ASSERT_EQ(guests().size(), 1u);
        RoleModel* first = guests().front();
        EXPECT_EQ(first, guest());
        EXPECT_EQ(SaleManager::getInstance()->getRoleIndex(), 1);
        EXPECT_EQ(first->getArmature()->getArmatureData()->name, "boy1");
        EXPECT_EQ(movement(first), "run");
        EXPECT_FLOAT_EQ(first->getScaleX(), static_cast<float>(side)) << "a guest from the left faces right";
        EXPECT_NEAR(first->getPositionX(), side * 640 + 320, 640 / 3.5f / 60 + 0.01f);
        EXPECT_FLOAT_EQ(first->getPositionY(), 250);

        runFor(1.47f);  // 2.48 s
        EXPECT_EQ(countEffect("sound/vo_serve_hello1.mp3"), 0);
        runFor(0.04f);
        EXPECT_EQ(countEffect("sound/vo_serve_hello1.mp3"), 1);
        runFor(0.46f);  // 2.98 s
        EXPECT_EQ(countEffect("sound/vo_serve_drag_serve.mp3"), 0);
        runFor(0.04f);
        EXPECT_EQ(countEffect("sound/vo_serve_drag_serve.mp3"), 1);

        runFor(1.47f);  // 4.49 s
        EXPECT_EQ(s->getGuideLayer()->fingerSprite, nullptr);
        runFor(0.04f);
        EXPECT_EQ(first->getPosition(), Vec2(320, 250));
        EXPECT_EQ(first->getArmature()->getAnimation()->getCurrentFrameIndex(), 135);
        EXPECT_FALSE(first->getArmature()->getAnimation()->isPlaying());
        ASSERT_NE(s->getGuideLayer()->fingerSprite, nullptr) << "the hint from the plate to the guest";
        EXPECT_FALSE(s->isGuestWaiting());
        runFor(0.46f);  // 4.99 s
        EXPECT_FALSE(s->isGuestWaiting());
        runFor(0.04f);
        EXPECT_TRUE(s->isGuestWaiting());
        director()->reset();
    }
}

// ---------------------------------------------------------------- serving

// Only a guest that waits takes the food, and only from a drop strictly
// higher than 400 points above the layout box's bottom. Every drop sends
// the plate home; a served one goes home hidden.
TEST_F(SaleSceneTest, ADropServesOnlyAWaitingGuestAndOnlyAboveTheLine)
{
    struct Case {
        const char* what;
        float at;  // seconds after the screen came in
        float height;
        bool serves;
    };
    const Case cases[] = {
        {"while the guest walks in", 3.0f, 500, false},
        {"while it settles", 4.7f, 500, false},
        {"exactly at the line", 5.2f, 400, false},
        {"one point higher", 5.2f, 401, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaleManager::resetTurnForTests();
        GameDataManager::getInstance()->foodType = 5;
        runScene(SaleScene::scene());
        runFor(c.at);
        dragPlateTo(c.height);
        DragNode* plate = screen()->getFoodNode();
        EXPECT_EQ(screen()->getServedCount(), c.serves ? 1 : 0);
        EXPECT_EQ(plate->isVisible(), !c.serves);
        EXPECT_EQ(plate->getTouchEnabled(), !c.serves);
        EXPECT_EQ(movement(guest()) == "na", c.serves);
        EXPECT_EQ(screen()->getGuideLayer()->fingerSprite, nullptr) << "a drop ends the hint";
        runFor(1.05f);
        EXPECT_EQ(plate->getPosition(), kCaramelRest);
        EXPECT_EQ(plate->getLocalZOrder(), 10);
        director()->reset();
    }
}

// The guest takes a snapshot of the plate in its hand and the counter falls
// in; at the end of "na" the guest thanks, pays three coins and walks on the
// way it came, the stored coins grow by 3 at once and next shows; the third
// coin lands 2 s later and brings the next guest and a new plate, without
// the hint or the drag voice.
TEST_F(SaleSceneTest, AServedGuestPaysThreeCoinsThatPersistAndTheNextGuestComes)
{
    GameDataManager::getInstance()->setCoint(5);
    open();
    waitForAWaitingGuest();
    RoleModel* first = guest();
    const float firstSide = first->getScaleX();
    clearSounds();
    dragPlateTo(600);

    Bone* hand = first->getArmature()->getBone("cookie");
    Sprite* food = dynamic_cast<Sprite*>(hand->getDisplayRenderNode());
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(hand->getDisplayIndex(), 1);
    EXPECT_FLOAT_EQ(hand->getScaleX(), 0.3f);
    EXPECT_TRUE(food->isFlippedY());
    EXPECT_EQ(food->getContentSize(), Size(418, 418)) << "1.1 times the plate picture";
    EXPECT_EQ(food->getPosition(), Vec2(209 - 80, 209 - 80));
    ASSERT_NE(bar()->coinIcon, nullptr);
    EXPECT_TRUE(bar()->coinIcon->isVisible());
    EXPECT_TRUE(bar()->nextButton == nullptr || !bar()->nextButton->isVisible());
    EXPECT_FLOAT_EQ(GameDataManager::getInstance()->getCoint(), 5) << "nothing paid yet";

    ASSERT_TRUE(runUntil([this] { return !coins().empty(); }, 1.1f));
    EXPECT_EQ(countEffect("sound/vo_serve_cool1.mp3"), 1);
    EXPECT_EQ(countEffect("sound/coin_out.mp3"), 3);
    ASSERT_EQ(coins().size(), 3u);
    for (Sprite* coin : coins()) {
        EXPECT_EQ(coin->getLocalZOrder(), 1000);
        EXPECT_FLOAT_EQ(coin->getScale(), 0.8f);
        EXPECT_GE(coin->getPositionX(), 310);
        EXPECT_LE(coin->getPositionX(), 400);
        EXPECT_GE(coin->getPositionY(), 400);
        EXPECT_LE(coin->getPositionY(), 590);
    }
    EXPECT_FLOAT_EQ(GameDataManager::getInstance()->getCoint(), 8) << "stored as the coins start flying";
    UserDefault::destroyInstance();  // what a new process finds
    EXPECT_FLOAT_EQ(GameDataManager::getInstance()->getCoint(), 8);
    ASSERT_NE(bar()->nextButton, nullptr);
    EXPECT_TRUE(bar()->nextButton->isVisible());
    EXPECT_EQ(movement(first), "food");
    EXPECT_EQ(hand->getDisplayRenderNode(), food) << "it walks on with the food";

    runFor(1.95f);
    EXPECT_EQ(countEffect("sound/coin_in.mp3"), 2);
    EXPECT_EQ(guests().size(), 1u);
    EXPECT_FALSE(screen()->getFoodNode()->isVisible()) << "the served plate stays hidden";
    runFor(0.1f);
    EXPECT_EQ(countEffect("sound/coin_in.mp3"), 3);
    EXPECT_TRUE(coins().empty());
    std::vector<ParticleSystem*> stars = findParticles(screen()->getUILayer());
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_EQ(stars[0]->getLocalZOrder(), 200);
    EXPECT_EQ(stars[0]->getPosition(), Vec2(320, 930));
    EXPECT_TRUE(screen()->getFoodNode()->isVisible());
    EXPECT_LT(screen()->getFoodNode()->getPositionY(), 0) << "a new plate rises from below";
    ASSERT_EQ(guests().size(), 2u);
    RoleModel* second = guest();
    EXPECT_NE(second, first);
    EXPECT_EQ(SaleManager::getInstance()->getRoleIndex(), 2);
    EXPECT_GT(first->getPositionX() * -firstSide, 320 * -firstSide) << "the first guest walks on the way it came";

    runFor(3.0f);
    EXPECT_EQ(countEffect("sound/vo_serve_hello2.mp3"), 1);
    EXPECT_EQ(countEffect("sound/vo_serve_drag_serve.mp3"), 0);
    EXPECT_EQ(guests().size(), 1u) << "4.5 s after paying, the first guest is gone";
    ASSERT_TRUE(runUntil([this] { return screen()->isGuestWaiting(); }, 2.0f));
    EXPECT_EQ(screen()->getGuideLayer()->fingerSprite, nullptr) << "only the first guest gets the hint";
    dragPlateTo(600);
    EXPECT_EQ(screen()->getServedCount(), 2);
}

// A guest whose armature cannot be read is logged and takes no step; the
// screen goes on without breaking: the plate is taken, nothing pays, and
// back still leaves.
TEST_F(SaleSceneTest, AGuestWithoutItsArmatureLeavesTheScreenUsable)
{
    std::filesystem::create_directories(writablePath() + "broken/boy1");
    std::ofstream(writablePath() + "broken/boy1/boy1.ExportJson") << "{ not an armature";
    FileUtils::getInstance()->setSearchPaths({writablePath() + "broken/", ""});
    open();
    waitForAWaitingGuest();
    ASSERT_NE(guest(), nullptr);
    EXPECT_EQ(guest()->getArmature(), nullptr);
    EXPECT_EQ(countLogged("RoleModel: no armature \"boy1\""), 1);
    dragPlateTo(600);
    EXPECT_EQ(screen()->getServedCount(), 1);
    runFor(2.0f);
    EXPECT_TRUE(coins().empty());
    backKey();
    EXPECT_NE(running<CaramelDisplayScene>(), nullptr);
}

// ---------------------------------------------------------------- the photo

TEST_F(SaleSceneTest, APhotoWithPermissionSavesTheRoomAndThePlateWithoutTheButtons)
{
    open();
    waitForAWaitingGuest();
    clearSounds();
    ui::Button* photo = bar()->photoButton;
    tapButton(photo);
    EXPECT_EQ(countEffect("sound/basic/camera.mp3"), 1);
    EXPECT_FALSE(photo->isEnabled());
    const auto& requests = RuntimePermissionManager::getInstance()->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestCode, 1);
    EXPECT_EQ(requests[0].mask, 0x800000u);

    runFor(0.1f);
    std::vector<std::string> files = albumFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(std::filesystem::path(files[0]).filename().string(), "Bakewise_0001.png");
    expectMessage(kSaved, Size(504, 360));

    Image* picture = new Image();
    ASSERT_TRUE(picture->initWithImageFile(files[0]));
    EXPECT_EQ(picture->getWidth(), 640);
    EXPECT_EQ(picture->getHeight(), 960);
    Image* room = loadAsset("content/make/common/bg.jpg");
    Image* plate = loadAsset(kCaramelPlate);
    Image* button = loadAsset("content/common/button/btn_photo.png");
    // Where the photo button stands (580, 900): the room, not the button.
    expectPixelOf(picture, Vec2(580, 900), room, Vec2(0, 960), "under the photo button");
    const uint8_t* buttonPixel = button->pixelAt(50, 50);
    const uint8_t* saved = picture->pixelAt(580, 59);
    EXPECT_FALSE(saved[0] == buttonPixel[0] && saved[1] == buttonPixel[1] && saved[2] == buttonPixel[2]);
    // The plate's rim, left of its cookie.
    expectPixelOf(picture, Vec2(350 - 170, 260), plate, Vec2(350 - 190, 260 + 190), "the plate");
    picture->release();
    room->release();
    plate->release();
    button->release();

    runFor(0.85f);
    EXPECT_FALSE(photo->isEnabled());
    runFor(0.1f);
    EXPECT_TRUE(photo->isEnabled()) << "1.0 s after the tap";
}

// Refused, or a save that fails: the no-access message, no picture, and the
// photo button back 1.0 s after the tap. Nothing else is locked meanwhile.
TEST_F(SaleSceneTest, WithoutPermissionOrAWritableAlbumTheNoAccessMessageComes)
{
    struct Case {
        const char* what;
        bool granted;
    };
    for (const Case c : {Case{"refused", false}, Case{"album not writable", true}}) {
        SCOPED_TRACE(c.what);
        open();
        RuntimePermissionManager::getInstance()->setAnswer(c.granted);
        if (c.granted)
            blockAlbum();
        ui::Button* photo = bar()->photoButton;
        tapButton(photo);
        runFor(0.1f);
        expectMessage(kNoAccess, Size(604.8f, 432));
        EXPECT_EQ(VKXInternalLibManager::getInstance()->getLastSavedPath(), "");
        EXPECT_EQ(countLogged(c.granted ? "permisson was granted,requestcode = 1" : "permisson was not  granted,requestcode = 1"),
                  1);
        runFor(0.8f);
        EXPECT_FALSE(photo->isEnabled());
        runFor(0.1f);
        EXPECT_TRUE(photo->isEnabled());
        answerDialog(true);
        EXPECT_EQ(openDialog(), nullptr);

        std::filesystem::remove_all(writablePath() + "Pictures");
        director()->reset();
        RuntimePermissionManager::getInstance()->reset();
        clearLog();
    }
}

// ---------------------------------------------------------------- on to a new food

// Next shows the rate prompt while the app is not rated; either answer, or
// none needed, leads to the line chooser, and a choice opens the line's
// first screen alone on the stack: the display screen below is let go.
TEST_F(SaleSceneTest, NextLeadsThroughTheRatePromptToTheChosenLineAloneOnTheStack)
{
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(c.what);
        SaleManager::resetTurnForTests();
        UserDefault::getInstance()->setBoolForKey("rated", c.rated);
        open();
        ASSERT_EQ(director()->getSceneStackSize(), 2u);
        serveFirstGuest();
        tapButton(bar()->nextButton);
        EXPECT_FALSE(bar()->nextButton->isEnabled());
        answerRatePromptAndChoose(c.answer, c.pack);
        EXPECT_EQ(SaleManager::getInstance()->getRole(), nullptr) << "the guests went with the screen";
        director()->reset();
    }
}

// Next stops where they are: the coins in flight and the paying guest, or
// the rising plate and the next guest walking in.
TEST_F(SaleSceneTest, NextFreezesTheCoinsThePlateAndTheCurrentGuest)
{
    for (float after : {0.3f, 2.4f}) {
        SCOPED_TRACE(after);
        SaleManager::resetTurnForTests();
        UserDefault::getInstance()->setBoolForKey("rated", false);
        open();
        serveFirstGuest();
        runFor(after);
        EXPECT_EQ(coins().size(), after < 1 ? 3u : 0u);
        EXPECT_EQ(guests().size(), after < 1 ? 1u : 2u);
        EXPECT_LT(screen()->getFoodNode()->getPositionY(), after < 1 ? 1000 : 0);

        tapButton(bar()->nextButton);
        std::vector<Node*> watched;
        for (Sprite* coin : coins())
            watched.push_back(coin);
        watched.push_back(screen()->getFoodNode());
        watched.push_back(guest());
        std::vector<Vec2> before;
        for (Node* node : watched)
            before.push_back(node->getPosition());
        const int frame = guest()->getArmature()->getAnimation()->getCurrentFrameIndex();
        runFor(1.0f);
        for (size_t i = 0; i < watched.size(); ++i)
            EXPECT_EQ(watched[i]->getPosition(), before[i]) << "node " << i;
        EXPECT_FALSE(guest()->getArmature()->getAnimation()->isPlaying());
        EXPECT_NEAR(guest()->getArmature()->getAnimation()->getCurrentFrameIndex(), frame, 2);
        director()->reset();
    }
}

// ---------------------------------------------------------------- home and back

TEST_F(SaleSceneTest, HomeAsksAndItsYesLeavesTheHomeScreenAlone)
{
    open();
    ui::Button* home = bar()->homeButton;
    tapButton(home);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), "Do you want to start over with a new food?");
    answerDialog(false);
    EXPECT_TRUE(home->isEnabled());
    EXPECT_NE(screen(), nullptr);

    tapButton(home);
    answerDialog(true);
    settle(2.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

// The back key closes an open dialog first; otherwise it pops the screen at
// once and silently, and the manager lets go of its guest. The back button
// pops too, with its sound; the next visit goes on with the guests' turn.
TEST_F(SaleSceneTest, BackReturnsToTheScreenBelow)
{
    open();
    tapButton(bar()->homeButton);
    ASSERT_NE(openDialog(), nullptr);
    backKey();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_NE(screen(), nullptr);

    clearSounds();
    backKey();
    EXPECT_NE(running<CaramelDisplayScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_TRUE(effectsPlayed().empty());
    EXPECT_EQ(SaleManager::getInstance()->getRole(), nullptr);

    director()->reset();
    open();
    ASSERT_TRUE(runUntil([this] { return !guests().empty(); }, 1.0f));
    EXPECT_EQ(SaleManager::getInstance()->getRoleIndex(), 2) << "the turn goes on from the last visit";
    clearSounds();
    // The menu button covers the back button's middle: its rim.
    tap(60, 757);
    settle(1.0f);
    EXPECT_NE(running<CaramelDisplayScene>(), nullptr);
    EXPECT_EQ(countEffect("sound/basic/previous.mp3"), 1);
}

// ---------------------------------------------------------------- what must not outlive the screen

// The back key pops the screen under its open rate prompt. The prompt goes
// with it, and so must its continuation: the home screen's rate button
// shows the prompt again with none of its own, and its not now would
// otherwise open a chooser on the destroyed screen.
TEST_F(SaleSceneTest, AScreenPoppedUnderItsRatePromptTakesItsContinuationAlong)
{
    UserDefault::getInstance()->setBoolForKey("rated", false);
    open();
    serveFirstGuest();
    tapButton(bar()->nextButton);
    ASSERT_NE(ratePromptButton("dialog/btn_notnow.png"), nullptr);
    EXPECT_TRUE(screen()->getEndScreenHelper().isWaitingForRating());
    backKey();
    stepFrames(1);
    ASSERT_NE(running<CaramelDisplayScene>(), nullptr);
    EXPECT_FALSE(RateUsManager::getInstance()->rateCallback) << "emptied with the screen";

    EXPECT_FALSE(aChooserFollowsTheHomeRatePrompt());
    EXPECT_NE(running<CaramelDisplayScene>(), nullptr);
}

// The back key in the frame of the photo tap's release, or in the next: the
// screen is popped before or as its permission answer comes, so nothing is
// saved and no message opens on the screen below, granted or refused.
TEST_F(SaleSceneTest, TheBackKeyRightAfterAPhotoTapSavesNothingAndShowsNothingBelow)
{
    struct Case {
        const char* what;
        int framesBetween;
        bool granted;
    };
    const Case cases[] = {
        {"same frame, granted", 0, true},
        {"same frame, refused", 0, false},
        {"next frame, granted", 1, true},
        {"next frame, refused", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open();
        RuntimePermissionManager::getInstance()->setAnswer(c.granted);
        const Vec2 photo = bar()->photoButton->convertToWorldSpace(Vec2(50, 50));
        touchDown(0, photo.x, photo.y);
        stepFrames(1);
        touchUp(0, photo.x, photo.y);
        stepFrames(c.framesBetween);
        backKey();
        runFor(1.0f);
        EXPECT_EQ(RuntimePermissionManager::getInstance()->getRequests().size(), 1u);
        EXPECT_NE(running<CaramelDisplayScene>(), nullptr);
        EXPECT_EQ(openDialog(), nullptr);
        EXPECT_FALSE(VKXInternalLibManager::getInstance()->wasCalled("saveToAlbum"));
        EXPECT_EQ(RuntimePermissionManager::getInstance()->getDelegate(), nullptr) << "the screen has gone";
        director()->reset();
        RuntimePermissionManager::getInstance()->reset();
        VKXInternalLibManager::getInstance()->reset();
    }
}

}  // namespace
