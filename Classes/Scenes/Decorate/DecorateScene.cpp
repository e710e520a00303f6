/*
 * Runs the cookie decorating screen as a small state machine. A category choice sets pathName, an
 * item choice sets itemIndex, and those two together with placingEnabled decide what a touch on
 * the cookie does: paint, stamp a picture, pour, or nothing. Other items skip the touch and go
 * straight to DecorateManager. The build step used at the entrance is used again by reset, so it
 * must stay repeatable. The alpha snapshot has to be taken from the bare cookie before taps can
 * land, and the final picture is drawn from foodSprite and decorationNode alone.
 */
#include "Scenes/Decorate/DecorateScene.h"

#include <vector>

#include "AddSprinkle.h"
#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/ConfigManager.h"
#include "Depends/Utils/GameDataManager.h"
#include "Dialog.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/DecTypeScrollView.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/DecorationUtil.h"
#include "Scenes/Decorate/FillMaterialModel.h"
#include "Scenes/Decorate/ItemScrollView.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "ScreenFactory.h"
#include "ScribbleNode.h"
#include "Unit/TouchLayer.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackIn.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/director/Director.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/render/Renderer.h"
#include "kiln/image/Texture2D.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"
#include "kiln/ui/Button.h"

using namespace kiln;
using kiln::ui::Button;

namespace {

const char* const kFolder = "content/make/classic/dec/";
const char* const kCategoryFolder = "content/category/";
const char* const kIconFolder = "content/category/icon/";
const char* const kBarFramePicture = "content/category/icon/dec_frame1.png";
const char* const kStripFramePicture = "content/category/icon/dec_frame2.png";
const char* const kCellSelectedPicture = "content/category/icon/xx.png";
const char* const kDefaultPlate = "content/category/plate/1.png";
const char* const kBrush = "content/brush.png";
const char* const kSparkle = "particle/dec.plist";
const char* const kSavedFood = "dec.png";

// Compared with foodType, which counts from 0 while the cookie pictures count from 1. This kind
// has a single picture for all shapes, so it is treated apart wherever a shape name would go into
// a path or a lookup.
constexpr int kChocolateChipKind = 4;
constexpr int kDefaultPlateNumber = 1;

// Layout points (640 x 960), all adapted with the flags noted where used.
const Vec2 kFoodPlace(320, 400);
constexpr float kBarFrameX = 320;
constexpr float kBarFrameAbove = 820;
constexpr float kBarAbove = 710;
constexpr float kBarHeight = 300;
constexpr float kBarMargin = 30;
const Size kStripSize(590, 150);
constexpr float kStripY = 690;
constexpr float kStripMargin = 40;
constexpr int kBarZ = 11;

// The entrance.
constexpr float kBarDelay = 1.5f;
constexpr float kBarDropTime = 1.0f;
constexpr float kBarElasticPeriod = 1.0f;
constexpr float kFirstChoiceAfterDrop = 0.5f;
constexpr float kVoiceDelay = 0.5f;
constexpr float kButtonsAfterVoice = 2.0f;
constexpr float kFlyInTime = 0.65f;
constexpr int kFlyFromLowerRight = 1;

constexpr float kDebounce = 1.0f;
constexpr float kBarsAwayTime = 0.5f;
const Size kResetDialogSize(481, 537);

// Where a placed item drops: (260 + 10 x, 400 + 10 y), x < 15, y < 20.
constexpr float kDropX = 260, kDropY = 400, kDropStep = 10;
// The largest column is 14 and the largest row 19, so drops span x 260 to 400 and y 400 to 590.
// That range lies inside the fill rectangle below, x 220 to 420 and y 380 to 630; widening one
// means checking the other.
constexpr uint32_t kDropColumns = 15, kDropRows = 20;
// The rectangle fill-material items move in.
const Vec2 kFillLimitOrigin(220, 380);
const Size kFillLimitSize(200, 250);
// Framed items are the picture plus this on each axis.
constexpr float kFramePadding = 50;
// Framed items stay off the bars: from 90 up to 300 below the top.
constexpr float kFrameLimitBottom = 90;
// Subtracted from the visible height to give the rectangle's height, not its upper edge. With a
// visible height of 960 the height is 660, so the rectangle runs from 90 to 750.
constexpr float kFrameLimitTop = 300;
constexpr int kPlacedZ = 1;
// Above the icing canvas and the sprinkle node, which are added to decorationNode without a z
// order, so tapped pieces show on top of both.
constexpr int kTappedZ = 2;
// A tapped fruit or candy turns by a multiple of 20 degrees, 0 to 180.
constexpr uint32_t kTurnSteps = 10;
constexpr float kTurnStep = 20;
constexpr int kSprinkleVariants = 5;
const Vec2 kIcingHintStroke(100, 100);
// The strip's ok path.
constexpr float kStripAwayRise = 450;
constexpr float kBarBackX = 5;
constexpr float kBarBackY = 80;

// The icing canvas sits a little off the cookie's centre, by shape.
const Vec2 kCanvasOffsets[kShapeCount] = {{6, -3}, {4, -15}, {6, 0}, {6, 4}, {-3, 22}, {8, 10}};

// Local names for the layout layer's button tags, so the switch in onButtonCallback follows that
// layer's numbering if it changes.
enum Tag {
    kTagNext = GameUILayoutLayer::kTagNext,
    kTagReset = GameUILayoutLayer::kTagReset,
    kTagEat = GameUILayoutLayer::kTagEat,
    kTagServe = GameUILayoutLayer::kTagServe,
};

// Carries out the queued draw commands at once. Needed after drawing into a texture, because the
// result is read, saved or shown before the frame would otherwise end.
void flushRenderer() { Director::getInstance()->getRenderer()->flush(); }

// Loads the picture through the texture cache just to measure it, so a later sprite of the same
// picture finds it cached. A missing picture is logged and gives a zero size, not a null.
Size pictureSize(const std::string& picture)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    if (!texture) {
        log("DecorateScene: no picture %s", picture.c_str());
        return Size::ZERO;
    }
    return texture->getContentSize();
}

}  // namespace

kiln::Scene* DecorateScene::scene() { return ScreenFactory::scene<DecorateScene>(); }

DecorateScene* DecorateScene::create() { return ScreenFactory::create<DecorateScene>(); }

// The RefPtr members let go by themselves. This texture is a raw pointer retained by hand in
// _getFoodRenderData, so it needs the matching release.
DecorateScene::~DecorateScene()
{
    // Left before the entrance took it, there is none.
    if (foodRenderTexture)
        foodRenderTexture->release();
}

void DecorateScene::_initData()
{
    GameDataManager* data = GameDataManager::getInstance();
    // The scene works on its own copy because _initDefaultDecorate may set it to 0 for chocolate
    // chips, while the shared value keeps the shape that was chosen.
    shapeIndex = data->shapeIndex;
    foodType = data->foodType;
    setExPath(kFolder);
    sprinkleHintShown = false;
    fruitHintShown = false;
    icingHintShown = false;
    data->packIndex = 0;
    sceneId = kSceneId;
}

bool DecorateScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();

    bgSprite = Sprite::create(localPath("bg.jpg"));
    bgSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(bgSprite);

    // Must exist before _initDefaultDecorate, which hands it to the decoration manager as the
    // parent for the plate, the cookie and everything placed later.
    decorationLayer = Layer::create();
    decorationLayer->setPosition(Vec2::ZERO);
    decorationLayer->setLocalZOrder(5);
    addChildToContentLayer(decorationLayer);

    // Both bars start one screen above their places and drop in.
    barFrame = Sprite::create(kBarFramePicture);
    addChildToUILayer(barFrame);
    BWVisibleRect::setPositionAdapted(barFrame, kBarFrameX, visibleSize.height + kBarFrameAbove, BorderType::CENTER,
                                      BorderType::TOP);

    typeScrollView = DecTypeScrollView::createWithSize(Size(visibleSize.width, kBarHeight));
    // The screen goes on without the bar if it cannot be made. Then no category is chosen and no
    // snapshot is taken either, since both hang on the bar's own entrance action.
    if (typeScrollView) {
        addChildToUILayer(typeScrollView);
        typeScrollView->selectCallback = [this](int index, DecorateTypeConfigData record, bool buildList) {
            onTypeCallback(index, record, buildList);
        };
        typeScrollView->iconPath = kIconFolder;
        typeScrollView->setSingleAsset(true);
        typeScrollView->setMargin(kBarMargin);
        typeScrollView->setDirection(DecTypeScrollView::HORIZONTAL);
        // The bar is positioned by its left edge, hence the halved difference from the 640 design
        // width: a bar 720 wide starts at -40 and stays centred.
        BWVisibleRect::setPositionAdapted(typeScrollView, (640 - typeScrollView->getContentSize().width) / 2,
                                          visibleSize.height + kBarAbove, BorderType::CENTER, BorderType::TOP);
        typeScrollView->setSelectedAnimate(true);
    } else {
        log("DecorateScene: the category bar could not be made");
    }

    // Comes after the bar is created, because it ends by loading the bar with the categories that
    // fit this cookie.
    _initDefaultDecorate();

    // Exactly the extra height the bars were given above. With a visible height of 960 the frame
    // starts at 1780 and lands on 820, before adaptation to the screen.
    const Vec2 drop(0, -visibleSize.height);
    barFrame->setLocalZOrder(kBarZ);
    barFrame->runAction(Sequence::create(
        DelayTime::create(kBarDelay), EaseElasticOut::create(MoveBy::create(kBarDropTime, drop), kBarElasticPeriod)));
    if (typeScrollView) {
        typeScrollView->setLocalZOrder(kBarZ);
        // The first choice is chained to the bar's own action, so it cannot run before the drop is
        // over, and chooseFirstCategory may use typeScrollView without a null check.
        typeScrollView->runAction(Sequence::create(
            DelayTime::create(kBarDelay), EaseElasticOut::create(MoveBy::create(kBarDropTime, drop), kBarElasticPeriod),
            DelayTime::create(kFirstChoiceAfterDrop), CallFunc::create([this]() { chooseFirstCategory(); })));
    }

    touchLayer = TouchLayer::create();
    if (touchLayer) {
        addChildToUILayer(touchLayer);
        touchLayer->touchBeganCallback = [this](Touch* touch, Event* event) { TouchBegan(touch, event); };
        touchLayer->touchMovedCallback = [this](Touch* touch, Event* event) { TouchMoved(touch, event); };
        touchLayer->touchEndedCallback = [this](Touch* touch, Event* event) { TouchEnded(touch, event); };
    }

    runAction(Sequence::create(DelayTime::create(kVoiceDelay),
                               CallFunc::create([]() { AudioHelp::getInstance()->playEffect("vo_decorate_cookies.mp3"); }),
                               DelayTime::create(kButtonsAfterVoice), CallFunc::create([this]() {
                                   uiLayoutLayer->showNextLayout(true, false);
                                   uiLayoutLayer->showResetLayout(true, true);
                               })));

    sceneId = kSceneId;
    AudioHelp::getInstance()->playBackGroundMusic("music_make.mp3");
    return true;
}

std::string DecorateScene::shapeName() const { return shapeNameAt(shapeIndex); }

// Called by init and again by _reset after the manager has been emptied. Assigning the RefPtr
// members drops the previous cookie, canvas and sprinkle node, so the new set fully replaces them.
void DecorateScene::_initDefaultDecorate()
{
    DecorateManager* manager = DecorateManager::getInstance();
    manager->initWithParent(decorationLayer, 0);

    Sprite* plate = Sprite::create(kDefaultPlate);
    // A foodType of 2 gives the shape name followed by _3.png; type 4 takes the one chocolate chip
    // picture whatever the shape.
    const std::string cookie = foodType == kChocolateChipKind
                                   ? std::string("chocolate_chip.png")
                                   : shapeName() + "_" + std::to_string(foodType + 1) + ".png";
    foodSprite = Sprite::create(localPath(cookie));
    // A mirrored picture in an unchanged node space: a point of the cookie's
    // space still falls on the pixel the child sees there.
    foodSprite->setFlippedX(true);

    const Vec2 position = BWVisibleRect::getPositionAdapted(kFoodPlace, BorderType::CENTER, BorderType::CENTER);
    // Registered under the same name placeDecoration passes for a plate marked single, so the
    // manager sees both as the same kind of item.
    manager->addDecoration(plate, 0, "plate", position, 0);
    // The plate shown is plate 1 again, here as on the screens after this one.
    GameDataManager::getInstance()->plateIndex = kDefaultPlateNumber;
    manager->addDecoration(foodSprite.get(), 1, "", position, 0);
    ActionHelper::showBezier(plate, position, kFlyFromLowerRight, 0, nullptr, kFlyInTime);
    ActionHelper::showBezier(foodSprite.get(), position, kFlyFromLowerRight, 0, nullptr, kFlyInTime);

    // Given the cookie's own position, so its origin is the cookie's centre. Canvas offsets, the
    // sprinkle node's shift and tapped positions all rely on that.
    decorationNode = Node::create();
    manager->addDecoration(decorationNode.get(), 1, "", position, 0);

    // Chocolate chips are decorated as the round shape.
    if (foodType == kChocolateChipKind)
        shapeIndex = 0;

    // The canvas takes the size of the shape's first icing picture, not the cookie's. For
    // chocolate chips shapeIndex has just become 0, so the path and the offset below both use the
    // first shape.
    scribbleNode = ScribbleNode::create(pictureSize(std::string(kCategoryFolder) + "icing/" + shapeName() + "/1.png"));
    if (scribbleNode) {
        scribbleNode->useBrush(kBrush, ScribbleNode::kBrushNormal, 1.0f);
        decorationNode->addChild(scribbleNode.get());
        // The offsets are a plain array, so an index outside 0 to kShapeCount - 1 must not reach
        // it; the canvas then stays on the cookie's centre.
        if (shapeIndex >= 0 && shapeIndex < kShapeCount)
            scribbleNode->setPosition(kCanvasOffsets[shapeIndex]);
    }

    const Size& size = foodSprite->getContentSize();
    addSprinkle = AddSprinkle::create();
    // Moves the node from the cookie's centre to its lower left corner, so its coordinates match
    // those of the cookie's picture. A cookie of 400 by 300 gives (-200, -150).
    addSprinkle->setPosition(-size.width / 2, -size.height / 2);
    decorationNode->addChild(addSprinkle.get());
    addSprinkle->setRenderNode(foodSprite.get());
    addSprinkle->caculatePos(size);

    // Chocolate chips ask for their categories with an empty shape name, although shapeIndex is 0
    // by now; the other kinds pass both the type and the shape.
    if (typeScrollView)
        typeScrollView->loadType(ConfigManager::getInstance()->getDecorateType(
            "normal", std::to_string(foodType), foodType == kChocolateChipKind ? "" : shapeName()));
}

void DecorateScene::chooseFirstCategory()
{
    // After next the bars are gone for good: no strip may come back.
    if (displayed)
        return;
    // Taken before the first category is chosen, so the texture is there by the time an item can
    // be picked and tapped on.
    _getFoodRenderData();
    typeScrollView->selectBtn(0);
    typeScrollView->showSelectedAnimation();
}

// Draws the cookie into a texture of exactly its own size, so a point in the cookie's node space
// is also the pixel to look up. tapCookie depends on this match. Without a sprite or a texture the
// old snapshot, or none, remains.
void DecorateScene::_getFoodRenderData()
{
    if (!foodSprite)
        return;
    const Size& size = foodSprite->getContentSize();
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    MyRenderTexture* texture = MyRenderTexture::create(width, height, RenderTexture::PixelFormat::RGBA8888,
                                                       RenderTexture::DEPTH24_STENCIL8);
    if (!texture) {
        log("DecorateScene: no render texture for the cookie");
        return;
    }
    const Vec2 place = foodSprite->getPosition();
    // The sprite is centred in the texture for the draw and put back right after. Its place on the
    // screen would otherwise draw it partly or wholly outside the texture.
    foodSprite->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    // Cleared to alpha 0, so any alpha above 0 found later belongs to the cookie.
    texture->beginWithClear(1, 1, 1, 0);
    texture->drawNode(foodSprite.get());
    texture->end();
    foodSprite->setPosition(place);
    flushRenderer();
    texture->stopListeningBackgroundEvents();
    // Kept beyond this frame, so it must be retained. The new texture is retained before the old
    // one is released, and the destructor releases the last one.
    texture->retain();
    if (foodRenderTexture)
        foodRenderTexture->release();
    foodRenderTexture = texture;
}

void DecorateScene::_saveFood()
{
    if (!foodSprite || !decorationNode)
        return;
    // The extra fifth leaves a margin for decorations that hang over the edge. A 400 by 300 cookie
    // gets a 480 by 360 picture, 40 free at each side and 30 above and below; what reaches further
    // is cut off.
    const Size size = foodSprite->getContentSize() * 1.2f;
    RenderTexture* texture = RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height),
                                                   RenderTexture::PixelFormat::RGBA8888,
                                                   RenderTexture::DEPTH24_STENCIL8);
    if (!texture) {
        log("DecorateScene: no render texture for %s", kSavedFood);
        return;
    }
    const Vec2 nodePlace = decorationNode->getPosition();
    const Vec2 foodPlace = foodSprite->getPosition();
    const Vec2 centre(size.width / 2, size.height / 2);
    foodSprite->setPosition(centre);
    // Both nodes move by the same amount, so the decorations keep their place on the cookie. The
    // two old positions must be read before either node is moved.
    decorationNode->setPosition(centre + (nodePlace - foodPlace));
    texture->beginWithClear(1, 1, 1, 0);
    texture->drawNode(foodSprite.get());
    // Drawn after the cookie so that it lies on top. The plate and the movable decorations are not
    // children of either node and so stay out of the picture.
    texture->drawNode(decorationNode.get());
    texture->end();
    foodSprite->setPosition(foodPlace);
    decorationNode->setPosition(nodePlace);
    flushRenderer();
    texture->stopListeningBackgroundEvents();
    // Not shown to the child: the eat and serve screens show what there is.
    if (!texture->saveToFile(kSavedFood))
        log("DecorateScene: %s could not be written", kSavedFood);
}

void DecorateScene::_displayFood()
{
    AudioHelp::getInstance()->playEffect("vo_nice_design.mp3");
    uiLayoutLayer->showEatLayout(true);
    uiLayoutLayer->showSaleLayout(true);
    // Half the visible height is enough to carry bars that sit near the top off the screen: with
    // 960, a bar at 710 ends at 1190. The bars are moved, not removed, so the pointers stay valid.
    const Vec2 away(0, visibleSize.height / 2);
    for (Node* bar : {static_cast<Node*>(typeScrollView), static_cast<Node*>(itemScrollView),
                      static_cast<Node*>(barFrame)})
        if (bar)
            bar->runAction(MoveBy::create(kBarsAwayTime, away));
    _saveFood();
    uiLayoutLayer->hideReset();
    uiLayoutLayer->hideNext();
    AudioHelp::getInstance()->playEffect("vo_eat_serve.mp3");
}

void DecorateScene::disableFor(Button* button, float seconds)
{
    button->setEnabled(false);
    // The timer runs on the scene and holds the button as a raw pointer, so the button has to live
    // at least as long as the delay.
    runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([button]() { button->setEnabled(true); })));
}

void DecorateScene::onButtonCallback(Button* button)
{
    if (!button || !buttonReady)
        return;
    // One flag serves all the buttons, so a press on one also blocks the others, for instance eat
    // directly after serve.
    buttonReady = false;
    runAction(Sequence::create(DelayTime::create(kDebounce), CallFunc::create([this]() { buttonReady = true; })));

    const int tag = button->getTag();
    switch (tag) {
    case kTagNext:
        button->setEnabled(false);
        displayed = true;
        // This is the one place that turns placing off. With displayed set, an entrance still
        // running cannot choose a category either. The early return leaves the button disabled for
        // good and skips the base class.
        placingEnabled = false;
        if (addSprinkle)
            addSprinkle->setEnable(false);
        _displayFood();
        return;
    case kTagServe:
        button->setEnabled(false);
        button->runAction(Sequence::create(DelayTime::create(kDebounce), CallFunc::create([this, button]() {
                                               button->setEnabled(true);
                                               // Opens the shared gate together with the button, so
                                               // serve can be pressed again as soon as it is
                                               // enabled.
                                               buttonReady = true;
                                           })));
        SceneManager::pushTheScene<SaleScene>(0);
        break;
    case kTagEat:
        button->setEnabled(false);
        button->runAction(Sequence::create(DelayTime::create(kDebounce),
                                           CallFunc::create([button]() { button->setEnabled(true); })));
        SceneManager::pushTheScene<ShareScene>(0);
        break;
    default:
        break;
    }
    // Serve, eat, reset and unknown tags pass through the base class; the rest of the method is
    // for reset alone.
    ExtensionScene::onButtonCallback(button);

    if (tag != kTagReset)
        return;
    button->setEnabled(false);
    Dialog* dialog = Dialog::showQuestion(kResetDialogSize, "Are you sure you want to reset your food?");
    button->setEnabled(true);
    if (!dialog)
        return;
    // The cookie is cleared only from this answer. If no dialog could be made, the method has
    // already returned and nothing is lost.
    dialog->positiveCallback = [this, button](void*) {
        button->setEnabled(true);
        _reset();
    };
    dialog->negativeCallback = [button](void*) { button->setEnabled(true); };
}

// Empties the manager first and then rebuilds. The alpha snapshot is kept, because the same cookie
// picture comes back, and so are the hint flags, so hints already seen are not shown again.
void DecorateScene::_reset()
{
    AudioHelp::getInstance()->playResetEffect();
    DecorateManager::getInstance()->reset();
    if (itemScrollView) {
        itemScrollView->removeFromParent();
        // Cleared along with the removal, so that onTypeCallback builds a new strip instead of
        // using the one taken off the screen.
        itemScrollView = nullptr;
    }
    _initDefaultDecorate();
    if (typeScrollView) {
        typeScrollView->selectBtn(0);
        typeScrollView->showSelectedAnimation();
    }
    // With no item chosen, touches on the fresh cookie do nothing, even though placingEnabled may
    // still be true from before.
    itemIndex = -1;
    if (auto* next = dynamic_cast<Button*>(uiLayoutLayer->getButton(kTagNext)))
        disableFor(next, kDebounce);
}

void DecorateScene::dragNodeTouchBegin(DragNode* node, Vec2)
{
    if (!node)
        return;
    // Lifts the dragged item above the placed ones, which are added at z order 1.
    node->setLocalZOrder(10);
    guideLayer->removeGuide();
}

void DecorateScene::dragNodeTouchMoved(DragNode* node, Vec2)
{
    // A touch that has not become a drag leaves the node as it is; only real movement shows it at
    // full size.
    if (node && node->isMoving()) {
        node->setVisible(true);
        node->setScale(1.0f);
    }
}

// ---------------------------------------------------------------- choosing

std::string DecorateScene::categoryPicture(const std::string& rest) const
{
    return std::string(kCategoryFolder) + pathName + "/" + rest;
}

// Reads the cookie's position as a point of decorationLayer, which holds as long as the manager's
// layers in between are not moved or scaled.
Vec2 DecorateScene::cookieWorldPosition() const
{
    return decorationLayer->convertToWorldSpace(foodSprite->getPosition());
}

Sprite* DecorateScene::itemSprite(const std::string& picture) const
{
    if (!TextureCache::getInstance()->addImage(picture)) {
        log("DecorateScene: no picture %s, nothing placed", picture.c_str());
        return nullptr;
    }
    // By name, as every other sprite of the screen: dumps show the name.
    return Sprite::create(picture);
}

// Returns null when the particle file gives no system, so callers check before placing it. They
// also set the position themselves.
Node* DecorateScene::addSparkle()
{
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle);
    if (sparkle)
        addChildToUILayer(sparkle);
    return sparkle;
}

// Switches the active category. Touch handling compares pathName, which is looked up in the
// configuration from the type name, so the two names need not be equal.
void DecorateScene::onTypeCallback(int, DecorateTypeConfigData record, bool buildList)
{
    ConfigManager* config = ConfigManager::getInstance();
    decTypeName = record.decTypeName;
    pathName = config->getDecorateFile(decTypeName).pathName;
    AudioHelp::getInstance()->playSelectedEffect();
    // The old item number would mean another picture in the new category, so touches are ignored
    // until a new item is picked.
    itemIndex = -1;
    guideLayer->removeGuide();
    if (addSprinkle)
        addSprinkle->setEnable(false);

    // Fruit, for example, reads its icons from content/category/fruit_icon/. Icing has one more
    // folder level, because its pictures differ by cookie shape.
    std::string icons = std::string(kCategoryFolder) + pathName + "_icon/";
    if (pathName == "icing")
        icons += shapeName() + "/";
    // By now the category state has changed; only the strip is left as it was.
    if (!buildList)
        return;

    // Made at the first category that needs it and reused afterwards. Callbacks are set once here,
    // while everything below is set anew for each category.
    if (!itemScrollView) {
        itemScrollView = ItemScrollView::createWithSize(kStripSize, false);
        if (!itemScrollView) {
            log("DecorateScene: the item strip could not be made");
            return;
        }
        addChildToUILayer(itemScrollView);
        itemScrollView->selectCallback = [this](int number, DecorateConfigData data) {
            onDecorationCallback(number, data);
        };
        itemScrollView->okCallback = [this]() { onDecorateOK(); };
    }
    itemScrollView->categoryData = config->getDecorateFile(decTypeName);
    itemScrollView->categoryData.display();

    itemScrollView->setLocalZOrder(kBarZ);
    itemScrollView->setDirection(ItemScrollView::HORIZONTAL);
    // A move still running, such as the one from onDecorateOK, would carry the strip away from the
    // position set next.
    itemScrollView->stopAllActions();
    BWVisibleRect::setPositionAdapted(itemScrollView, (640 - itemScrollView->getContentSize().width) / 2, kStripY,
                                      BorderType::CENTER, BorderType::TOP);
    itemScrollView->iconPrefix = icons;
    itemScrollView->cellSelectedName = kCellSelectedPicture;
    itemScrollView->frameName = kStripFramePicture;
    itemScrollView->setMargin(kStripMargin);
    // Last, so that the cells are built from the category data, icon prefix, pictures and margin
    // set above.
    itemScrollView->reloadData();
}

// Sorts items into three ways of working: sprinkles and fruit wait for a touch, icing gives the
// canvas a new picture to reveal by painting, and the rest goes to placeDecoration.
void DecorateScene::onDecorationCallback(int number, DecorateConfigData record)
{
    AudioHelp::getInstance()->playSelectedEffect();
    itemIndex = number;
    const Vec2 hint = guideLayer->convertToNodeSpace(cookieWorldPosition());

    if (pathName == "sprinkle" || pathName == "fruit") {
        placingEnabled = true;
        // A reference, so the assignment below marks the flag of the category at hand and each
        // hint appears once in the life of the scene.
        bool& shown = pathName == "sprinkle" ? sprinkleHintShown : fruitHintShown;
        if (!shown) {
            shown = true;
            guideLayer->showGuideTap(hint, 0);
        }
        return;
    }
    if (pathName == "icing") {
        placingEnabled = true;
        if (!icingHintShown) {
            icingHintShown = true;
            guideLayer->showGuideMove(hint, hint + kIcingHintStroke, 0);
        }
        // If this picture cannot be loaded, useTarget is not called and the canvas keeps the icing
        // it had.
        Sprite* target = itemSprite(categoryPicture(shapeName() + "/" + std::to_string(number) + ".png"));
        if (!target || !scribbleNode)
            return;
        const Size& canvas = scribbleNode->getContentSize();
        // The canvas was sized from an icing picture of this shape, so centring makes the two
        // cover each other.
        target->setPosition(canvas.width / 2, canvas.height / 2);
        scribbleNode->useTarget(target);
        return;
    }
    placeDecoration(number, record);
}

// Places an item at once and picks its wrapper by its record: a fixed frame when it can neither
// zoom nor turn, otherwise a fill model. A failure to load or create returns before anything
// reaches the manager.
void DecorateScene::placeDecoration(int number, const DecorateConfigData& record)
{
    const bool candy = pathName == "candy";
    const std::string picture = categoryPicture(std::to_string(number) + ".png");
    // Candy is placed by tapping; everything else needs its picture now.
    Sprite* sprite = nullptr;
    if (!candy) {
        sprite = itemSprite(picture);
        if (!sprite)
            return;
    }
    Node* sparkle = addSparkle();
    if (candy) {
        placingEnabled = true;
        AudioHelp::getInstance()->playEffect("decoration_texture.mp3");
        return;
    }

    const uint32_t x = kiln::random::arc4random() % kDropColumns;
    const uint32_t y = kiln::random::arc4random() % kDropRows;
    const Vec2 drop = BWVisibleRect::getPositionAdapted(
        Vec2(kDropX + kDropStep * static_cast<float>(x), kDropY + kDropStep * static_cast<float>(y)),
        BorderType::CENTER, BorderType::CENTER);
    // Only items marked single carry a name; the others are added with an empty one, as the cookie
    // is.
    const std::string name = record.single ? pathName : std::string();
    DecorateManager* manager = DecorateManager::getInstance();

    Node* placed = nullptr;
    if (!record.zoomable && !record.rotatable) {
        const Size& size = sprite->getContentSize();
        // A picture of 100 by 80 gets a frame of 150 by 130, which leaves a border around small
        // items.
        DecorationUtil* frame = DecorationUtil::createDefault(Size(size.width + kFramePadding, size.height + kFramePadding));
        if (!frame) {
            log("DecorateScene: no frame for %s", picture.c_str());
            return;
        }
        frame->setIgnoreTip(true);
        frame->addChild(sprite);
        frame->setMoveLimitRect(
            Rect(0, kFrameLimitBottom, visibleSize.width, visibleSize.height - kFrameLimitTop));
        // What cannot be eaten goes where the plate is, with the plate's number 0 and at the
        // cookie's position. Eatable items share the cookie's number 1 and land on the random drop
        // point.
        if (!record.eatable)
            manager->addDecoration(frame, 0, name, foodSprite->getPosition(), kPlacedZ);
        else
            manager->addDecoration(frame, 1, name, drop, kPlacedZ);
        if (pathName == "plate") {
            // The plate must stay under the cookie, so it cannot be dragged. Its number goes into
            // the shared data for the later screens.
            frame->setTouchEnable(false);
            GameDataManager::getInstance()->plateIndex = number;
        }
        placed = frame;
    } else {
        // The model loads the picture from its path; the sprite made earlier only shows that the
        // picture exists.
        FillMaterialModel* model = FillMaterialModel::create(picture, record.small);
        if (!model) {
            log("DecorateScene: no model for %s", picture.c_str());
            return;
        }
        const Vec2 origin = BWVisibleRect::getPositionAdapted(kFillLimitOrigin, BorderType::CENTER, BorderType::CENTER);
        model->setMoveLimitRect(Rect(origin, kFillLimitSize));
        manager->addDecoration(model, record.eatable ? 1 : 7, name, drop, kPlacedZ);
        placed = model;
    }
    // The position is taken over without conversion, so the sparkle matches the item only while
    // their parents share the same origin.
    if (sparkle)
        sparkle->setPosition(placed->getPosition());
    AudioHelp::getInstance()->playEffect("decoration_texture.mp3");
}

void DecorateScene::onDecorateOK()
{
    if (itemScrollView)
        itemScrollView->runAction(EaseBackIn::create(MoveBy::create(1.0f, Vec2(0, kStripAwayRise))));
    if (!typeScrollView)
        return;
    // Starts one screen width to the left, so the slide by the same width ends at 5. It waits 1.0
    // s, the time the strip needs to leave.
    BWVisibleRect::setPositionAdapted(typeScrollView, kBarBackX - visibleSize.width, kBarBackY, BorderType::LEFT,
                                      BorderType::CENTER);
    typeScrollView->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseBackOut::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)))));
}

// ---------------------------------------------------------------- the cookie's touches

void DecorateScene::paintIcing(Touch* touch, bool moved)
{
    if (!placingEnabled || itemIndex < 0 || pathName != "icing" || !scribbleNode || !foodSprite)
        return;
    Rect box = foodSprite->getBoundingBox();
    // Only the corner is converted to world space and the size is kept, which is right while the
    // cookie's parents are neither scaled nor turned.
    box.origin = foodSprite->getParent()->convertToWorldSpace(box.origin);
    const Vec2 at = touch->getLocation();
    // Each touch event is tested on its own, so a stroke may begin outside the cookie's box and
    // paint once it enters.
    if (!box.containsPoint(at))
        return;
    // Joining the previous point to this one keeps a fast stroke unbroken; a first touch has no
    // previous point and paints a single spot.
    if (moved)
        scribbleNode->paint(at, touch->getPreviousLocation());
    else
        scribbleNode->paint(at);
    flushRenderer();
}

void DecorateScene::TouchBegan(Touch* touch, Event*) { paintIcing(touch, false); }

void DecorateScene::TouchMoved(Touch* touch, Event*) { paintIcing(touch, true); }

void DecorateScene::TouchEnded(Touch* touch, Event*)
{
    // The number check matters because placingEnabled stays on after a change of category. Icing
    // has no branch below, as it was painted during the touch.
    if (!placingEnabled || itemIndex < 0)
        return;
    guideLayer->removeGuide();
    if (pathName == "fruit" || pathName == "candy")
        tapCookie(touch);
    else if (pathName == "sprinkle")
        pourSprinkles();
}

void DecorateScene::tapCookie(Touch* touch)
{
    const Vec2 at = touch->getLocation();
    float alpha = 0;
    if (foodRenderTexture && foodSprite) {
        const Vec2 local = foodSprite->convertToNodeSpace(at);
        // Cut to whole pixels, so (120.7, 88.2) looks up pixel (120, 88). Before the snapshot
        // exists alpha stays 0 and nothing is placed.
        alpha = foodRenderTexture->getAlphaWithLocation(
            Vec2(static_cast<float>(static_cast<int>(local.x)), static_cast<float>(static_cast<int>(local.y))));
    }
    if (alpha > 0) {
        if (Sprite* item = itemSprite(categoryPicture(std::to_string(itemIndex) + ".png"))) {
            item->setRotation(static_cast<float>(kiln::random::arc4random() % kTurnSteps) * kTurnStep);
            // Placed in decorationNode's space and added there, so that _saveFood takes the piece
            // in with the cookie.
            item->setPosition(decorationNode->convertToNodeSpace(at));
            decorationNode->addChild(item, kTappedZ);
            if (Node* sparkle = addSparkle())
                sparkle->setPosition(uiLayer->convertToNodeSpace(at));
        }
    }
    AudioHelp::getInstance()->playSelectedEffect();
}

// Gives the sprinkle node the pictures it may use. Item 3 offers 3.png and whichever of 3_1.png to
// 3_5.png can be loaded; a gap in the numbers does not end the search.
void DecorateScene::pourSprinkles()
{
    if (!addSprinkle)
        return;
    const std::string number = std::to_string(itemIndex);
    std::vector<std::string> pictures{categoryPicture(number + ".png")};
    for (int k = 1; k <= kSprinkleVariants; ++k) {
        const std::string variant = categoryPicture(number + "_" + std::to_string(k) + ".png");
        if (TextureCache::getInstance()->addImage(variant))
            pictures.push_back(variant);
    }
    addSprinkle->setSprinklePath(pictures);
    // The node hears this touch's end after us, and pours on it.
    addSprinkle->setEnable(true);
}
