/*
 * Runs the baking as a chain in which the end of each step starts the next. The tray slides in,
 * becomes draggable and, once dropped on the oven door, is handed from the content layer to the
 * oven. From then on the oven's state reports drive _onOvenState, which starts the progress bar,
 * shows the baked cookies and brings the tray back out; the full bar in turn tells the oven that
 * baking is over. The food kind read in _initData selects the folder, the pictures and the screen
 * that follows.
 */
#include "Scenes/Classic/ClassicBakeScene.h"

#include <string>

#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/ProgressBar.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/FinishHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Caramel/CaramelDisplayScene.h"
#include "Scenes/Classic/OvenNode.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "ScreenFactory.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Log.h"

using namespace kiln;

namespace {

const char* kClassicFolder = "content/make/classic/make4/";
const char* kCaramelFolder = "content/make/caramel/make4/";
// Baked pictures are named by their whole path and go to setTexture as they are, without
// localPath.
const std::string kBakedFolder = "content/make/classic/dec/";

// Layout points, border flag 1 on both axes.
constexpr float kOvenX = 320.0f;
constexpr float kOvenY = 400.0f;
constexpr float kTrayX = 320.0f;
constexpr float kTrayY = 230.0f;

constexpr float kSlideInTime = 1.0f;
constexpr float kSlideInPeriod = 1.0f;
constexpr float kIntoOvenTime = 0.5f;
// The tray shrinks to this on its way in; _takeTrayOut grows it back to 1.
constexpr float kInOvenScale = 0.6f;
constexpr float kOutSpinTime = 0.6f;
constexpr float kOutJumpTime = 0.5f;
constexpr float kOutJumpHeight = 100.0f;
constexpr int kOutJumps = 2;
constexpr float kBakeSeconds = 10.0f;

// The kinds' cookie pictures count from 1: vanilla is 1, strawberry 4.
std::string kindNumber(int kind) { return std::to_string(kind + 1); }

bool isFlavourKind(int kind) { return kind >= 0 && kind < kFlavourCount; }

// The caramel picture already shows cookies, while the plain plate gets cookie sprites as
// children.
std::string trayPicture(int kind)
{
    return kind == ClassicBakeScene::kCaramelKind ? "plate_cookie.png" : "plate.png";
}

// Under "make3/" of the classic folders; empty (logged) outside the table.
std::string rawCookiePicture(int kind, int shape)
{
    // Chocolate chips ignore the shape, so they are handled before the flavour range and the shape
    // name are checked.
    if (kind == ClassicBakeScene::kChocolateChipKind)
        return "make3/chocolate_chips/chocolatechip_2.png";
    if (!isFlavourKind(kind)) {
        log("===no cookie pictures for food kind %d", kind);
        return std::string();
    }
    const std::string& shapeName = shapeNameAt(shape);
    if (shapeName.empty())
        return std::string();
    // Kind 2 gives "3_1.png" in the folder of its shape.
    return "make3/" + shapeName + "/" + kindNumber(kind) + "_1.png";
}

// Takes the same decisions in the same order as rawCookiePicture, so that a cookie with a raw
// picture also has a baked one. Kind 2 gives the shape's name followed by "_3.png".
std::string bakedCookiePicture(int kind, int shape)
{
    if (kind == ClassicBakeScene::kChocolateChipKind)
        return kBakedFolder + "chocolate_chip.png";
    if (!isFlavourKind(kind)) {
        log("===no baked cookie pictures for food kind %d", kind);
        return std::string();
    }
    const std::string& shapeName = shapeNameAt(shape);
    if (shapeName.empty())
        return std::string();
    return kBakedFolder + shapeName + "_" + kindNumber(kind) + ".png";
}

// From the tray's centre: the front row at y -30, 200 apart; the back row at
// y 80, 160 apart.
Vec2 cookiePosition(int index)
{
    // The first term pulls the back row inwards by 20 on each side and is zero in the front row.
    // Index 0 gives (-100, -30), 1 gives (100, -30), 2 gives (-80, 80) and 3 gives (80, 80).
    const float sign = index % 2 ? -1.0f : 1.0f;
    return Vec2(sign * static_cast<float>(index / 2) * 20 + static_cast<float>(index % 2) * 200 - 100,
                static_cast<float>(index / 2) * 110 - 30);
}

// The back row is drawn smaller.
Vec2 cookieScale(int index) { return index < 2 ? Vec2(0.8f, 0.65f) : Vec2(0.78f, 0.52f); }

// A node's position is in its parent's space, so the parent does the conversion; without a parent
// the position is returned unchanged.
Vec2 worldPosition(const Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

kiln::Scene* ClassicBakeScene::scene() { return ScreenFactory::scene<ClassicBakeScene>(); }

ClassicBakeScene* ClassicBakeScene::create() { return ScreenFactory::create<ClassicBakeScene>(); }

bool ClassicBakeScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Has to come before the first localPath call, as it sets the folder, and before _showCookie,
    // which needs the food kind.
    _initData();

    background = Sprite::create(localPath("bg.jpg"));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(background);

    oven = OvenNode::create();
    if (!oven)
        return false;
    addChildToContentLayer(oven);
    BWVisibleRect::setPositionAdapted(oven, kOvenX, kOvenY, BorderType::CENTER, BorderType::CENTER);
    oven->stateCallback = [this](OvenNode::State state) { _onOvenState(state); };

    _showCookie();
    uiLayoutLayer->showNormalLayout(true);
    return true;
}

void ClassicBakeScene::_initData()
{
    GameDataManager* data = GameDataManager::getInstance();
    foodType = data->foodType;
    shapeIndex = data->shapeIndex;
    // isCaramel reads foodType, so the kind must be stored before this line.
    setExPath(isCaramel() ? kCaramelFolder : kClassicFolder);
}

void ClassicBakeScene::_showCookie()
{
    tray = _createDrageNode(localPath(trayPicture(foodType)), true);
    if (!tray) {
        log("===the tray could not be made");
        return;
    }
    addChildToContentLayer(tray);
    // Starts exactly one screen width to the left of its place; the MoveBy below adds that width
    // back, so the tray ends at the layout point.
    BWVisibleRect::setPositionAdapted(tray, kTrayX - visibleSize.width, kTrayY, BorderType::CENTER,
                                      BorderType::CENTER);
    tray->setName("tray");
    // Stays off during the slide, so that a drag cannot compete with the running move.
    // _onTrayArrived switches it on.
    tray->setTouchEnabled(false);
    AudioHelp::getInstance()->playEffect("present_in.mp3");
    tray->runAction(
        Sequence::create(EaseElasticOut::create(MoveBy::create(kSlideInTime, Vec2(visibleSize.width, 0)), kSlideInPeriod),
                         CallFunc::create([this]() { _onTrayArrived(); })));
    // The list of cookies stays empty for caramel, and _showBaked changes the tray's own picture
    // instead.
    if (isCaramel())
        return;

    const std::string raw = rawCookiePicture(foodType, shapeIndex);
    for (int i = 0; i < kCookieCount; ++i) {
        // Without a picture name the sprites are still made, just blank, so the tray has its four
        // children either way. The raw name starts at "make3/", outside this screen's own "make4/"
        // folder, so it goes through localRootPath.
        Sprite* cookie = raw.empty() ? Sprite::create() : Sprite::create(localRootPath(raw));
        const Vec2 scale = cookieScale(i);
        cookie->setPosition(cookiePosition(i));
        cookie->setScale(scale.x, scale.y);
        tray->addChild(cookie);
        cookies.emplace_back(cookie);
    }
}

void ClassicBakeScene::_onTrayArrived()
{
    // Tray and oven live in another layer than the hint, so both points go through world space
    // into the guide layer's space.
    guideLayer->showGuideMove(guideLayer->convertToNodeSpace(worldPosition(tray)),
                              guideLayer->convertToNodeSpace(worldPosition(oven)), 0);
    tray->setOrgPositionDefault();
    tray->setTouchEnabled(true);
    AudioHelp::getInstance()->playEffect(isCaramel() ? "vo_caramel_bake.mp3" : "vo_bake_cookies.mp3");
}

void ClassicBakeScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    if (!node || node->getName() != "tray" || node != tray)
        return;
    // A tray let go anywhere else stays where it is and can be dragged again.
    const Rect door = oven->getDoorWorldRect();
    // The point handed in is tested, not the tray's position, against a rectangle in world
    // coordinates. An empty rectangle accepts nothing.
    if (door.isEmpty() || !door.containsPoint(point))
        return;
    // Locked at once: a second drop during the half-second flight would start the move again and
    // run _onTrayInOven twice.
    tray->setTouchEnabled(false);
    guideLayer->removeGuide();
    // The oven's position can be used directly as the target because both nodes are children of
    // the content layer.
    tray->runAction(Sequence::create(
        Spawn::create(ScaleTo::create(kIntoOvenTime, kInOvenScale), MoveTo::create(kIntoOvenTime, oven->getPosition())),
        CallFunc::create([this]() { _onTrayInOven(); })));
}

void ClassicBakeScene::_onTrayInOven()
{
    oven->closeDoor();
    // Taken from its parent with no other holder, the tray would be freed.
    RefPtr<DragNode> hold(tray);
    tray->removeFromParent();
    oven->putinFood(tray);
    // The old position was in the content layer's space and would mean a different place inside
    // the oven.
    tray->setPosition(Vec2::ZERO);
    // The switch is enabled after the food is in, so the bake cannot be started by this route with
    // the tray still outside.
    oven->setSwitchEnable(true);
    _showSwitchHint();
}

// Links the oven to the screen. Switching on starts the bar, the full bar calls bakeOK, and the
// baked state invites the second tap on the switch, which leads to the tray coming out.
void ClassicBakeScene::_onOvenState(int state)
{
    switch (state) {
    case OvenNode::kSwitchedOn:
        guideLayer->removeGuide();
        _showProgressBar();
        break;
    case OvenNode::kBakeOK:
        _showSwitchHint();
        oven->setSwitchEnable(true);
        _showBaked();
        break;
    case OvenNode::kSwitchedOff:
        guideLayer->removeGuide();
        _showBar(false);
        // Its report of the open door comes back here and is ignored.
        oven->openDoor();
        _takeTrayOut();
        break;
    default:
        break;
    }
}

void ClassicBakeScene::_showBaked()
{
    if (isCaramel()) {
        // Does nothing when the tray was not made or has no picture.
        if (Sprite* picture = tray ? tray->getDragSprite() : nullptr)
            picture->setTexture(localPath("plate_cookie1.png"));
        return;
    }
    // Still behind the closed door: the child sees them when it opens.
    const std::string baked = bakedCookiePicture(foodType, shapeIndex);
    for (const RefPtr<Sprite>& cookie : cookies) {
        // Without a name the raw picture was empty as well.
        if (!baked.empty())
            cookie->setTexture(baked);
        // Each axis is halved by itself, since the two differ: a front cookie goes from (0.8,
        // 0.65) to (0.4, 0.325). Every call halves again, so this must run once per tray.
        cookie->setScale(cookie->getScaleX() / 2, cookie->getScaleY() / 2);
    }
}

void ClassicBakeScene::_takeTrayOut()
{
    if (!tray)
        return;
    RefPtr<DragNode> hold(tray);
    tray->setVisible(true);
    tray->removeFromParent();
    // Set before the tray is added back, so that it appears at the oven and flies out from there.
    tray->setPosition(oven->getPosition());
    addChildToContentLayer(tray);
    AudioHelp::getInstance()->playEffect("slide.mp3");
    const Vec2 centre(visibleSize.width / 2, visibleSize.height / 2);
    // A full turn leaves the tray upright. The jump has no displacement, so after two hops it is
    // back at the centre, and the finish starts 1.1 s after the tray came out.
    tray->runAction(Sequence::create(
        Spawn::create(RotateBy::create(kOutSpinTime, 360.0f), ScaleTo::create(kOutSpinTime, 1.0f),
                      MoveTo::create(kOutSpinTime, centre)),
        JumpBy::create(kOutJumpTime, Vec2::ZERO, kOutJumpHeight, kOutJumps),
        CallFunc::create([this]() { _finish(); })));
}

void ClassicBakeScene::_showProgressBar()
{
    progressBar = ProgressBar::create("content/common/progress/bar_h.png", "content/common/progress/btn1.png",
                                      "content/common/progress/btn2.png", "content/common/progress/btn3.png",
                                      "content/common/progress/bar_mash_h.png", ProgressBar::kHorizontal);
    if (!progressBar)
        return;
    addChildToUILayer(progressBar);
    // Set before beginProgress, so that no stage is reported without a listener. Stage 3, the full
    // bar, is the one that ends the baking; stage 2 is merely logged.
    progressBar->stageCallback = [this](int stage) {
        if (stage == 2) {
            log("=== bad");
        } else if (stage == 3) {
            log("=== Over");
            oven->bakeOK();
        }
    };
    // Held still while it slides in and gets its marks; beginProgress comes last and starts the 10
    // seconds.
    progressBar->stopProgress();
    _showBar(true);
    progressBar->setPercentStage(33, 67, 100);
    progressBar->beginProgress(kBakeSeconds, true);
}

void ClassicBakeScene::_showBar(bool show) { MakeStepHelp::slideBar(progressBar, show); }

void ClassicBakeScene::_showSwitchHint()
{
    guideLayer->showGuideTap(guideLayer->convertToNodeSpace(oven->getSwitchWorldPosition()), 0);
}

void ClassicBakeScene::_finish()
{
    // Copied to a local so that the callback captures a plain bool and does not depend on this
    // scene still existing when it runs.
    const bool caramel = isCaramel();
    FinishHelp::playFinish(uiLayer, [caramel]() {
        if (caramel)
            SceneManager::replaceTheScene<CaramelDisplayScene>(true, -1);
        else
            SceneManager::replaceTheScene<DecorateScene>(true, -1);
    });
}
