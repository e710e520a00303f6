// The eat-and-share screen as a player meets it: the food on its plate, the
// sign, bites until the food is eaten up, eat again, the photo for the
// album and the buttons waiting for it, next on to a new food, home and the
// back key; and what must not outlive the screen.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "EndScreenTest.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "KeypadDispatchCenter.h"
#include "MenuLayer.h"
#include "RateUsManager.h"
#include "RuntimePermissionManager.h"
#include "Scenes/Caramel/CaramelDisplayScene.h"
#include "Scenes/Caramel/CaramelMeltSugarScene.h"
#include "Scenes/Classic/ClassicChooseScene.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/EatLayer.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/ShareScene.h"
#include "Scenes/Start/ChoosePackageLayer.h"
#include "Scenes/Start/HomeScene.h"
#include "Unit/LockItem.h"
#include "VKXInternalLibManager.h"
#include "VKXMoreGameButton.h"
#include "kiln/image/Image.h"
#include "kiln/label/Label.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const std::string kSaved = "Your image has been saved to your Camera Roll!";
const std::string kNoAccess = "This app does not have access to your photos.You can enable access in Privacy Setting.";
const std::string kStartOver = "Do you want to start over with a new food?";
const std::string kEat = "sound/basic/eat.mp3";
const std::string kCheer = "sound/cheer_star.mp3";
const std::string kVoice = "sound/vo_tap_enjoy.mp3";
const std::string kCaramelCookie = "content/make/caramel/dec/cookie1.png";
const std::string kCaramelPlate = "content/make/caramel/dec/plate.png";
// The food's textures stand centred here.
const Vec2 kFood(350, 390);
// The back button takes taps only on its rim, below the menu button.
const Vec2 kBackButtonRim(60, 757);

// Bites that eat each food up with the pack's pictures, 80 apart. The
// classic cookie ("dec.png", 360 x 336 around a 300 x 280 cookie) takes four
// rows of five, the middle row last: the share is read back only on every
// fifth bite, and after fifteen it is still short of 98 %. The caramel
// cookie (360 x 220) takes three rows.
std::vector<Vec2> grid(const std::vector<float>& rows)
{
    std::vector<Vec2> bites;
    for (float y : rows)
        for (float x : {190.0f, 270.0f, 350.0f, 430.0f, 510.0f})
            bites.emplace_back(x, y);
    return bites;
}
const std::vector<Vec2> kClassicBites = grid({242, 322, 482, 402});
const std::vector<Vec2> kCaramelBites = grid({300, 380, 460});

class ShareSceneTest : public EndScreenTest {
protected:
    // Pushed over the decorating screen, as its eat button does.
    ShareScene* openClassic()
    {
        GameDataManager* data = GameDataManager::getInstance();
        data->foodType = 1;
        writeDecoratedCookie();
        // The decorating screen starts on plate 1; the child chose plate 2.
        runScene(DecorateScene::scene());
        data->plateIndex = 2;
        SceneManager::pushTheScene<ShareScene>(0);
        settle(2.0f);
        ShareScene* opened = running<ShareScene>();
        EXPECT_NE(opened, nullptr);
        return opened;
    }
    // Pushed over the caramel display.
    ShareScene* openCaramel()
    {
        GameDataManager::getInstance()->foodType = 5;
        ShareScene* opened = pushOver<CaramelDisplayScene, ShareScene>();
        EXPECT_NE(opened, nullptr);
        return opened;
    }
    ShareScene* screen() const { return running<ShareScene>(); }
    GameUILayoutLayer* bar() const { return screen()->getUILayoutLayer(); }
    static DecorateManager* manager() { return DecorateManager::getInstance(); }

    MakeEatLayer* biteLayer() const
    {
        std::vector<MakeEatLayer*> found =
            findNodes<MakeEatLayer>(screen()->getFoodLayer(), [](MakeEatLayer*) { return true; });
        return found.empty() ? nullptr : found.front();
    }
    // The food the child sees (z 0) and the grey one behind it (z -1).
    MyRenderTexture* texture(bool innerOne) const
    {
        for (Node* child : biteLayer()->getChildren())
            if (auto* found = dynamic_cast<MyRenderTexture*>(child))
                if ((found->getLocalZOrder() < 0) == innerOne)
                    return found;
        return nullptr;
    }
    // The RGBA pixel of a texture under a world point, as drawn.
    static std::vector<int> pixelAt(MyRenderTexture* texture, Vec2 world)
    {
        std::vector<uint8_t> pixels;
        texture->readPixels(pixels);
        const Vec2 local = world - texture->getPosition() +
                           Vec2(texture->getPixelsWide() / 2.0f, texture->getPixelsHigh() / 2.0f);
        const size_t at = (static_cast<size_t>(local.y) * texture->getPixelsWide() + static_cast<size_t>(local.x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2], pixels[at + 3]};
    }
    std::vector<ParticleSystem*> particles(Node* layer, const std::string& file) const
    {
        std::vector<ParticleSystem*> found;
        for (ParticleSystem* system : findParticles(layer))
            if (system->getFile() == file)
                found.push_back(system);
        return found;
    }

    void eat(const std::vector<Vec2>& bites)
    {
        for (const Vec2& at : bites)
            tap(at.x, at.y);
    }
    // Eaten up, and the eat-again button landed.
    void eatUp(const std::vector<Vec2>& bites = kClassicBites)
    {
        eat(bites);
        ASSERT_TRUE(manager()->finishedEat());
        runFor(2.05f);
    }
    // Taps that reach the bar's buttons only (and not the food), whatever
    // else is up.
    void tapEveryButton()
    {
        tapButton(bar()->homeButton);
        tap(kBackButtonRim.x, kBackButtonRim.y);
        tapButton(bar()->menuButton);
        tapButton(bar()->photoButton);
        if (bar()->nextButton)
            tapButton(bar()->nextButton);
    }
};

// ---------------------------------------------------------------- the food on its plate

// The classic cookie is "dec.png" on the chosen plate, the caramel one its
// own picture on its own plate, a little lower; both textures stand at
// (350, 390) with the food's size. The grey texture behind is the food's
// shape only: grey over the food's colours, and clear around it.
TEST_F(ShareSceneTest, TheFoodStandsOnItsPlateUnderTheButtons)
{
    struct Case {
        const char* what;
        bool caramel;
        const char* plate;
        float plateY;
        Size food;
    };
    const Case cases[] = {
        {"classic", false, "content/category/plate/2.png", 390, Size(360, 336)},
        {"caramel", true, "content/make/caramel/dec/plate.png", 380, Size(360, 220)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameUIEvent::getInstance()->sceneId = 7;
        ShareScene* s = c.caramel ? openCaramel() : openClassic();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getSceneId(), 0);
        EXPECT_EQ(GameUIEvent::getInstance()->sceneId, 0);
        EXPECT_EQ(s->getBackgroundSprite()->getDescriptionPicture(), "content/make/common/bg2.jpg");
        EXPECT_EQ(s->getBackgroundSprite()->getPosition(), Vec2(320, 480));
        EXPECT_EQ(AudioHelp::getInstance()->getCurrentMusic(), "sound/music_home.mp3");

        EXPECT_EQ(s->getFoodLayer()->getParent(), s->getContentLayer());
        EXPECT_EQ(s->getEatLayer()->getParent(), s->getUILayer());
        Sprite* plate = s->getPlateSprite();
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->getParent(), s->getFoodLayer());
        EXPECT_EQ(plate->getDescriptionPicture(), c.plate);
        EXPECT_EQ(plate->getPosition(), Vec2(350, c.plateY));
        MakeEatLayer* bites = biteLayer();
        ASSERT_NE(bites, nullptr);
        EXPECT_GT(s->getFoodLayer()->getChildren().size(), 1u);
        EXPECT_EQ(s->getFoodLayer()->getChildren().back(), bites) << "above the plate";
        for (bool innerOne : {false, true}) {
            MyRenderTexture* t = texture(innerOne);
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->getPosition(), kFood);
            EXPECT_EQ(Size(t->getPixelsWide(), t->getPixelsHigh()), c.food);
            EXPECT_FALSE(t->isListeningBackgroundEvents());
        }
        const std::vector<int> food = pixelAt(texture(false), kFood + Vec2(60, 60));
        const std::vector<int> grey = pixelAt(texture(true), kFood + Vec2(60, 60));
        EXPECT_EQ(food[3], 255);
        EXPECT_EQ(grey[3], 255);
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(grey[channel], (180 * 150 + food[channel] * 105) / 255, 3) << "channel " << channel;
        const Vec2 corner = kFood - Vec2(c.food.width / 2 - 2, c.food.height / 2 - 2);
        EXPECT_EQ(pixelAt(texture(false), corner)[3], 0);
        EXPECT_EQ(pixelAt(texture(true), corner), (std::vector<int>{0, 0, 0, 0})) << "clear around the food";

        for (ui::Button* button : {bar()->photoButton, bar()->backButton, bar()->homeButton, bar()->menuButton}) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
        }
        EXPECT_EQ(bar()->photoButton->getPosition(), Vec2(580, 900));
        EXPECT_NE(bar()->moreGameButton, nullptr);
        EXPECT_FALSE(bar()->eatAgainIsShow());
        EXPECT_EQ(bar()->nextButton, nullptr);
        director()->reset();
    }
}

// A missing "dec.png" leaves the plate empty: bites only sound, nothing is
// ever eaten up, and back still returns to the decorating screen.
TEST_F(ShareSceneTest, WithoutTheDecoratedCookieThePlateStandsEmpty)
{
    GameDataManager::getInstance()->foodType = 0;
    ShareScene* s = pushOver<DecorateScene, ShareScene>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(countLogged("the plate stands empty"), 1);
    EXPECT_NE(s->getPlateSprite(), nullptr);
    ASSERT_NE(biteLayer(), nullptr);
    EXPECT_EQ(texture(false)->getPixelsWide(), 0);
    clearSounds();
    eat(kClassicBites);
    EXPECT_EQ(countEffect(kEat), 20);
    EXPECT_FALSE(manager()->finishedEat());
    EXPECT_FALSE(bar()->eatAgainIsShow());

    clearSounds();
    tap(kBackButtonRim.x, kBackButtonRim.y);
    settle(1.0f);
    EXPECT_NE(running<DecorateScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(countEffect("sound/basic/previous.mp3"), 1);
}

// ---------------------------------------------------------------- the sign

// The sign comes from beyond the right edge to the middle (0.5 s, then
// 1.0 s) and asks for a bite at 3.5 s. A bite sends it off to the left in
// 1.0 s; its question is part of its own sequence, so it is heard only if
// the sign is still there at 3.5 s.
TEST_F(ShareSceneTest, TheSignComesInAndTheFirstBiteSendsItAway)
{
    struct Case {
        const char* what;
        float biteAt;  // seconds after the screen came; < 0: no bite
        int voices;
    };
    const Case cases[] = {
        {"no bite", -1, 1},
        {"a bite while it comes in", 0.2f, 0},
        {"a bite as it waits", 2.0f, 0},
        {"a bite just before it asks", 3.0f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameDataManager::getInstance()->foodType = 5;
        runScene(ShareScene::scene());
        clearSounds();
        Sprite* sign = screen()->getTapSign();
        ASSERT_NE(sign, nullptr);
        sign->retain();
        EXPECT_EQ(sign->getParent(), screen()->getUILayer());
        EXPECT_EQ(sign->getDescriptionPicture(), "content/common/tte.png");
        EXPECT_EQ(sign->getPosition(), Vec2(960, 960 - 100 - 60)) << "beyond the right edge, 100 from the top";

        if (c.biteAt < 0) {
            runFor(0.5f);
            EXPECT_FLOAT_EQ(sign->getPositionX(), 960);
            runFor(1.0f);
            EXPECT_FLOAT_EQ(sign->getPositionX(), 320) << "in the middle at 1.5 s";
            runFor(1.95f);
            EXPECT_EQ(countEffect(kVoice), 0);
            runFor(0.1f);
            EXPECT_EQ(countEffect(kVoice), 1);
            runFor(2.0f);
            EXPECT_EQ(screen()->getTapSign(), sign);
            EXPECT_NE(sign->getParent(), nullptr);
        } else {
            runFor(c.biteAt);
            tap(200, 390);
            EXPECT_EQ(screen()->getTapSign(), nullptr);
            EXPECT_NE(sign->getParent(), nullptr) << "on its way out";
            runFor(0.95f);
            EXPECT_NE(sign->getParent(), nullptr);
            runFor(0.07f);
            EXPECT_EQ(sign->getParent(), nullptr) << "gone 1.0 s after the bite";
            runFor(std::max(0.0f, 4.0f - c.biteAt));
            EXPECT_EQ(countEffect(kVoice), c.voices);
            tap(300, 390);
            EXPECT_EQ(countEffect(kEat), 2) << "later bites only bite";
        }
        sign->release();
        director()->reset();
    }
}

// ---------------------------------------------------------------- eating up

// Every touch that ends on the screen bites: the eating sound, the crumbs at
// the point, and both textures cut there (the grey one by a smaller bite, so
// the rim shows it). The food is found eaten up only on a fifth bite, at
// 98 % counted over the whole picture with its clear margin: the cheer, the
// finish sparkle, eat again dropping in and next come once, and later bites
// only bite.
TEST_F(ShareSceneTest, BiteByBiteTheFoodIsEatenUpOnAFifthBite)
{
    struct Case {
        const char* what;
        bool caramel;
        const std::vector<Vec2>& bites;
    };
    const Case cases[] = {
        {"classic: twenty bites", false, kClassicBites},
        {"caramel: fifteen bites", true, kCaramelBites},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.caramel)
            openCaramel();
        else
            openClassic();
        ASSERT_NE(screen(), nullptr);
        clearSounds();

        for (size_t i = 0; i < c.bites.size(); ++i) {
            EXPECT_FALSE(manager()->finishedEat()) << "before bite " << i + 1;
            EXPECT_FALSE(bar()->eatAgainIsShow());
            const Vec2 at = c.bites[i];
            // The eighth bite is the first in the food's middle, away from
            // the earlier ones.
            const Vec2 rim = at + Vec2(54, 0);  // inside the bite, outside its smaller inner cut
            if (i == 7) {
                EXPECT_EQ(pixelAt(texture(false), at)[3], 255);
                EXPECT_EQ(pixelAt(texture(false), rim)[3], 255);
            }
            tap(at.x, at.y);
            EXPECT_EQ(countEffect(kEat), static_cast<int>(i) + 1);
            std::vector<ParticleSystem*> crumbs = particles(screen()->getContentLayer(), "particle/biting.plist");
            ASSERT_FALSE(crumbs.empty());
            EXPECT_EQ(crumbs.back()->getPosition(), at);
            if (i == 7) {
                EXPECT_EQ(pixelAt(texture(false), at)[3], 0);
                EXPECT_EQ(pixelAt(texture(true), at)[3], 0);
                EXPECT_EQ(pixelAt(texture(false), rim)[3], 0);
                EXPECT_EQ(pixelAt(texture(true), rim)[3], 255) << "the grey shows at the rim";
            }
        }
        EXPECT_TRUE(manager()->finishedEat());
        EXPECT_GE(biteLayer()->getPercent(), 98);
        EXPECT_EQ(countEffect(kEat), static_cast<int>(c.bites.size()));
        EXPECT_EQ(countEffect(kCheer), 1);
        std::vector<ParticleSystem*> sparkle = particles(screen()->getUILayer(), "particle/finish.plist");
        ASSERT_EQ(sparkle.size(), 1u);
        EXPECT_EQ(sparkle[0]->getLocalZOrder(), 10);
        EXPECT_EQ(sparkle[0]->getPosition(), Vec2(320, 480));
        ui::Button* again = bar()->eatAgainButton;
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->isVisible());
        EXPECT_FALSE(again->isEnabled()) << "dropping in";
        EXPECT_GT(again->getPositionY(), 960);
        ASSERT_NE(bar()->nextButton, nullptr);
        EXPECT_TRUE(bar()->nextButton->isVisible());
        EXPECT_EQ(bar()->nextButton->getPosition(), Vec2(580, 800));

        runFor(2.05f);
        EXPECT_EQ(again->getPosition(), Vec2(320, 600));
        EXPECT_TRUE(again->isEnabled());
        EXPECT_TRUE(particles(screen()->getContentLayer(), "particle/biting.plist").empty()) << "each burst removes itself";
        const size_t sparkles = particles(screen()->getUILayer(), "particle/finish.plist").size();
        eat({Vec2(350, 390), Vec2(100, 700)});
        EXPECT_EQ(countEffect(kEat), static_cast<int>(c.bites.size()) + 2);
        EXPECT_EQ(countEffect(kCheer), 1);
        EXPECT_LE(particles(screen()->getUILayer(), "particle/finish.plist").size(), sparkles);
        EXPECT_TRUE(bar()->eatAgainButton->isEnabled()) << "not dropped in again";
        director()->reset();
        manager()->reset();
    }
}

// Eat again puts the same food back whole on its plate and hides itself;
// next stays, the sounds' record is emptied, and eating up again brings
// eat again back with a second cheer.
TEST_F(ShareSceneTest, EatAgainBringsTheSameFoodBackWhole)
{
    openClassic();
    const std::vector<int> whole = pixelAt(texture(false), kFood);
    eatUp();
    EXPECT_EQ(pixelAt(texture(false), kFood)[3], 0);
    AudioHelp::getInstance()->playEffect("cheer_star.mp3");
    AudioHelp::getInstance()->registerEffectScene("ShareScene");
    ASSERT_FALSE(AudioHelp::getInstance()->getPreviousSceneEffects().empty());
    clearSounds();

    tapButton(bar()->eatAgainButton);
    EXPECT_FALSE(bar()->eatAgainIsShow());
    EXPECT_TRUE(bar()->eatAgainButton->isEnabled());
    EXPECT_TRUE(bar()->nextButton->isVisible());
    EXPECT_TRUE(AudioHelp::getInstance()->getPreviousSceneEffects().empty());
    EXPECT_FALSE(manager()->finishedEat());
    EXPECT_EQ(pixelAt(texture(false), kFood), whole);
    EXPECT_EQ(screen()->getPlateSprite()->getParent(), screen()->getFoodLayer());
    EXPECT_EQ(screen()->getFoodLayer()->getChildren().size(), 2u) << "one plate and one food";
    EXPECT_EQ(countEffect(kEat), 0) << "the tap on eat again is no bite";

    eat(kClassicBites);
    EXPECT_TRUE(manager()->finishedEat());
    EXPECT_TRUE(bar()->eatAgainIsShow());
    EXPECT_EQ(countEffect(kCheer), 1);
}

// ---------------------------------------------------------------- the photo

// Granted: every button waits while the picture is taken; then the camera
// sound, one picture in the album with the background, the plate and the
// bitten food but no button, and the message. The buttons are free again.
TEST_F(ShareSceneTest, APhotoWithPermissionSavesTheBittenFoodWithoutTheButtons)
{
    openCaramel();
    const Vec2 bitten(250, 450), whole(450, 450);
    tap(bitten.x, bitten.y);
    runFor(1.0f);
    clearSounds();

    const Vec2 photo = bar()->photoButton->convertToWorldSpace(Vec2(50, 50));
    touchDown(0, photo.x, photo.y);
    stepFrames(1);
    touchUp(0, photo.x, photo.y);
    stepFrames(1);
    EXPECT_FALSE(screen()->areButtonsEnabled());
    EXPECT_FALSE(bar()->photoButton->isEnabled());
    const auto& requests = RuntimePermissionManager::getInstance()->getRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].requestCode, 1);
    EXPECT_EQ(requests[0].mask, 0x800000u);
    EXPECT_EQ(countEffect("sound/basic/camera.mp3"), 0) << "only once the picture is taken";

    runFor(0.1f);
    EXPECT_TRUE(screen()->areButtonsEnabled());
    EXPECT_EQ(countEffect("sound/basic/camera.mp3"), 1);
    EXPECT_EQ(countLogged("permisson was granted,requestcode = 1"), 1);
    std::vector<std::string> files = albumFiles();
    ASSERT_EQ(files.size(), 1u);
    expectMessage(kSaved, Size(504, 360));

    Image* picture = new Image();
    ASSERT_TRUE(picture->initWithImageFile(files[0]));
    EXPECT_EQ(picture->getWidth(), 640);
    EXPECT_EQ(picture->getHeight(), 960);
    Image* room = loadAsset("content/make/common/bg2.jpg");
    Image* plate = loadAsset(kCaramelPlate);
    Image* cookie = loadAsset(kCaramelCookie);
    Image* button = loadAsset("content/common/button/btn_photo.png");
    expectPixelOf(picture, Vec2(580, 900), room, Vec2(0, 960), "under the photo button");
    const uint8_t* buttonPixel = button->pixelAt(50, 50);
    const uint8_t* saved = picture->pixelAt(580, 59);
    EXPECT_FALSE(saved[0] == buttonPixel[0] && saved[1] == buttonPixel[1] && saved[2] == buttonPixel[2]);
    expectPixelOf(picture, bitten, plate, Vec2(150, 530), "the plate through the bite");
    expectPixelOf(picture, whole, cookie, Vec2(170, 500), "the food where it is whole");
    picture->release();
    room->release();
    plate->release();
    cookie->release();
    button->release();

    runFor(1.8f);
    EXPECT_FALSE(bar()->photoButton->isEnabled());
    runFor(0.1f);
    EXPECT_TRUE(bar()->photoButton->isEnabled()) << "2 s after the tap";
}

// Refused, or a save that fails: the no-access message and no picture; on
// this screen the buttons are free again as soon as the answer is known,
// and the photo button comes back 2 s after the tap.
TEST_F(ShareSceneTest, WithoutPermissionOrAWritableAlbumTheNoAccessMessageComes)
{
    struct Case {
        const char* what;
        bool granted;
    };
    for (const Case c : {Case{"refused", false}, Case{"album not writable", true}}) {
        SCOPED_TRACE(c.what);
        openClassic();
        RuntimePermissionManager::getInstance()->setAnswer(c.granted);
        if (c.granted)
            blockAlbum();
        clearSounds();
        tapButton(bar()->photoButton);
        ASSERT_TRUE(runUntil([this] { return screen()->areButtonsEnabled(); }, 0.2f));
        if (!c.granted) {
            EXPECT_EQ(openDialog(), nullptr) << "free before the message comes";
        }
        runFor(0.05f);
        expectMessage(kNoAccess, Size(604.8f, 432));
        EXPECT_EQ(VKXInternalLibManager::getInstance()->getLastSavedPath(), "");
        EXPECT_EQ(countEffect("sound/basic/camera.mp3"), c.granted ? 1 : 0);
        EXPECT_EQ(countLogged(c.granted ? "permisson was granted,requestcode = 1"
                                        : "permisson was not  granted,requestcode = 1"),
                  1);
        answerDialog(true);
        EXPECT_FALSE(bar()->photoButton->isEnabled());
        runFor(1.6f);
        EXPECT_TRUE(bar()->photoButton->isEnabled());

        tapButton(bar()->homeButton);
        ASSERT_NE(openDialog(), nullptr) << "home asks";
        EXPECT_EQ(openDialog()->getContentLabel()->getString(), kStartOver);

        std::filesystem::remove_all(writablePath() + "Pictures");
        director()->reset();
        RuntimePermissionManager::getInstance()->reset();
        clearLog();
    }
}

// Until the answer comes, every button waits, default actions and the
// photo button too once it is back after 2 s; an answer for another request
// is only logged and leaves them waiting. The back key still works.
TEST_F(ShareSceneTest, WhileAPhotoWaitsForItsAnswerEveryButtonWaits)
{
    openClassic();
    eatUp();
    // The question stays open.
    RuntimePermissionManager::getInstance()->setAnswering(false);
    tapButton(bar()->photoButton);
    runFor(0.5f);
    ASSERT_FALSE(screen()->areButtonsEnabled());
    tapEveryButton();
    runFor(2.0f);
    EXPECT_TRUE(bar()->photoButton->isEnabled());
    tapEveryButton();
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_TRUE(findNodes<MenuLayer>(screen()->getUILayer(), [](MenuLayer*) { return true; }).empty());
    EXPECT_EQ(chooser(), nullptr);
    EXPECT_EQ(ratePromptButton("dialog/btn_notnow.png"), nullptr);
    EXPECT_EQ(RuntimePermissionManager::getInstance()->getRequests().size(), 1u);
    EXPECT_EQ(director()->getSceneStackSize(), 2u);

    backKey();
    ASSERT_NE(openDialog(), nullptr) << "the back key still asks";
    backKey();
    EXPECT_EQ(openDialog(), nullptr);

    screen()->onPermissionGrantedResult(2, false);
    EXPECT_EQ(countLogged("permisson was not granted ,0,requestcode = 2"), 1);
    tapButton(bar()->homeButton);
    EXPECT_EQ(openDialog(), nullptr);

    screen()->onPermissionGrantedResult(1, false);
    tapButton(bar()->homeButton);
    EXPECT_NE(openDialog(), nullptr);
}

// ---------------------------------------------------------------- on to a new food

// Next wipes the finished food and shows the rate prompt while the app is
// not rated; either answer, or none needed, leads to the line chooser, and
// a choice opens the line's first screen alone on the stack.
TEST_F(ShareSceneTest, NextLeadsThroughTheRatePromptToTheChosenLineAloneOnTheStack)
{
    for (const NextCase& c : kNextCases) {
        SCOPED_TRACE(c.what);
        UserDefault::getInstance()->setBoolForKey("rated", c.rated);
        openClassic();
        eatUp();
        ASSERT_EQ(director()->getSceneStackSize(), 2u);
        tapButton(bar()->nextButton);
        EXPECT_FALSE(bar()->nextButton->isEnabled());
        EXPECT_FALSE(manager()->finishedEat()) << "the finished food is wiped";
        answerRatePromptAndChoose(c.answer, c.pack);
        director()->reset();
    }
}

// The screen leaves under its rate prompt (here from outside: on this
// screen the prompt covers every way out). Its continuation goes with it,
// so the home screen's rate prompt, which sets none, opens no chooser on
// the destroyed screen.
TEST_F(ShareSceneTest, AScreenGoneUnderItsRatePromptTakesItsContinuationAlong)
{
    UserDefault::getInstance()->setBoolForKey("rated", false);
    openClassic();
    eatUp();
    tapButton(bar()->nextButton);
    ASSERT_NE(ratePromptButton("dialog/btn_notnow.png"), nullptr);
    ASSERT_TRUE(RateUsManager::getInstance()->rateCallback);
    SceneManager::popScene();
    stepFrames(1);
    ASSERT_NE(running<DecorateScene>(), nullptr);
    EXPECT_FALSE(RateUsManager::getInstance()->rateCallback) << "emptied with the screen";

    EXPECT_FALSE(aChooserFollowsTheHomeRatePrompt());
    EXPECT_NE(running<DecorateScene>(), nullptr);
}

// ---------------------------------------------------------------- home and the back key

// Home asks; no only gives the button back; yes takes the screen off the
// back key, wipes the food and the sounds' record, and the home screen comes
// alone on the stack.
TEST_F(ShareSceneTest, HomeAsksAndItsYesLeavesTheHomeScreenAlone)
{
    openClassic();
    eatUp();
    ui::Button* home = bar()->homeButton;
    tapButton(home);
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), kStartOver);
    answerDialog(false);
    EXPECT_TRUE(home->isEnabled());
    EXPECT_NE(screen(), nullptr);
    EXPECT_TRUE(manager()->finishedEat());

    AudioHelp::getInstance()->playEffect("cheer_star.mp3");
    AudioHelp::getInstance()->registerEffectScene("ShareScene");
    ShareScene* leaving = screen();
    leaving->retain();
    tapButton(home);
    answerDialog(true);
    EXPECT_FALSE(KeypadDispatchCenter::getInstance()->hasDelegate(leaving));
    EXPECT_FALSE(manager()->finishedEat());
    EXPECT_TRUE(AudioHelp::getInstance()->getPreviousSceneEffects().empty());
    leaving->release();
    settle(2.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
}

// The back key closes an open dialog without an answer; otherwise it asks
// to start over. No only closes; yes goes home alone on the stack, and the
// back key asks nothing more. That yes leaves the sounds' record as it is.
TEST_F(ShareSceneTest, TheBackKeyAsksToStartOverOnce)
{
    openClassic();
    eatUp();
    tapButton(bar()->homeButton);
    ASSERT_NE(openDialog(), nullptr);
    clearSounds();
    backKey();
    EXPECT_EQ(openDialog(), nullptr);
    runFor(0.5f);
    EXPECT_TRUE(bar()->homeButton->isEnabled());
    EXPECT_EQ(countEffect("sound/popup_dismiss.mp3"), 0) << "no answer given";

    backKey();
    ASSERT_NE(openDialog(), nullptr);
    EXPECT_EQ(openDialog()->getContentLabel()->getString(), kStartOver);
    EXPECT_EQ(countLogged("========ShareScene::onKeyBackClicked"), 1);
    answerDialog(false);
    EXPECT_EQ(openDialog(), nullptr);
    EXPECT_NE(screen(), nullptr);
    EXPECT_TRUE(manager()->finishedEat());

    AudioHelp::getInstance()->playEffect("cheer_star.mp3");
    AudioHelp::getInstance()->registerEffectScene("ShareScene");
    backKey();
    ShareScene* leaving = screen();
    answerDialog(true);
    EXPECT_TRUE(leaving->isLeaving());
    EXPECT_FALSE(manager()->finishedEat());
    EXPECT_FALSE(AudioHelp::getInstance()->getPreviousSceneEffects().empty());
    EXPECT_TRUE(KeypadDispatchCenter::getInstance()->hasDelegate(leaving)) << "still on the back key while it fades";
    for (int i = 0; i < 3; ++i) {
        backKey();
        EXPECT_EQ(openDialog(), nullptr);
        runFor(0.2f);
    }
    settle(2.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(countLogged("========ShareScene::onKeyBackClicked"), 2);
}

// A line chosen just before the back key's yes: the screen is fading out
// when the choice would be taken, so the choice is dropped and only the home
// screen stands.
TEST_F(ShareSceneTest, AChoiceOnItsWayIsDroppedWhenTheBackKeyGoesHomeMeanwhile)
{
    UserDefault::getInstance()->setBoolForKey("rated", true);
    openClassic();
    eatUp();
    tapButton(bar()->nextButton);
    ChoosePackageLayer* layer = chooser();
    ASSERT_NE(layer, nullptr);
    runFor(1.6f);
    const Vec2 classic = layer->getPackItems().at(0)->convertToWorldSpace(Vec2::ZERO);
    tap(classic.x, classic.y);
    runFor(0.5f);
    backKey();
    answerDialog(true);  // the fade starts about 0.9 s after the choice
    runFor(1.0f);        // the choice would be taken 1.58 s after the tap
    settle(2.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(director()->getSceneStackSize(), 1u);
    EXPECT_EQ(countLogged("asked for by a screen that is no longer running"), 2) << "the pop and the replace";
}

// ---------------------------------------------------------------- paths no screen takes

// The winter background with the finish sparkle; the food rebuilt with a
// lower share to eat, the classic one from the manager's own layers.
TEST_F(ShareSceneTest, TheWinterBackgroundAndTheFoodFromTheManagersLayers)
{
    ShareScene* s = openCaramel();
    s->onBgCallback(3);
    EXPECT_EQ(s->getBackgroundSprite()->getDescriptionPicture(), "content/make/bg_winter.jpg");
    std::vector<ParticleSystem*> sparkle = particles(s->getUILayer(), "particle/finish.plist");
    ASSERT_EQ(sparkle.size(), 1u);
    EXPECT_EQ(sparkle[0]->getPosition(), Vec2(320, 480));

    s->_showCookieDown(false);
    EXPECT_EQ(manager()->finishedThreshold, 78);
    EXPECT_EQ(texture(false)->getPixelsWide(), 360) << "the caramel picture";
    EXPECT_EQ(s->getPlateSprite()->getDescriptionPicture(), kCaramelPlate);
    eat(kCaramelBites);
    EXPECT_TRUE(manager()->finishedEat());

    GameDataManager::getInstance()->foodType = 2;
    s->_showCookieDown(false);
    EXPECT_EQ(manager()->finishedThreshold, 97);
    ASSERT_NE(biteLayer(), nullptr);
    EXPECT_EQ(texture(false)->getPixelsWide(), static_cast<int>(1.4f * 640)) << "the manager's own snapshot";
    EXPECT_EQ(findSprite(s->getFoodLayer(), writablePath() + "dec.png"), nullptr);
    EXPECT_FALSE(manager()->finishedEat());
    manager()->reset();
    EXPECT_EQ(manager()->finishedThreshold, 98);
}

}  // namespace
