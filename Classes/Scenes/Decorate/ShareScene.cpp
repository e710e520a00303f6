/*
 * Builds the screen where the finished food is bitten away, and handles its buttons and the back
 * key. init places the background, then _showEatScene makes the food layer and the touch layer; a
 * touch that ends goes to onEatEndCallback, which passes the point to the DecorateManager and asks
 * it whether the food is gone. The manager works on the bite layer last handed to it, so food
 * rebuilt for another round needs a new handover. buttonsEnabled links the photo steps: the photo
 * button clears it, and a refused permission or the end of the save sets it again.
 */
#include "Scenes/Decorate/ShareScene.h"

#include <string>

#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/EatLayer.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "Scenes/Start/HomeScene.h"
#include "ScreenFactory.h"
#include "kiln/action/Actions.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/node/Layer.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

const char* const kDecoratedPicture = "dec.png";
// Where the food stands: its plate and its bite textures, from the bottom.
constexpr float kFoodX = 350;
constexpr float kFoodY = 390;
// The caramel plate stands 10 lower than its food: _showBiteLayer puts either line's food at 390,
// while _showPlate puts this plate at 380 and the classic ones at 390.
constexpr float kCaramelPlateY = 380;
// The grey of a bite's rim, over the food's own colours.
const Color4B kShadowColour(180, 180, 180, 150);
constexpr int kFinishZOrder = 10;
// In seconds. It limits only the photo button's own disabled state; buttonsEnabled has no time
// limit.
constexpr float kPhotoButtonLock = 2.0f;
const Size kQuestionSize(504, 360);

// Carries out the queued drawing now. The two texture builders below call it after end(), while
// the sprites they drew still exist.
void flushRenderer() { Director::getInstance()->getRenderer()->flush(); }

}  // namespace

Scene* ShareScene::scene() { return ScreenFactory::scene<ShareScene>(); }

ShareScene* ShareScene::create() { return ScreenFactory::create<ShareScene>(); }

ShareScene::~ShareScene() = default;

void ShareScene::onEnter() { ExtensionScene::onEnter(); }

void ShareScene::onExit() { ExtensionScene::onExit(); }

// The base goes first because the layers filled below come from it, and _initData goes before the
// first localPath call, which depends on the folder set there.
bool ShareScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();

    backgroundSprite = Sprite::create(localPath("common/bg2.jpg"));
    backgroundSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(backgroundSprite);

    _showEatScene();

    sceneId = 0;
    // The shared event object holds its own copy of the number, so a change to sceneId has to be
    // repeated there.
    GameUIEvent::getInstance()->sceneId = sceneId;

    uiLayoutLayer->showShareUILayout(false);
    uiLayoutLayer->showBackLayout2(true, true);
    uiLayoutLayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    return true;
}

void ShareScene::_initData() { setExPath("content/make/"); }

// The food layer exists before _showCookie runs, so _showPlate finds it and has nothing to remove
// yet. The tap sign joins the UI layer after the eat layer and is therefore drawn over it.
void ShareScene::_showEatScene()
{
    foodLayer = Layer::create();
    addChildToContentLayer(foodLayer);
    decorateManager = DecorateManager::getInstance();

    eatLayer = EatLayer::create();
    addChildToUILayer(eatLayer);
    // Both callbacks hold the bare scene pointer. They rely on the eat layer being a child of this
    // scene's UI layer and so not outliving it.
    eatLayer->eatBeginCallback = [this](Vec2 point, bool inDrinkArea) { onEatBeinCallback(point, inDrinkArea); };
    eatLayer->eatEndCallback = [this](Vec2 point) { onEatEndCallback(point); };
    eatLayer->setDrinkable(false);

    _showCookie(false);

    // It comes in from beyond the right edge to the middle, and asks for a
    // bite unless one has sent it away first.
    const float width = visibleSize.width;
    tapSign = Sprite::create("content/common/tte.png");
    addChildToUILayer(tapSign);
    // With a visible width of 640 the sign starts at 960, and the move by -640 brings it to 320.
    // The first bite sends it the same distance on, to -320.
    BWVisibleRect::setPosition(tapSign, width + 320, 100, BorderType::CENTER, BorderType::TOP);
    tapSign->runAction(Sequence::create(DelayTime::create(0.5f), MoveBy::create(1.0f, Vec2(-width, 0)),
                                        DelayTime::create(2.0f), CallFunc::create([] {
                                            AudioHelp::getInstance()->playEffect("vo_tap_enjoy.mp3");
                                        })));
}

void ShareScene::_showCookie(bool /*flag*/) { _showBiteLayer(_showPlate()); }

void ShareScene::_showCookieDown(bool /*flag*/)
{
    // Either line starts from an emptied layer and a new plate. The caramel picture then becomes a
    // bite layer, while for the classic line the manager fills the food layer itself.
    Sprite* food = _showPlate();
    if (GameDataManager::getInstance()->foodType == kCaramelFoodType) {
        _showBiteLayer(food);
        decorateManager->finishedThreshold = kCaramelDownThreshold;
    } else {
        decorateManager->showFinishedFood(foodLayer);
        decorateManager->finishedThreshold = kClassicDownThreshold;
    }
}

// Returns the food picture without a parent, so the caller has to use it at once. The plate, in
// contrast, is held by the food layer.
Sprite* ShareScene::_showPlate()
{
    if (foodLayer) {
        // Takes away the old plate and the old bite layer together. plateSprite points at a
        // removed node until it is set again below.
        foodLayer->removeAllChildren();
    } else {
        foodLayer = Layer::create();
        addChildToContentLayer(foodLayer);
    }
    decorateManager = DecorateManager::getInstance();

    GameDataManager* data = GameDataManager::getInstance();
    const bool caramel = data->foodType == kCaramelFoodType;
    Sprite* food = nullptr;
    if (caramel) {
        food = Sprite::create(localPath("caramel/dec/cookie1.png"));
        plateSprite = Sprite::create(localPath("caramel/dec/plate.png"));
    } else {
        // The name is appended without a separator, so the writable path has to end with one.
        const std::string decorated = FileUtils::getInstance()->getWritablePath() + kDecoratedPicture;
        food = Sprite::createOrNull(decorated);
        if (!food) {
            log("ShareScene: the decorated cookie %s cannot be read; the plate stands empty", decorated.c_str());
            // An empty sprite in place of null lets _showBiteLayer go on, so the manager still
            // gets a bite layer for this round.
            food = Sprite::create();
        }
        plateSprite = Sprite::create("content/category/plate/" + std::to_string(data->plateIndex) + ".png");
    }
    foodLayer->addChild(plateSprite);
    BWVisibleRect::setPositionAdapted(plateSprite, kFoodX, caramel ? kCaramelPlateY : kFoodY, BorderType::CENTER,
                                      BorderType::BOTTOM);
    return food;
}

// Draws the food into two textures of equal size, one as it is and one in grey, and gives both to
// the bite layer. Without a bite layer or a picture it returns before the manager is told
// anything.
void ShareScene::_showBiteLayer(Sprite* food)
{
    MakeEatLayer* bites = MakeEatLayer::create();
    if (!bites || !food)
        return;
    // A picture without pixels gives textures of size 0: nothing to bite,
    // and no share ever eaten.
    const Size size = food->getContentSize();
    // A sprite is placed by its centre, so half the size puts its lower left corner on the
    // texture's origin: a 300 x 200 food goes to (150, 100) and fills the texture exactly.
    food->setPosition(size.width / 2, size.height / 2);
    MyRenderTexture* outer = MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (outer) {
        outer->setPosition(0, 0);
        outer->beginWithClear(0, 0, 0, 0);
        outer->drawNode(food);
        outer->end();
        flushRenderer();
        outer->stopListeningBackgroundEvents();
    }
    bites->setRenderTexture(outer);
    MyRenderTexture* inner = createShadowRender(food);
    bites->setRenderTextureInner(inner);
    // Both textures go to the same spot, so that the grey rim lines up with the bites in the food.
    // This replaces the positions they were given while being drawn.
    for (MyRenderTexture* texture : {outer, inner})
        if (texture)
            BWVisibleRect::setPositionAdapted(texture, kFoodX, kFoodY, BorderType::CENTER, BorderType::BOTTOM);

    foodLayer->addChild(bites);
    // After eat again the previous bite layer has left the scene, so doEat must be pointed at this
    // one.
    decorateManager->setEatableLayer(bites);
}

MyRenderTexture* ShareScene::createShadowRender(Sprite* food)
{
    const Size size = food->getContentSize();
    MyRenderTexture* texture =
        MyRenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                RenderTexture::PixelFormat::RGBA8888, RenderTexture::DEPTH24_STENCIL8);
    if (!texture)
        return nullptr;
    const Vec2 middle(size.width / 2, size.height / 2);
    texture->setPosition(middle);

    // The food as it is, then grey over all of it, then only where the food
    // is opaque: the grey food and nothing around it.
    Sprite* copy = Sprite::createWithTexture(food->getTexture(), food->getTextureRect());
    copy->setPosition(middle);
    copy->setBlendFunc(BlendFunc::COPY);
    // Two sprites share the food's texture because each needs a blend function of its own; the
    // caller's sprite keeps the one it has.
    Sprite* shape = Sprite::createWithTexture(food->getTexture(), food->getTextureRect());
    shape->setPosition(middle);
    shape->setBlendFunc(BlendFunc::MASK);
    // An alpha of 150 out of 255 is about 59 %, so ordinary alpha blending keeps about 41 % of the
    // food: a colour channel of 100 becomes roughly 180 x 0.59 + 100 x 0.41 = 147.
    LayerColor* grey = LayerColor::create(kShadowColour);

    texture->beginWithClear(0, 0, 0, 0);
    texture->drawNode(copy);
    texture->drawNode(grey);
    texture->drawNode(shape);
    texture->end();
    flushRenderer();
    texture->stopListeningBackgroundEvents();
    return texture;
}

void ShareScene::onEatEndCallback(Vec2 point)
{
    if (tapSign) {
        tapSign->runAction(
            Sequence::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), RemoveSelf::create()));
        // Cleared at once although the sprite lives on for its one-second exit, so that a second
        // bite neither sends it off again nor touches a removed node.
        tapSign = nullptr;
    }
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("basic/eat.mp3");
    if (ParticleSystemQuad* crumbs = ParticleSystemQuad::create("particle/biting.plist")) {
        crumbs->setPosition(point);
        addChildToContentLayer(crumbs);
    }
    // The bite comes before the question finishedEat below, so the bite that eats the food up also
    // starts the cheer.
    decorateManager->doEat(point);
    decorateManager->stopDrink();
    audio->stopDrinkEffect();

    // The eat-again button stays up from the moment the food is eaten up,
    // so later bites only bite.
    if (!decorateManager->finishedEat() || uiLayoutLayer->eatAgainIsShow())
        return;
    uiLayoutLayer->showEatAgainLayout(false, true);
    uiLayoutLayer->showNextLayout2(true, true);
    audio->playEffect("cheer_star.mp3");
    if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/finish.plist")) {
        stars->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        stars->setLocalZOrder(kFinishZOrder);
        addChildToUILayer(stars);
    }
}

void ShareScene::_reset() { _showCookie(false); }

void ShareScene::onButtonCallback(ui::Button* button)
{
    // Holds back home and next as well as the photo button. The back key does not come through
    // here and still works during a photo.
    if (!buttonsEnabled || !button)
        return;
    switch (button->getTag()) {
    case GameUILayoutLayer::kTagPhoto:
        // Every button waits for the answer; the photo button alone comes
        // back after a while in any case.
        button->setEnabled(false);
        // Cleared before the permission is requested: the answer sets it to true again, and
        // clearing it after an early answer would leave the buttons waiting.
        buttonsEnabled = false;
        runAction(Sequence::create(DelayTime::create(kPhotoButtonLock),
                                   CallFunc::create([button] { button->setEnabled(true); })));
        endScreen.requestAlbumPermission();
        ExtensionScene::onButtonCallback(button);
        return;
    case GameUILayoutLayer::kTagEatAgain:
        // The button is hidden but left enabled, ready for the next time the food is eaten up.
        // _reset then builds a new plate and a whole food.
        button->setVisible(false);
        button->setEnabled(true);
        AudioHelp::getInstance()->resetEffect();
        _reset();
        ExtensionScene::onButtonCallback(button);
        return;
    case GameUILayoutLayer::kTagNext:
        button->setEnabled(false);
        // The decoration is dropped before the helper asks for the next food. This case does not
        // pass the button on to the base.
        DecorateManager::getInstance()->reset();
        AudioHelp::getInstance()->resetEffect();
        endScreen.askForNextFood();
        return;
    case GameUILayoutLayer::kTagHome:
        endScreen.askStartOver(button);
        return;
    default:
        ExtensionScene::onButtonCallback(button);
        return;
    }
}

void ShareScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    // Refused, the buttons are free at once; granted, once the save has
    // answered. Another request code leaves them waiting.
    if (requestCode == EndScreenHelper::kPhotoRequestCode && !granted)
        buttonsEnabled = true;
    // The helper gets the answer in either case and holds the save as a callback, so this method
    // does not start the save itself.
    endScreen.onPermissionAnswer(requestCode, granted, [this] { _savePhoto(); });
}

RenderTexture* ShareScene::getResultRender() { return endScreen.snapshot(); }

void ShareScene::_savePhoto()
{
    AudioHelp::getInstance()->playCameraEffect();
    // The callback is what frees the buttons after a granted permission; a new way out of the save
    // has to call it too.
    EndScreenHelper::savePhoto(getResultRender(), [this] { buttonsEnabled = true; });
}

void ShareScene::onKeyBackClicked()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (running) {
        // An open popup takes the key press for itself, so a second press is needed to reach the
        // question below.
        if (Node* popup = running->getChildByTag(Dialog::kPopupTag)) {
            popup->removeFromParent();
            return;
        }
    }
    if (leaving)
        return;
    log("========ShareScene::onKeyBackClicked");
    Dialog* dialog = Dialog::showQuestion(kQuestionSize, "Do you want to start over with a new food?");
    if (!dialog)
        return;
    // Unlike the home button's yes, the sounds' record and the back key's
    // registration stay as they are: the screen is leaving anyway.
    dialog->positiveCallback = [this](void*) {
        DecorateManager::getInstance()->reset();
        // Set only on yes. After a no, the next back press asks again; after a yes, further
        // presses end at the check above.
        leaving = true;
        SceneManager::popToRootScene();
        SceneManager::replaceTheScene<HomeScene>(true, -1);
    };
}

void ShareScene::onBgCallback(int /*index*/)
{
    // The name is resolved under content/make/, and the index has no influence on the picture.
    backgroundSprite->setTexture(localPath("bg_winter.jpg"));
    if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/finish.plist")) {
        stars->setPosition(visibleSize.width / 2, visibleSize.height / 2);
        addChildToUILayer(stars);
    }
}
