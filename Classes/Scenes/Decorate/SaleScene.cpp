/*
 * Runs the serving loop by timed actions and callbacks. _showFood and _showGuest begin a round; a
 * drop that is high enough makes dragNodeTouchEnded call _pickFood, which puts a picture of the
 * plate in the guest's hand. The end of the guest's "na" movement leads to onGuestTookFood, which
 * pays and sends the guest off, and the landing of the last coin begins the next round.
 * guestWaiting decides whether a drop counts, servedCount singles out the first sale, and foodNode
 * is the plate of the current round.
 */
#include "Scenes/Decorate/SaleScene.h"

#include <string>

#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/RoleModel.h"
#include "Scenes/Decorate/SaleManager.h"
#include "ScreenFactory.h"
#include "kiln/action/Actions.h"
#include "kiln/armature/Armature.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/director/Director.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

constexpr int kCaramel = 5;
constexpr int kChocolateChips = 4;
constexpr int kFoodTag = 10;
constexpr int kFoodZOrder = 10;
constexpr float kRiseTime = 1.0f;
constexpr float kWalkTime = 3.5f;
constexpr float kSettleTime = 0.5f;
constexpr float kLeaveWait = 1.0f;
constexpr float kPhotoLock = 1.0f;
constexpr int kCoinCount = 3;
// Added to the stored coins once for each sale. It is set apart from kCoinCount, the number of
// coins that fly, so change the two together.
constexpr float kCoinsPerSale = 3.0f;
constexpr int kCoinZOrder = 1000;
constexpr int kStarsZOrder = 200;
// The hand holds the food's snapshot at this bone scale.
constexpr float kHandScale = 0.3f;
const Vec2 kHintAboveGuest(0, 300);
const Vec2 kHandOffset(-80, -80);

const char* const kDecoratedPicture = "dec.png";

// Where "dec.png" sits on the classic plate, by shape: cat, star, ginger and
// tree are lower cookies.
float decoratedHeight(int shapeIndex)
{
    switch (shapeIndex) {
    case 2: return 20;
    case 3: return 10;
    case 4:
    case 5: return 0;
    default: return 30;
    }
}

}  // namespace

Scene* SaleScene::scene() { return ScreenFactory::scene<SaleScene>(); }

SaleScene* SaleScene::create() { return ScreenFactory::create<SaleScene>(); }

// The helper lets go of the permission service and the rate prompt.
SaleScene::~SaleScene() = default;

void SaleScene::onEnter() { ExtensionScene::onEnter(); }

bool SaleScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();

    const Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    Sprite* background = Sprite::create(localPath("common/bg.jpg"));
    background->setPosition(centre);
    addChildToBGLayer(background);
    // In front of the guests, behind the plate.
    Sprite* front = Sprite::create(localPath("common/bg1.png"));
    front->setPosition(centre);
    front->setLocalZOrder(1);
    addChildToContentLayer(front);

    _showFood();
    // The first guest comes after 1.0 s, the time the first plate takes to rise. In later rounds
    // _giveCoint starts the plate and the guest together.
    runAction(Sequence::create(DelayTime::create(0.2f), DelayTime::create(0.8f),
                               CallFunc::create([this] { _showGuest(); })));

    uiLayoutLayer->showShareUILayout(true);
    uiLayoutLayer->showBackLayout2(true, true);
    uiLayoutLayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    return true;
}

void SaleScene::_initData() { setExPath("content/make/"); }

void SaleScene::_showFood()
{
    // A plate that was served is only hidden, not removed, so it is still in the content layer
    // until this point.
    if (foodNode)
        foodNode->removeFromParent();
    foodNode = nullptr;

    GameDataManager* data = GameDataManager::getInstance();
    const float height = visibleSize.height;
    float restY;
    if (data->foodType == kCaramel) {
        restY = 260;
        foodNode = _createDrageNode(localPath("caramel/eat/plate.png"), true);
        if (!foodNode)
            return;
        addChildToContentLayer(foodNode);
        foodNode->setLimitRect(Rect(0, 90, visibleSize.width, 0.7f * height));
        // The plate starts one visible height below its rest, and the move at the end of this
        // method brings it up by the same height. With a height of 960 it is placed for 260 - 960
        // = -700 and rises by 960 to 260. The other branch does the same with 270.
        BWVisibleRect::setPositionAdapted(foodNode, 350, restY - height, BorderType::CENTER, BorderType::CENTER);
        foodNode->setTouchEnabled(false);
        foodNode->setTag(kFoodTag);
        foodNode->setLocalZOrder(kFoodZOrder);
        Sprite* cookie = Sprite::create(localPath("caramel/eat/cookie.png"));
        cookie->setScaleX(-1);
        cookie->setPosition(0, 10);
        foodNode->addChild(cookie);
    } else {
        restY = 270;
        // Chocolate chips have one picture whatever the shape. The other foods use the shape's
        // name and a number counted from 1, so foodType 0 ends in "_1.png".
        const std::string food =
            data->foodType == kChocolateChips
                ? localPath("classic/eat/chocolate_chip.png")
                : localPath("classic/eat/" + shapeNameAt(data->shapeIndex) + "_" + std::to_string(data->foodType + 1) +
                            ".png");
        foodNode = _createDrageNode("content/category/plate/" + std::to_string(data->plateIndex) + ".png", true);
        if (!foodNode)
            return;
        addChildToContentLayer(foodNode);
        BWVisibleRect::setPositionAdapted(foodNode, 350, restY - height, BorderType::CENTER, BorderType::CENTER);
        // Only the plate's own sprite is flattened. The food pictures are added to foodNode itself
        // and keep the scales set on them below.
        foodNode->getDragSprite()->setScale(0.95f, 0.7f);
        foodNode->setTouchEnabled(false);
        foodNode->setTag(kFoodTag);

        Sprite* eating = Sprite::create(food);
        eating->setScaleX(-1);
        foodNode->addChild(eating);
        foodNode->setLocalZOrder(kFoodZOrder);

        // The decorating screen writes a new picture under the same name for
        // every food: read it anew.
        const std::string decorated = FileUtils::getInstance()->getWritablePath() + kDecoratedPicture;
        TextureCache::getInstance()->removeTextureForKey(decorated);
        Sprite* cookie = Sprite::createOrNull(decorated);
        if (!cookie) {
            log("SaleScene: the decorated cookie %s cannot be read; the plate is served without it",
                decorated.c_str());
        } else {
            cookie->setScale(0.95f, 0.72f);
            const float y = data->foodType == kChocolateChips ? 30 : decoratedHeight(data->shapeIndex);
            cookie->setPosition(0, y);
            foodNode->addChild(cookie);
        }
    }

    // The lambda keeps this plate rather than reading foodNode, which may name another plate
    // later. The action runs on the plate, so it does not outlast it.
    DragNode* plate = foodNode;
    // Touch stays off until the rise is over. The original position is set first, so it is taken
    // at the resting place and not below the screen.
    plate->runAction(Sequence::create(MoveBy::create(kRiseTime, Vec2(0, height)), CallFunc::create([plate] {
                                          plate->setOrgPositionDefault();
                                          plate->setTouchEnabled(true);
                                      })));
}

void SaleScene::_showGuest()
{
    SaleManager* sale = SaleManager::getInstance();
    RoleModel* guest = sale->produceGuest();
    if (!guest)
        return;
    addChildToBGLayer(guest);
    // The plain guest pointer holds because the callback is a member of that same guest and goes
    // with it. The sale moves on at the end of "na" alone; events of "run" and "food" are ignored.
    guest->movementCallback = [this, guest](Armature*, MovementEventType type, const std::string& movement) {
        if (type == MovementEventType::COMPLETE && movement == "na")
            onGuestTookFood(guest);
    };
    guest->setScale(1.0f);

    const float width = visibleSize.width;
    // Remainders 51 to 99 give -1 and 0 to 50 give 1, so the sides are nearly even. With a width
    // of 640 the guest starts at 960 for side 1 or at -320 for side -1, and the walk of -side *
    // width ends at 320 either way.
    const int side = random::arc4random() % 100 > 50 ? -1 : 1;
    BWVisibleRect::setPosition(guest, side * width + 320, 250, BorderType::CENTER, BorderType::CENTER);
    sale->guestCome();
    // The sign of the x scale mirrors the guest and also records its side: onGuestTookFood reads
    // it back to choose the way out.
    guest->setScaleX(guest->getScaleX() * side);

    // guestWaiting turns true 0.5 s after the guest has stopped, so a plate dropped 3.7 s into the
    // walk-in is not taken and goes back. The hint appears at the stop itself, and only while
    // nothing has been served.
    guest->runAction(Sequence::create(MoveBy::create(kWalkTime, Vec2(-side * width, 0)),
                                      CallFunc::create([this, guest] {
                                          SaleManager::getInstance()->guestStandby();
                                          if (servedCount == 0 && foodNode)
                                              guideLayer->showGuideMove(foodNode->getPosition(),
                                                                        guest->getPosition() + kHintAboveGuest, 0);
                                      }),
                                      DelayTime::create(kSettleTime), CallFunc::create([this] { guestWaiting = true; })));

    // The greeting plays at 1.5 s and the instruction at 2.0 s, both during the 3.5 s walk. The
    // instruction is repeated for no later guest, as servedCount has grown by then.
    runAction(Sequence::create(DelayTime::create(1.5f), CallFunc::create([] {
                                   AudioHelp::getInstance()->playEffect(
                                       "vo_serve_hello" + std::to_string(SaleManager::getInstance()->getRoleIndex()) +
                                       ".mp3");
                               }),
                               DelayTime::create(0.5f), CallFunc::create([this] {
                                   if (servedCount == 0)
                                       AudioHelp::getInstance()->playEffect("vo_serve_drag_serve.mp3");
                               })));
}

void SaleScene::dragNodeTouchBegin(DragNode* node, Vec2 /*point*/) { node->setLocalZOrder(kFoodZOrder); }

void SaleScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    guideLayer->removeGuide();
    // The height is measured from the bottom of the layout box. With an offset of 80 the drop must
    // be above 480; exactly 480 is refused.
    if (guestWaiting && point.y > BWVisibleRect::getDesignOffset().y + kServeHeight) {
        // The picture has to be taken before the plate is hidden, because _pickFood draws this
        // very node and an invisible node draws nothing.
        _pickFood();
        node->setVisible(false);
        node->setTouchEnabled(false);
    }
    // Reached after a refused drop and after a sale alike; in the second case the plate was also
    // moved for the snapshot.
    node->back(kFoodZOrder);
}

void SaleScene::_pickFood()
{
    // Cleared at once, so that another drop cannot serve the same guest while it is still taking
    // the food.
    guestWaiting = false;
    // The texture is a tenth larger than the plate's unscaled sprite. A sprite of 300 by 200 gives
    // 330 by 220, and the plate is centred in it at 165, 110.
    const Size plate = foodNode->getDragSprite()->getContentSize() * 1.1f;
    RenderTexture* snapshot = RenderTexture::create(static_cast<int>(plate.width), static_cast<int>(plate.height),
                                                    RenderTexture::PixelFormat::RGBA8888,
                                                    RenderTexture::DEPTH24_STENCIL8);
    Sprite* food = nullptr;
    if (snapshot) {
        // back() brings the plate home again.
        foodNode->setPosition(plate.width / 2, plate.height / 2);
        snapshot->beginWithClear(0, 0, 0, 0);
        snapshot->drawNode(foodNode);
        snapshot->end();
        snapshot->stopListeningBackgroundEvents();
        food = Sprite::createWithTexture(snapshot->getTexture());
        // The drawn texture comes out upside down as a sprite, so it is flipped to stand upright.
        food->setFlippedY(true);
    }

    // Called even when there is no snapshot and food is null: the guest still plays "na", and
    // without its end no coins and no next guest would come.
    SaleManager::getInstance()->guestGetPizza(food, kHandScale);
    if (food) {
        const Size size = food->getContentSize();
        // Half the picture's size plus the hand offset: a picture of 330 by 220 is placed at 85,
        // 30.
        food->setPosition(Vec2(size.width / 2, size.height / 2) + kHandOffset);
    }
    // Tested before the count grows, so 0 means the first sale here. onGuestTookFood runs after
    // the increase and tests for 1 instead.
    if (servedCount == 0)
        uiLayoutLayer->showCointLayout(true);
    ++servedCount;
}

void SaleScene::onGuestTookFood(RoleModel* guest)
{
    _giveCoint();
    // The walk out goes on in the direction of the walk in: a guest that came from the right has a
    // positive scale and leaves to the left.
    const float dir = guest->getScaleX() > 0 ? 1.0f : -1.0f;
    SaleManager::getInstance()->guestBack();
    // Leaving takes 4.5 s, but the next guest is made after about 2.0 s, so two guests can be on
    // screen. SaleManager then points at the new one, and the old one finishes by its own actions
    // and removes itself.
    guest->runAction(Sequence::create(DelayTime::create(kLeaveWait),
                                      MoveBy::create(kWalkTime, Vec2(-dir * visibleSize.width, 0)),
                                      RemoveSelf::create()));
    if (servedCount == 1)
        uiLayoutLayer->showNextLayout2(true, true);
}

void SaleScene::_giveCoint()
{
    AudioHelp* audio = AudioHelp::getInstance();
    audio->playEffect("vo_serve_cool" + std::to_string(SaleManager::getInstance()->getRoleIndex()) + ".mp3");

    BezierConfig path;
    // The curve's bend is the same on every screen size.
    path.controlPoint1 = Vec2(500, 600);
    path.controlPoint2 = Vec2(200, 300);
    path.endPosition = BWVisibleRect::getPositionAdapted(Vec2(320, 930), BorderType::CENTER, BorderType::TOP);

    for (int i = 0; i < kCoinCount; ++i) {
        Sprite* coin = Sprite::create("content/common/heart_coin.png");
        coin->setLocalZOrder(kCoinZOrder);
        addChildToUILayer(coin);
        const uint32_t r1 = random::arc4random();
        const uint32_t r2 = random::arc4random();
        // The coins start at random spots in steps of 10, from 10 left of the middle to 80 right
        // of it and from 400 to 590 high.
        coin->setPosition(visibleSize.width / 2 - 10 + static_cast<float>(r1 % 10) * 10,
                          400 + static_cast<float>(r2 % 20) * 10);
        coin->setScale(0.8f);
        audio->playEffect("coin_out.mp3");

        const bool last = i == kCoinCount - 1;
        // Copied into the lambda, as the path is a local that is gone when the coin lands.
        const Vec2 end = path.endPosition;
        // Coin i waits i * 0.2 + 0.1 s, flies for 1.0 s and drifts for 0.5 s, so the three land at
        // 1.6, 1.8 and 2.0 s. The last one also begins the next round, which makes kCoinCount part
        // of the timing of the whole loop.
        coin->runAction(Sequence::create(
            DelayTime::create(i * 0.2f + 0.1f),
            Spawn::create(ScaleTo::create(1.0f, 0.5f), BezierTo::create(1.0f, path)),
            CallFunc::create([this] { uiLayoutLayer->updateCoint(); }), MoveBy::create(0.5f, Vec2(10, -30)),
            CallFunc::create([this, last, end] {
                AudioHelp::getInstance()->playEffect("coin_in.mp3");
                if (!last)
                    return;
                guestWaiting = false;
                _showFood();
                _showGuest();
                if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/fallStarParticle.plist")) {
                    stars->setPosition(end);
                    stars->setLocalZOrder(kStarsZOrder);
                    addChildToUILayer(stars);
                }
            }),
            RemoveSelf::create()));
    }

    // Stored now and not on landing, so the payment stands even if the coins are stopped in
    // flight, as the next button does.
    GameDataManager* data = GameDataManager::getInstance();
    data->setCoint(data->getCoint() + kCoinsPerSale);
}

void SaleScene::onButtonCallback(ui::Button* button)
{
    // A null button gets -1, which matches none of the tags below, so those branches can use the
    // button without a check.
    const int tag = button ? button->getTag() : -1;
    if (tag == GameUILayoutLayer::kTagPhoto) {
        // Off for 1.0 s, so a quick second tap does not ask for another photo.
        button->setEnabled(false);
        AudioHelp::getInstance()->playCameraEffect();
        runAction(Sequence::create(DelayTime::create(kPhotoLock), CallFunc::create([button] { button->setEnabled(true); })));
        // No picture is taken here. The answer arrives in onPermissionGrantedResult, which hands
        // _savePhoto to the helper as a callback.
        endScreen.requestAlbumPermission();
        ExtensionScene::onButtonCallback(button);
        return;
    }
    if (tag == GameUILayoutLayer::kTagNext) {
        button->setEnabled(false);
        DecorateManager::getInstance()->reset();
        AudioHelp::getInstance()->resetEffect();
        // Everything stands still under the prompt: the coins, a rising
        // plate, the guest at the counter.
        stopAllActions();
        for (Node* child : uiLayer->getChildren())
            child->stopAllActions();
        for (Node* child : contentLayer->getChildren())
            child->stopAllActions();
        // The guest stands in the background layer, which the two loops above do not reach. Its
        // armature animation is stopped as well as its actions, since the walk is an action and
        // the moving limbs are not.
        if (RoleModel* guest = SaleManager::getInstance()->getRole()) {
            if (guest->getArmature())
                guest->getArmature()->getAnimation()->stop();
            guest->stopAllActions();
        }
        endScreen.askForNextFood();
        return;
    }
    if (tag == GameUILayoutLayer::kTagHome) {
        endScreen.askStartOver(button);
        return;
    }
    ExtensionScene::onButtonCallback(button);
}

void SaleScene::onPermissionGrantedResult(int requestCode, bool granted)
{
    endScreen.onPermissionAnswer(requestCode, granted, [this] { _savePhoto(); });
}

RenderTexture* SaleScene::getResultRender() { return endScreen.snapshot(); }

void SaleScene::_savePhoto() { EndScreenHelper::savePhoto(getResultRender(), nullptr); }

void SaleScene::onKeyBackClicked()
{
    Scene* running = Director::getInstance()->getRunningScene();
    if (running) {
        // An open popup takes the back key for itself: one press closes it, and a further press
        // leaves the screen.
        if (Node* popup = running->getChildByTag(Dialog::kPopupTag)) {
            popup->removeFromParent();
            return;
        }
    }
    SceneManager::popScene();
}
