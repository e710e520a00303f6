/*
 * Runs the step in which four balls of dough are scooped from the bowl onto the pan, pressed twice
 * each, and taken on to baking. Dragging drives the first half: the scooper's `userState` goes
 * from untouched to empty, then switches between full and empty as `scoop` and `drop` take turns.
 * Each drop uses up an entry of `panSpots` and adds one to `balls`. When no spot is left,
 * `_finishRoll` puts a touch layer over the scene, and presses then shrink `balls` until
 * `_finishPress` changes the scene.
 */
#include "Scenes/Classic/ClassicRollBallScene.h"

#include <iterator>
#include <string>

#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/FinishHelp.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicBakeScene.h"
#include "ScreenFactory.h"
#include "Unit/TouchLayer.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseElasticIn.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

constexpr int kGrabbedZOrder = 20;
constexpr int kBallCount = 4;
// Half of the 180 x 180 square around each pan spot.
constexpr float kSpotHalf = 90.0f;
// Where the scooper stops relative to its goal, used over the bowl when scooping and over a pan
// spot when dropping.
const Vec2 kOverSpot(100, 50);
const Vec2 kRise(0, 100);

void place(Node* node, float x, float y)
{
    BWVisibleRect::setPositionAdapted(node, x, y, BorderType::CENTER, BorderType::CENTER);
}


}  // namespace

kiln::Scene* ClassicRollBallScene::scene() { return ScreenFactory::scene<ClassicRollBallScene>(); }

ClassicRollBallScene* ClassicRollBallScene::create() { return ScreenFactory::create<ClassicRollBallScene>(); }

bool ClassicRollBallScene::init()
{
    if (!ExtensionScene::init())
        return false;
    _initData();

    background = Sprite::create(localPath("bg1.jpg"));
    background->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(background);

    _showAll();
    // Gives (200, 280), (420, 280), (200, 460) and (420, 460) before adaptation: lower row first.
    // There must be as many spots as `kBallCount`, since `scoop` sends the bowl away by that count
    // while `drop` ends the step when the spots run out.
    for (int i = 0; i < kBallCount; ++i)
        panSpots.push_back(BWVisibleRect::getPositionAdapted(
            Vec2(static_cast<float>(200 + i % 2 * 220), static_cast<float>(280 + i / 2 * 180)), BorderType::CENTER,
            BorderType::CENTER));
    uiLayoutLayer->showNormalLayout(true);
    return true;
}

void ClassicRollBallScene::_initData() { setExPath("content/make/classic/make3/"); }

// Everything is placed one visible width outside its final position and then moved in by that
// width: bowl and pan from the left, scooper from the right.
void ClassicRollBallScene::_showAll()
{
    const float width = visibleSize.width;
    bowl = Sprite::create(localPath("chocolate_chips/bowl.png"));
    addChildToContentLayer(bowl);
    place(bowl, 166 - width, 750);
    MakeStepHelp::rollIn(bowl, width);

    dough = Sprite::create(localPath("chocolate_chips/bowl_1.png"));
    // A child of the bowl, so it rolls in and leaves with it.
    bowl->addChild(dough);
    dough->setPosition(bowl->getContentSize().width / 2, bowl->getContentSize().height / 2);

    pan = Sprite::create(localPath("plate_small.png"));
    addChildToContentLayer(pan);
    place(pan, 320 - width, 365);
    pan->runAction(EaseElasticOut::create(MoveBy::create(1.0f, Vec2(width, 0)), 1.0f));

    scooper = _createDrageNode(localPath("chocolate_chips/scooper.png"), true);
    addChildToContentLayer(scooper);
    place(scooper, width + 505, 730);
    scooper->setName("scooper");
    scooper->setTouchEnabled(false);
    DragNode* tool = scooper;
    scooper->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(-width, 0)), CallFunc::create([this, tool]() {
                                            guideLayer->showGuideMove(tool->getPosition(), bowl->getPosition(), 0);
                                            // Taken after the slide, because at creation the
                                            // scooper is still a full width off to the right.
                                            // Touch comes on last, so no drag can start before
                                            // this.
                                            tool->setOrgPositionDefault();
                                            tool->setTouchEnabled(true);
                                            AudioHelp::getInstance()->playEffect("vo_scoop2baking_pan.mp3");
                                        })));
}

void ClassicRollBallScene::dragNodeTouchBegin(DragNode* node, Vec2 point)
{
    node->setLocalZOrder(kGrabbedZOrder);
    // Only the very first touch: after a drop the scooper keeps its resting
    // picture when grabbed.
    if (node->userState == kUntouched) {
        node->setDragSprite(Sprite::create(localPath("chocolate_chips/scooper0.png")));
        node->userState = kEmpty;
    }
}

// Decides by state: an empty scooper reacts only to the bowl, a full one only to a free pan spot.
// The bowl is tested in content layer coordinates, the spots against the touch point as it came;
// `drop` converts the chosen spot itself.
void ClassicRollBallScene::dragNodeTouchMoved(DragNode* node, Vec2 point)
{
    if (node != scooper)
        return;
    const Vec2 inLayer = contentLayer->convertToNodeSpace(point);
    if (scooper->userState == kEmpty) {
        if (bowl->getBoundingBox().containsPoint(inLayer))
            scoop();
        return;
    }
    if (scooper->userState != kFull)
        return;
    // From the last spot: on the line between two squares the upper one wins.
    for (auto it = panSpots.rbegin(); it != panSpots.rend(); ++it) {
        const Rect square(it->x - kSpotHalf, it->y - kSpotHalf, 2 * kSpotHalf, 2 * kSpotHalf);
        if (square.containsPoint(point)) {
            const Vec2 spot = *it;
            // A reverse iterator's `base()` lies one element further on, so `next` is needed to
            // erase the matched spot itself. The spot is copied first and the loop left right
            // after, because the erase invalidates the iterators. Removing it now keeps a second
            // ball off the same place.
            panSpots.erase(std::next(it).base());
            drop(spot);
            return;
        }
    }
}

// Full is set at once, but touch stays off for the 1.3 s of the sequence, so the dough cannot be
// dropped before it is picked up. The turns of -30, 10 and 20 add up to zero and leave the
// scooper's angle unchanged.
void ClassicRollBallScene::scoop()
{
    scooper->setTouchEnabled(false);
    scooper->userState = kFull;
    DragNode* tool = scooper;
    auto takeDough = [this, tool]() {
        AudioHelp::getInstance()->playEffect("cookie_scoop_down.mp3");
        tool->setDragSprite(Sprite::create(localPath("chocolate_chips/scooper0_1.png")));
        // `balls` counts only landed balls: the first scoop shows bowl_2.png and the fourth, with
        // three landed, bowl_5.png.
        dough->setTexture(localPath("chocolate_chips/bowl_" + std::to_string(balls.size() + 2) + ".png"));
    };
    auto done = [this, tool]() {
        if (balls.empty())
            guideLayer->showGuideMove(tool->getPosition(), pan->getPosition(), 0);
        tool->setTouchEnabled(true);
        // Three balls on the pan and one in the scooper make four, so the bowl is no longer
        // needed.
        if (balls.size() == static_cast<size_t>(kBallCount - 1))
            bowl->runAction(EaseElasticIn::create(MoveBy::create(1.0f, Vec2(-visibleSize.width, 0)), 1.0f));
    };
    scooper->runAction(Sequence::create(MoveTo::create(0.5f, bowl->getPosition() + kOverSpot),
                                        RotateBy::create(0.3f, -30.0f), RotateBy::create(0.2f, 10.0f),
                                        CallFunc::create(takeDough), RotateBy::create(0.3f, 20.0f),
                                        CallFunc::create(done)));
}

// The ball lands 1.5 s after the call and the scooper starts home one second later. The two tips
// of 30 degrees are each undone, so its angle ends as it began.
void ClassicRollBallScene::drop(const Vec2& spot)
{
    scooper->setTouchEnabled(false);
    scooper->userState = kEmpty;
    guideLayer->removeGuide();

    DragNode* tool = scooper;
    const Vec2 inLayer = contentLayer->convertToNodeSpace(spot);
    // The tipping pictures go on the drag sprite itself: the hit box keeps
    // the size of the last setDragSprite.
    auto show = [this, tool](const std::string& picture) {
        // The picture name is captured by value, since the action runs long after `show` has
        // returned.
        return CallFunc::create([this, tool, picture]() {
            if (Sprite* sprite = tool->getDragSprite())
                sprite->setTexture(localPath(picture));
        });
    };
    auto scoopSound = []() {
        return CallFunc::create([]() { AudioHelp::getInstance()->playEffect("cookie_scoop_down.mp3"); });
    };
    auto landBall = [this, inLayer]() {
        AudioHelp::getInstance()->playEffect("pour_cookie.mp3");
        Sprite* ball = Sprite::create(localPath("chocolate_chips/chocolatechip_1.png"));
        ball->setPosition(inLayer);
        addChildToContentLayer(ball);
        // The tag counts presses for `TouchEnded`: 0 is untouched, 1 is pressed once.
        ball->setTag(0);
        balls.push_back(ball);
    };
    auto goHome = [this, tool]() {
        if (Sprite* sprite = tool->getDragSprite())
            sprite->setTexture(localPath("chocolate_chips/scooper.png"));
        MakeStepHelp::sendHome(tool, 0, nullptr);
        // The spot was erased before this sequence began and `landBall` has already run, so an
        // empty list means all four balls are in `balls`, ready for `_finishRoll` to move.
        if (panSpots.empty()) {
            _finishRoll();
            tool->setTouchEnabled(false);
        }
    };
    scooper->runAction(Sequence::create(
        MoveTo::create(0.5f, inLayer + kOverSpot), show("chocolate_chips/scooper1.png"), RotateBy::create(0.25f, 30.0f),
        scoopSound(), RotateBy::create(0.25f, -30.0f), RotateBy::create(0.25f, 30.0f), scoopSound(),
        RotateBy::create(0.25f, -30.0f), show("chocolate_chips/scooper1_1.png"), CallFunc::create(landBall),
        DelayTime::create(1.0f), CallFunc::create(goHome)));
}

// The state is kept, so a scooper let go while full can be dragged to the pan again without
// another scoop.
void ClassicRollBallScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    // Home in any state, full or empty, with its picture.
    if (node == scooper)
        MakeStepHelp::sendHome(scooper, 0, nullptr);
}

void ClassicRollBallScene::_finishRoll()
{
    // Runs together with the way home the last drop started: the moves add
    // up, and the scooper ends one visible width right of its origin.
    scooper->runAction(EaseElasticIn::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), 1.0f));
    // Presses are accepted only once the pan has risen, so the tap hint is placed from the ball's
    // raised position.
    pan->runAction(Sequence::create(MoveBy::create(0.5f, kRise), CallFunc::create([this]() {
                                        if (!balls.empty())
                                            guideLayer->showGuideTap(balls.front()->getPosition(), 0);
                                        pressEnabled = true;
                                    })));
    // The balls are siblings of the pan, not its children, and need the same move over the same
    // time to stay on it.
    for (Sprite* ball : balls)
        ball->runAction(MoveBy::create(0.5f, kRise));

    touchLayer = TouchLayer::create();
    addChildToUILayer(touchLayer);
    touchLayer->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
    touchLayer->touchMovedCallback = [this](Touch* t, Event* e) { TouchMoved(t, e); };
    touchLayer->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };
    AudioHelp::getInstance()->playEffect("vo_tap_press_cookies.mp3");
}

// Each ball needs two presses, and one touch presses at most one ball, the earliest dropped if
// boxes overlap.
void ClassicRollBallScene::TouchEnded(Touch* touch, Event* event)
{
    if (!pressEnabled || !touch)
        return;
    const Vec2 point = contentLayer->convertToNodeSpace(touch->getLocation());
    for (auto it = balls.begin(); it != balls.end(); ++it) {
        Sprite* ball = *it;
        if (!ball->getBoundingBox().containsPoint(point))
            continue;
        // Blocks presses on every ball, not just this one, until the 0.3 s growth ends and its
        // callback opens them again.
        pressEnabled = false;
        AudioHelp::getInstance()->playEffect("press_cookie.mp3");
        if (ball->getTag() == 0) {
            ball->runAction(
                Sequence::create(ScaleTo::create(0.3f, 1.2f), CallFunc::create([this]() { pressEnabled = true; })));
            ball->setTag(1);
        } else {
            guideLayer->removeGuide();
            ball->runAction(Sequence::create(ScaleTo::create(0.3f, 1.4f), CallFunc::create([this, ball]() {
                                                 ball->setScale(1.0f);
                                                 ball->setTexture(localPath("chocolate_chips/chocolatechip_2.png"));
                                                 pressEnabled = true;
                                                 AudioHelp::getInstance()->playEffect("present_tap.mp3");
                                             })));
            // The action holds the ball's pointer, not the iterator, so erasing here does not
            // disturb it; the `return` below keeps the dead iterator from being used. For the last
            // ball the finish starts at once, while it is still growing.
            balls.erase(it);
            if (balls.empty())
                _finishPress();
        }
        return;
    }
}

// Reached once, when the last ball leaves `balls`; later touches find nothing to press. The
// callback captures nothing, so it does not depend on this scene's members.
void ClassicRollBallScene::_finishPress()
{
    FinishHelp::playFinish(uiLayer, []() { SceneManager::replaceTheScene<ClassicBakeScene>(true, -1); });
}
