/*
 * Runs one screen in two stages, rolling dough with a pin and then cutting cookies from it, and
 * moves on to the baking scene. Drag reports drive it: moves of the pin go to rollOver, which
 * counts them until _finishRoll opens the shape chooser. The chosen shape brings the cutter, whose
 * moves go to tryCut until cutSpots is empty and _finishCut puts the cookies on a plate. Both
 * stages share the content layer, the dough sprite and the picture folder held by setExPath, so a
 * picture has to be asked for while its own folder is set.
 */
#include "Scenes/Classic/ClassicRollScene.h"

#include <iterator>
#include <string>

#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/FinishHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "GameDefine.h"
#include "GameUIEvent.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Classic/ChooseModelLayer.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "ScreenFactory.h"
#include "kiln/action/CallFunc.h"
#include "kiln/base/Log.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseElasticIn.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/FadeOut.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// One picture folder for each stage; _finishRoll switches from the first to the second.
const char* kRollFolder = "content/make/classic/make2/";
const char* kCutFolder = "content/make/classic/make3/";
const char* kRollTool = "rolltool";
const char* kCutTool = "cuttool";
// The cutter's userState during a cut. The move and end handlers ignore the cutter until endCut
// sets it back to 0.
constexpr int kCutting = 1;
// Drawing order in the content layer: lifted cookies at 5 stay below a tool that waits at 10, and
// a grabbed tool rises to 20.
constexpr int kToolZOrder = 10;
constexpr int kGrabbedZOrder = 20;
constexpr int kLiftedZOrder = 5;
// Both count pin moves over the dough: the guide goes after 50, and the picture changes every 100.
constexpr int kHintEvery = 50;
constexpr int kStageEvery = 100;
// Half of the 230 x 200 rectangle around each cut spot.
constexpr float kSpotHalfWidth = 115.0f;
constexpr float kSpotHalfHeight = 100.0f;

// For positions kept as plain data, such as the cut spots. It adapts to the screen as place does
// for nodes, so the two line up.
Vec2 layoutPoint(float x, float y)
{
    return BWVisibleRect::getPositionAdapted(Vec2(x, y), BorderType::CENTER, BorderType::CENTER);
}

void place(Node* node, float x, float y)
{
    BWVisibleRect::setPositionAdapted(node, x, y, BorderType::CENTER, BorderType::CENTER);
}

// An elastic ease-in swings around the start before it shoots off, so the distance must take the
// whole node past the screen edge by itself.
ActionInterval* leaveRight(float distance)
{
    return EaseElasticIn::create(MoveBy::create(1.0f, Vec2(distance, 0)), 1.0f);
}

}  // namespace

kiln::Scene* ClassicRollScene::scene() { return ScreenFactory::scene<ClassicRollScene>(); }

ClassicRollScene* ClassicRollScene::create() { return ScreenFactory::create<ClassicRollScene>(); }

bool ClassicRollScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Comes before any picture is loaded: it sets the folder for localPath and the flavour that
    // names the dough's picture.
    _initData();

    background = Sprite::create(localPath("bg1.jpg"));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(background);

    _createRollUI();
    _showRollTool();
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([]() {
                                   AudioHelp::getInstance()->playEffect("vo_roll_dough.mp3");
                               })));
    uiLayoutLayer->showNormalLayout(true);
    return true;
}

void ClassicRollScene::_initData()
{
    setExPath(kRollFolder);
    // Read once for the whole screen, so the rolled dough and the cookies cut from it are named
    // after the same flavour.
    flavour = GameDataManager::getInstance()->foodType;
    sceneId = 4;
    GameUIEvent::getInstance()->sceneId = 4;
}

void ClassicRollScene::_createRollUI()
{
    mat = Sprite::create(localPath("bg.png"));
    addChildToContentLayer(mat);
    place(mat, 320, 480);
    ActionHelper::showBezier(mat, mat->getPosition(), 3, 0.5f, []() {}, 0.65f);

    dough = Sprite::create(localPath(flavourNameAt(flavour) + "/0.png"));
    addChildToContentLayer(dough);
    place(dough, 320, 480);
    ActionHelper::showBezier(dough, dough->getPosition(), ActionHelper::kFromLowerLeft, 1.0f, []() {}, 0.65f);
}

void ClassicRollScene::_showRollTool()
{
    AudioHelp::getInstance()->playEffect("present_in.mp3");
    rollTool = _createDrageNode(localPath("rolling.png"), true);
    addChildToContentLayer(rollTool);
    rollTool->setLocalZOrder(kToolZOrder);
    // Starts one visible width to the right of its resting place at x 520; the slide below covers
    // exactly that width.
    place(rollTool, visibleSize.width + 520, 750);
    rollTool->setTouchEnabled(false);
    rollTool->setName(kRollTool);

    DragNode* pin = rollTool;
    // Touch stays off for 2 seconds, 1 of waiting and 1 of sliding. The home position is set in
    // the last step because the pin stands at its resting place only then.
    rollTool->runAction(Sequence::create(
        DelayTime::create(1.0f), EaseElasticOut::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), 1.0f),
        CallFunc::create([this, pin]() {
            guideLayer->showGuideArrow(dough->getPosition(), 3, 0);
            pin->setOrgPositionDefault();
            pin->setTouchEnabled(true);
        })));
}

// The touch point is in world space but the dough's bounding box is in the space of its parent,
// the content layer, so the point is converted before the test.
void ClassicRollScene::dragNodeTouchBegin(DragNode* node, Vec2 point)
{
    node->setLocalZOrder(kGrabbedZOrder);
    // Another wobble even if a click left one running: both stop together
    // at the next drag end.
    if (node == rollTool && dough->getBoundingBox().containsPoint(contentLayer->convertToNodeSpace(point))) {
        ActionInterval* wobble = ActionHelper::createRollJelly();
        wobble->setTag(kWobbleTag);
        dough->runAction(wobble);
    }
}

void ClassicRollScene::dragNodeTouchMoved(DragNode* node, Vec2 point)
{
    if (node == rollTool)
        rollOver(point);
    else if (node == cutTool && cutTool->userState != kCutting)
        tryCut();
}

void ClassicRollScene::rollOver(const Vec2& point)
{
    // Only moves over the dough count, one each whatever their length.
    if (rollCount >= kRollsToFinish || !dough->getBoundingBox().containsPoint(contentLayer->convertToNodeSpace(point)))
        return;
    // The pin tilts by 20 degrees once, on the first counted move.
    if (rollCount == 0)
        rollTool->runAction(RotateBy::create(0.3f, 20.0f));
    // Moves arrive in quick succession. The tag shows whether a wobble is still running, so that
    // they do not pile up on the dough.
    if (!dough->getActionByTag(kWobbleTag)) {
        ActionInterval* wobble = ActionHelper::createRollJelly();
        wobble->setTag(kWobbleTag);
        dough->runAction(wobble);
    }
    ++rollCount;
    AudioHelp::getInstance()->playLoopEffect("roll_dough.mp3");
    if (rollCount % kHintEvery == 0)
        guideLayer->removeGuide();
    if (rollCount % kStageEvery != 0)
        return;
    // Move 300 gives stage 3 and the picture "3.png". Stages 1 to 7 change the picture; stage 8,
    // at move 800, ends the rolling instead.
    const int stage = rollCount / kStageEvery;
    if (rollCount < kRollsToFinish) {
        dough->setTexture(localPath(flavourNameAt(flavour) + "/" + std::to_string(stage) + ".png"));
        return;
    }
    // _finishRoll switches the pin's touch off, after which the end of this drag is not reported.
    // What dragNodeTouchEnded does for the dough is therefore done here.
    dough->stopAllActions();
    dough->setScale(1.0f);
    _finishRoll();
}

void ClassicRollScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    if (node == rollTool) {
        AudioHelp::getInstance()->stopLoopEffect();
        // A wobble stopped halfway can leave the dough stretched, so the scale is set back right
        // after.
        dough->stopAllActions();
        dough->setScale(1.0f);
    } else if (node == cutTool && cutTool->userState != kCutting) {
        AudioHelp::getInstance()->stopLoopEffect();
        MakeStepHelp::sendHome(cutTool, 0, nullptr);
    }
}

void ClassicRollScene::dragNodeClicked(DragNode* node, Vec2 point) { AudioHelp::getInstance()->stopLoopEffect(); }

void ClassicRollScene::_finishRoll()
{
    // Must come before the mat's new picture below, which lies in the cutting folder, as do the
    // cutter, the cookies and the plate.
    setExPath(kCutFolder);
    // Integer arithmetic lays out two columns and two rows: i = 0 to 3 gives (185, 370), (475,
    // 370), (185, 620) and (475, 620), before adaptation to the screen.
    for (int i = 0; i < 4; ++i)
        cutSpots.push_back(layoutPoint(static_cast<float>(185 + i % 2 * 290), static_cast<float>(370 + i / 2 * 250)));
    mat->setTexture(localPath("bg2.png"));
    AudioHelp::getInstance()->stopLoopEffect();
    _removeRollTool();
    _showChooseModelLayer();
}

// The pin is only moved out of sight and made untouchable; the node stays in the content layer and
// rollTool stays valid.
void ClassicRollScene::_removeRollTool()
{
    AudioHelp::getInstance()->stopLoopEffect();
    rollTool->setTouchEnabled(false);
    rollTool->runAction(leaveRight(1.5f * visibleSize.width));
}

void ClassicRollScene::_showChooseModelLayer()
{
    ChooseModelLayer* chooser = ChooseModelLayer::create();
    if (!chooser) {
        kiln::log("===no shape chooser");
        return;
    }
    addChildToUILayer(chooser);
    chooser->setLocalZOrder(2);
    chooser->showChooseModel();
    chooser->modelCallback = [this](int index) { _onModelCallback(index); };
    AudioHelp::getInstance()->playEffect("vo_choose_shapes.mp3");
}

void ClassicRollScene::_onModelCallback(int index)
{
    // Stored first, so the oven finds the shape whatever happens here later.
    GameDataManager::getInstance()->shapeIndex = index;
    _showCutTool(index);
}

void ClassicRollScene::_showCutTool(int index)
{
    const std::string& name = shapeNameAt(index);
    // The shape's name is both folder and file: a name "star" would give "star/star.png".
    // cookiePicture looks in the same folder through the shape stored here.
    const std::string picture = name + "/" + name + ".png";
    shape = index;
    AudioHelp::getInstance()->playEffect("vo_drag_cut4cookies.mp3");

    cutTool = _createDrageNode(localPath(picture), true);
    addChildToContentLayer(cutTool);
    place(cutTool, visibleSize.width + 380, 860);
    cutTool->setTouchEnabled(false);
    cutTool->setName(kCutTool);

    DragNode* cutter = cutTool;
    // As with the pin, the home position and the touch wait until the cutter has slid in, by one
    // visible width to x 380, and finished its jelly action.
    cutTool->runAction(Sequence::create(
        EaseElasticOut::create(MoveBy::create(0.5f, Vec2(-visibleSize.width, 0)), 1.0f),
        ActionHelper::getJellyAction(), CallFunc::create([this, cutter]() {
            guideLayer->showGuideMove(cutter->getPosition(), dough->getPosition(), 0);
            cutter->setOrgPositionDefault();
            cutter->setTouchEnabled(true);
        })));
    cutTool->setTag(index);
}

// Cuts one spot at most per move. In layout numbers the spots at x 185 and 475 reach from 70 to
// 300 and from 360 to 590, so a cutter wider than the gap of 60 can touch both at once, and the
// search order decides.
void ClassicRollScene::tryCut()
{
    // The drag sprite's box in the cutter's space; only its corner is taken
    // to world space, its size is kept.
    Rect box = cutTool->getDragSprite() ? cutTool->getDragSprite()->getBoundingBox() : Rect::ZERO;
    box.origin = cutTool->convertToWorldSpace(box.origin);
    // From the last spot: when the cutter covers two, the later one is cut.
    for (auto it = cutSpots.rbegin(); it != cutSpots.rend(); ++it) {
        const Rect spotRect(it->x - kSpotHalfWidth, it->y - kSpotHalfHeight, 2 * kSpotHalfWidth, 2 * kSpotHalfHeight);
        if (spotRect.intersectsRect(box)) {
            // Copied before the erase, which would leave a reference into cutSpots pointing at the
            // wrong element or past the end.
            const Vec2 spot = *it;
            // A reverse iterator's base() lies one element further on, hence the step: for the
            // last of four spots next(it).base() is index 3. The erase spoils the loop's
            // iterators, so the function must return after it.
            cutSpots.erase(std::next(it).base());
            cutAt(spot);
            return;
        }
    }
}

// With flavour 2, the suffix "" names "3.png" and "_1" names "3_1.png", the lifted look. It needs
// shape, so _showCutTool must have run.
std::string ClassicRollScene::cookiePicture(const std::string& suffix) const
{
    return localPath(shapeNameAt(shape) + "/" + std::to_string(flavour + 1) + suffix + ".png");
}

void ClassicRollScene::cutAt(const Vec2& spot)
{
    // Off: the finger no longer moves it, and the end of this touch is not
    // reported.
    cutTool->setTouchEnabled(false);
    cutTool->userState = kCutting;
    guideLayer->removeGuide();

    DragNode* cutter = cutTool;
    // The spot is in world space, while the cutter and the cookie are placed in the content layer.
    // The callbacks hold this point by value because they run long after the function has
    // returned.
    const Vec2 inLayer = contentLayer->convertToNodeSpace(spot);
    auto showCookie = [this, inLayer]() {
        Sprite* cookie = Sprite::create(cookiePicture(""));
        cookie->setPosition(inLayer);
        addChildToContentLayer(cookie);
        cutCookies.push_back(cookie);
        if (ParticleSystemQuad* stars = ParticleSystemQuad::create("particle/fallStarParticle.plist")) {
            stars->setPositionType(ParticleConfig::PositionType::Grouped);
            stars->setVisible(true);
            stars->setPosition(inLayer);
            stars->setScale(1.0f);
            addChildToContentLayer(stars);
        } else {
            kiln::log("===no particle/fallStarParticle.plist");
        }
        AudioHelp::getInstance()->playEffect("all_star.mp3");
    };
    auto endCut = [this, cutter]() {
        // Cleared first, so that the cutter's drags count again once it is back.
        cutter->userState = 0;
        // back() stops this sequence too; the scale of its own brings the
        // cutter back to size.
        MakeStepHelp::sendHome(cutter, 0, nullptr);
        cutter->runAction(ScaleTo::create(0.5f, 1.0f));
        // True after the fourth cut, as tryCut removes one spot for each.
        if (cutSpots.empty()) {
            _finishCut();
            cutter->setTouchEnabled(false);
        }
    };
    cutTool->runAction(Sequence::create(
        MoveTo::create(0.5f, inLayer),
        CallFunc::create([]() { AudioHelp::getInstance()->playEffect("cut.mp3"); }), ScaleTo::create(0.25f, 0.9f),
        DelayTime::create(1.0f), CallFunc::create(showCookie), ScaleTo::create(0.25f, 1.2f), DelayTime::create(1.0f),
        CallFunc::create(endCut)));
}

void ClassicRollScene::_finishCut()
{
    uiLayoutLayer->hideReset();
    dough->runAction(Sequence::create(FadeOut::create(0.5f), DelayTime::create(1.0f),
                                      CallFunc::create([this]() { _finish(); })));

    for (Sprite* cut : cutCookies) {
        cut->runAction(FadeOut::create(1.0f));
        Sprite* lifted = Sprite::create(cookiePicture("_1"));
        addChildToContentLayer(lifted);
        lifted->setPosition(cut->getPosition());
        lifted->setLocalZOrder(kLiftedZOrder);
        // The lower row rises onto the plate; the upper row is on it already.
        const float rise = cut->getPositionY() >= visibleSize.height / 2 ? 0.0f : 50.0f;
        // A lower cookie at y 370 lands 50 higher after an arc of 200; an upper one at 620 lands
        // where it started after an arc of 150.
        lifted->runAction(Sequence::create(FadeIn::create(0.5f), DelayTime::create(1.0f),
                                           JumpBy::create(1.0f, Vec2(0, rise), 150.0f + rise, 1)));
    }

    mat->runAction(Sequence::create(DelayTime::create(1.0f), leaveRight(1000.0f)));
    cutTool->runAction(Sequence::create(DelayTime::create(1.0f), leaveRight(1000.0f)));

    Sprite* plate = Sprite::create(localPath("plate.png"));
    addChildToContentLayer(plate);
    place(plate, 320, 500);
    ActionHelper::showBezier(plate, plate->getPosition(), ActionHelper::kFromLowerLeft, 1.5f, []() {}, 0.65f);
}

void ClassicRollScene::_finish()
{
    FinishHelp::playFinish(uiLayer, []() { SceneManager::replaceTheScene<ClassicBakeScene>(true, -1); });
}
