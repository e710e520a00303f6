/*
 * Builds the home screen in init and then lets a chain of actions run the title show. init first
 * has _initData load and register the character's files, places everything at its starting point
 * and passes the character and the logo to runTitleShow, whose steps call startStars and open the
 * button bar. Button taps come in through onButtonCallback, which branches on the button's tag.
 * The destructor cleans up under the same memoryKey the files were registered with.
 */
#include "Scenes/Start/HomeScene.h"

#include <typeinfo>

#include "ActionHelper.h"
#include "Analytics.h"
#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/MemoryManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "ScreenFactory.h"
#include "Scenes/Start/AnimationScene.h"
#include "Scenes/Start/PrivacyPage.h"
#include "VKXMoreGameButton.h"
#include "VKXMoreGameManager.h"
#include "kiln/action/Actions.h"
#include "kiln/armature/Armature.h"
#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const char* const kArmatureFile = "model1/model1.ExportJson";
const char* const kSheetImages[] = {"model1/model10.png", "model1/model11.png"};
const char* const kSheetPlists[] = {"model1/model10.plist", "model1/model11.plist"};
const char* const kTitleMovement = "6";
// The title show's two resting poses of the character.
constexpr int kWaitingFrame = 291;
constexpr int kRestingFrame = 305;
constexpr int kStarCount = 3;

}  // namespace

Scene* HomeScene::scene() { return ScreenFactory::scene<HomeScene>(); }

HomeScene* HomeScene::create() { return ScreenFactory::create<HomeScene>(); }

// The compiler chooses the text of a typeid name; registration and cleanup agree because both ask
// this method.
const char* HomeScene::memoryKey() { return typeid(HomeScene).name(); }

HomeScene::~HomeScene()
{
    // Armatures share their definitions with the store, so a story screen
    // built from the same files keeps playing after this.
    MemoryManager::getInstance()->clean(memoryKey());
    Director::getInstance()->purgeCachedData();
    ArmatureDataManager::destroyInstance();
}

void HomeScene::_initData()
{
    // Set before init asks localPath for its pictures.
    setExPath("content/start/");
    ArmatureDataManager* armatures = ArmatureDataManager::getInstance();
    // Pairs each sheet image with the plist of the same index, so both arrays must keep the same
    // order and the bound must match their length.
    for (int i = 0; i < 2; ++i)
        armatures->addArmatureFileInfo(kSheetImages[i], kSheetPlists[i], kArmatureFile);
    MemoryManager* memory = MemoryManager::getInstance();
    // Registered under this screen's key so that the destructor can clean these paths up.
    memory->addArmaturePath(kArmatureFile, memoryKey());
    for (const char* image : kSheetImages)
        memory->addTexturePath(image, memoryKey());
}

bool HomeScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Has to run before Armature::create below, which needs the definition of "model1" to be
    // loaded.
    _initData();
    // A new food starts with no decorated cookie left over.
    DecorateManager::getInstance()->reset();

    Sprite* background = Sprite::create(localPath("start.jpg"));
    background->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChildToBGLayer(background);

    // Above the screen until it drops in at 5 s.
    Sprite* logo = Sprite::create(localPath("logo.png"));
    logo->setVisible(false);
    // Grows to full size during the drop, which takes it down by 1000, from 1750 to a design
    // height of 750.
    logo->setScale(0.2f);
    BWVisibleRect::setPositionAdapted(logo, 320, 1750, BorderType::CENTER, BorderType::TOP);
    addChildToUILayer(logo);

    Sprite* grass = Sprite::create(localPath("grass.png"));
    BWVisibleRect::setPositionAdapted(grass, 320, 20, BorderType::CENTER, BorderType::BOTTOM);
    addChildToUILayer(grass);

    // Off the screen on the right until it walks in. Without its files an
    // empty stand-in walks instead: the show's timeline hangs on it, and
    // the buttons and the logo must come all the same.
    Node* character = Armature::create("model1");
    if (!character) {
        log("HomeScene: no character \"model1\"; the title show runs without it");
        character = Node::create();
    }
    // runTitleShow moves it left by the full visible width, which leaves the 480 as its resting
    // place on a screen of any width.
    BWVisibleRect::setPositionAdapted(character, visibleSize.width + 480, 300, BorderType::CENTER,
                                      BorderType::BOTTOM);
    addChildToContentLayer(character);
    runTitleShow(character, logo);

    moreGameButton = VKXMoreGameButton::create(false);
    moreGameButton->showButton(uiLayer, true);
    moreGameButton->setClickCall([this] { clickedMoreGameButton(); });
    BWVisibleRect::setPosition(moreGameButton, 70, 150, BorderType::RIGHT, BorderType::BOTTOM);

    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    return true;
}

void HomeScene::runTitleShow(Node* character, Node* logo)
{
    // The character's poses; a stand-in has none.
    Armature* armature = dynamic_cast<Armature*>(character);
    // A pauseFrame below 0 lets the movement play on; from 0 up it jumps to that frame and holds
    // it. The lambda is copied into the actions, since they run after this method has returned.
    auto pose = [armature](int blendFrames, int pauseFrame) {
        if (!armature)
            return;
        armature->getAnimation()->play(kTitleMovement, blendFrames, -1);
        if (pauseFrame >= 0)
            armature->getAnimation()->gotoAndPause(pauseFrame);
    };
    // The logo's part: shown at 5 s, a bouncing drop while it grows, a
    // wobble, then the character settles in its last pose (6.58 s).
    auto dropLogo = [pose, logo] {
        // Queued at 3.5 s: 1.5 s of waiting gives the 5 s, the 1 s drop ends at 6 s and the wobble
        // takes the remaining 0.58 s.
        logo->runAction(Sequence::create(
            DelayTime::create(1.5f), CallFunc::create([logo] {
                logo->setVisible(true);
                AudioHelp::getInstance()->playEffect("vo_so_many_yummy_cookies.mp3");
            }),
            Spawn::create(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(0, -1000))),
                          EaseElasticInOut::create(ScaleTo::create(1.0f, 1.0f), 1.0f)),
            ActionHelper::getJellyAction(), CallFunc::create([pose] { pose(0, kRestingFrame); })));
    };

    // A 1 s pause, the 2 s walk and a 0.5 s pause make the 3.5 s at which the stars and buttons
    // come. The character glides in held on its waiting frame, and the movement plays freely once
    // it has arrived.
    character->runAction(Sequence::create(
        DelayTime::create(1.0f), CallFunc::create([pose] { pose(-1, kWaitingFrame); }),
        MoveBy::create(2.0f, Vec2(-visibleSize.width, 0)), CallFunc::create([pose] {
            pose(0, -1);
            AudioHelp::getInstance()->playEffect("vo_bake_wise.mp3");
        }),
        DelayTime::create(0.5f), CallFunc::create([this, dropLogo] {
            startStars();
            if (uiLayoutLayer)
                uiLayoutLayer->showHomeUILayout(true);
            dropLogo();
        })));
}

void HomeScene::startStars()
{
    for (int n = 1; n <= kStarCount; ++n) {
        ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/home_star.plist");
        if (!stars)
            continue;
        std::string picture = localPath("star" + std::to_string(n) + ".png");
        // Without the picture the system keeps whatever its particle file set up, and it is still
        // added.
        if (Texture2D* texture = TextureCache::getInstance()->addImage(picture))
            stars->setTexture(texture);
        BWVisibleRect::setPositionAdapted(stars, 420, 300, BorderType::CENTER, BorderType::CENTER);
        stars->setLocalZOrder(5);
        addChildToContentLayer(stars);
    }
}

void HomeScene::onEnter()
{
    ExtensionScene::onEnter();
    // Sent each time the screen is entered, not once per object.
    Analytics::sendScreenEvent("food0.0_bakewise_home");
}

void HomeScene::onEnterTransitionDidFinish() { ExtensionScene::onEnterTransitionDidFinish(); }

void HomeScene::onButtonCallback(ui::Button* button)
{
    ExtensionScene::onButtonCallback(button);
    if (!button)
        return;
    // One tap at a time: the button takes none for 0.3 s.
    button->setEnabled(false);
    // The timer runs on the screen, not on the button, and starts before the switch, so it covers
    // each tag, those without a case included.
    runAction(Sequence::create(DelayTime::create(0.3f), CallFunc::create([button] { button->setEnabled(true); })));

    switch (button->getTag()) {
    case GameUILayoutLayer::kTagStart:
        AudioHelp::getInstance()->playStartEffect();
        SceneManager::replaceTheScene<AnimationScene>(true, -1);
        break;
    case GameUILayoutLayer::kTagPrivacy:
        PrivacyPage::open();
        break;
    default:
        break;
    }
}

void HomeScene::onKeyBackClicked()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (!running)
        return;
    // An open popup takes the back key first; the quit question comes only when none is found.
    if (Node* popup = running->getChildByTag(kPopupTag)) {
        popup->removeFromParent();
        return;
    }
    Dialog* dialog = Dialog::showQuestion(Size(481, 537), "Are you sure you want to quit the game?");
    // Runs on the positive answer; the session is closed before the director is told to end.
    dialog->positiveCallback = [](void*) {
        Analytics::endSession();
        Director::getInstance()->end();
    };
}

void HomeScene::clickedMoreGameButton() { VKXMoreGameManager::getInstance()->show(2); }

void HomeScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    if (requestCode == 1) {
        if (granted)
            log("-------->anroid runtime permisson was granted,requestcode = %d", requestCode);
        else
            log("-------->anroid runtime permisson was not  granted,requestcode = %d", requestCode);
        return;
    }
    log("-------->anroid runtime permisson was not granted ,%d,requestcode = %d", granted ? 1 : 0, requestCode);
}

void HomeScene::_onStart()
{
    if (uiLayoutLayer)
        uiLayoutLayer->showNextLayout(true, true);
}

void HomeScene::_showParticle()
{
    ParticleSystemQuad* particle = ParticleSystemQuad::create("particle/powerStar.plist");
    if (!particle)
        return;
    // Both remainders fall into 0 to 19: x runs from 100 to 1050 in steps of 50 and y from 20 to
    // 590 in steps of 30, before the offset. Draws of r2 = 45 and r1 = 23 give 100 + 50 * 5 = 350
    // and 20 + 30 * 3 = 110.
    uint32_t r1 = random::arc4random();
    uint32_t r2 = random::arc4random();
    Vec2 offset = BWVisibleRect::getDesignOffset();
    particle->setPosition(Vec2(100.0f + 50.0f * (r2 % 20) + offset.x, 20.0f + 30.0f * (r1 % 20) + offset.y));
    particle->setLocalZOrder(5);
    addChildToContentLayer(particle);
}
