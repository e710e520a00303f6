/*
 * Runs a two-stage cookie step: balls are taken from a bowl, rubbed round and dropped on a tray,
 * then each gets sugar and is pressed flat. Input comes by two routes, drag callbacks for carrying
 * the ball or the sugar and the touch layer for rubbing and pressing; touchActive and touchMode
 * decide whether the second route listens and for what. One drag node serves for all balls, its
 * state going from kInBowl through kTaken, kRolled and kPlaced back to kInBowl, while placed balls
 * are separate sprites in trayBalls. Filling the last place starts the sugar stage, and pressing
 * the last ball leads to the baking screen.
 */
#include "Scenes/Caramel/CaramelMakeBallScene.h"

#include <iterator>
#include <string>

#include "ActionHelper.h"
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
#include "kiln/action/FadeOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Random.h"
#include "kiln/event/Touch.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Counted rubbing moves per rolling picture; three pictures roll a ball.
constexpr int kMovesPerPicture = 60;
// Compared with the number of finished groups of 60 moves, not with a file number: group 3 ends at
// move 180 and shows 1/cookie4.png.
constexpr int kRolledPicture = 3;
// Every this many counted moves the flour thins by one step of opacity.
constexpr int kMovesPerFlourStep = 10;
// Lifts the grabbed node over its neighbours. The sugar goes back down to kSugarHomeZOrder when it
// is dropped beside every ball.
constexpr int kGrabbedZOrder = 20;
constexpr int kSugarHomeZOrder = 2;
// Half of the square around a tray place, or a tray ball, that takes a drop.
constexpr float kDropHalf = 100.0f;
// The tray is this small while it is being filled and grows to full size in _finishRoll.
constexpr float kTrayScale = 0.8f;
constexpr float kTrayDrop = 400.0f;
constexpr int kGrainCount = 10;
constexpr float kSugarArea = 1.2f;

void place(Node* node, float x, float y)
{
    BWVisibleRect::setPositionAdapted(node, x, y, BorderType::CENTER, BorderType::CENTER);
}

// Gives a square of 200 by 200 with the centre in its middle; the centre and the point tested must
// both be in world space.
Rect squareAround(const Vec2& centre)
{
    return Rect(centre.x - kDropHalf, centre.y - kDropHalf, 2 * kDropHalf, 2 * kDropHalf);
}

}  // namespace

kiln::Scene* CaramelMakeBallScene::scene() { return ScreenFactory::scene<CaramelMakeBallScene>(); }

CaramelMakeBallScene* CaramelMakeBallScene::create() { return ScreenFactory::create<CaramelMakeBallScene>(); }

bool CaramelMakeBallScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Sets the folder that every localPath call below depends on, so it has to run before the
    // first picture is created.
    _initData();

    bgSprite = Sprite::create(localPath("bg.jpg"));
    bgSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(bgSprite);

    _showAll();

    // Places are in the tray's own coordinates, three to a row with 210 between columns and 180
    // between rows. Example: i = 4 gives column 1 and row 1, so (340, 320).
    for (int i = 0; i < kBallCount; ++i)
        slotPositions.emplace_back(static_cast<float>(i % 3 * 210 + 130), static_cast<float>(i / 3 * 180 + 140));

    touchLayer = TouchLayer::create();
    addChildToUILayer(touchLayer);
    // These callbacks serve rubbing and pressing. Carrying the ball or the sugar arrives through
    // the dragNodeTouch methods instead.
    touchLayer->touchBeganCallback = [this](Touch* t, Event* e) { TouchBegan(t, e); };
    touchLayer->touchMovedCallback = [this](Touch* t, Event* e) { TouchMoved(t, e); };
    touchLayer->touchEndedCallback = [this](Touch* t, Event* e) { TouchEnded(t, e); };

    uiLayoutLayer->showNormalLayout(true);
    return true;
}

void CaramelMakeBallScene::_initData() { setExPath("content/make/caramel/make3/"); }

void CaramelMakeBallScene::_showAll()
{
    const float width = visibleSize.width;

    flourSprite = Sprite::create(localPath("flour.png"));
    addChildToContentLayer(flourSprite);
    place(flourSprite, 420, 300);

    traySprite = Sprite::create(localPath("plant2.png"));
    addChildToContentLayer(traySprite);
    // Starts a screen width to the right; the MoveBy below takes the same width off again.
    place(traySprite, width + 320, 785);
    traySprite->setScale(kTrayScale);
    traySprite->runAction(EaseElasticOut::create(MoveBy::create(1.0f, Vec2(-width, 0)), 1.0f));

    bowlSprite = Sprite::create(localPath("bowl.png"));
    addChildToContentLayer(bowlSprite);
    place(bowlSprite, 142 - width, 480);
    MakeStepHelp::rollIn(bowlSprite, width);
    doughSprite = Sprite::create(localPath("bowl_1.png"));
    bowlSprite->addChild(doughSprite);
    doughSprite->setPosition(bowlSprite->getContentSize().width / 2, bowlSprite->getContentSize().height / 2);

    // The ball takes a touch anywhere over the bowl: its node has the
    // bowl's size. Only its picture changes later, never that area.
    ballNode = _createDrageNode(localPath("1/cookie1.png"), true);
    addChildToContentLayer(ballNode);
    ballNode->setContentSize(bowlSprite->getContentSize());
    // Copied while the bowl is still outside the screen. The node makes its own move of one width,
    // so that it ends up over the bowl.
    ballNode->setPosition(bowlSprite->getPosition());
    ballNode->setName("ball");
    ballNode->setTouchEnabled(false);
    ballNode->setVisible(false);
    DragNode* ball = ballNode;
    // Touch stays off during the slide, and the home position is recorded only after it. Recorded
    // earlier, a released ball would be sent back to a point outside the screen.
    ballNode->runAction(Sequence::create(MoveBy::create(1.0f, Vec2(width, 0)), CallFunc::create([this, ball]() {
                                             guideLayer->showGuideMove(
                                                 bowlSprite->getPosition(),
                                                 BWVisibleRect::getPosition(450, 350, BorderType::CENTER,
                                                                            BorderType::CENTER),
                                                 0);
                                             ball->setOrgPositionDefault();
                                             ball->setTouchEnabled(true);
                                             AudioHelp::getInstance()->playEffect("vo_caramel_cookie_twist.mp3");
                                         })));
}

Rect CaramelMakeBallScene::getRollingSpot() const
{
    // The rectangle runs from (350, 250) to (550, 450) before adapting, so its middle is (450,
    // 350), the point where the first guide ends.
    return Rect(BWVisibleRect::getPositionAdapted(Vec2(350, 250), BorderType::CENTER, BorderType::CENTER),
                Size(200, 200));
}

// World box of the ball's picture, not of its node, whose area is as large as the bowl. Without a
// node or a picture it is Rect::ZERO.
Rect CaramelMakeBallScene::getBallBox() const
{
    Sprite* sprite = ballNode ? ballNode->getDragSprite() : nullptr;
    if (!sprite)
        return Rect::ZERO;
    Rect box = sprite->getBoundingBox();
    box.origin = ballNode->convertToWorldSpace(box.origin);
    return box;
}

void CaramelMakeBallScene::dragNodeTouchBegin(DragNode* node, Vec2 point)
{
    node->setLocalZOrder(kGrabbedZOrder);
    // Only a ball still in the bowl takes dough out; picking up a rolled one again must not change
    // the bowl. With no ball placed yet the dough changes from bowl_1.png to bowl_2.png.
    if (node == ballNode && ballNode->state == kInBowl) {
        ballNode->setVisible(true);
        ballNode->state = kTaken;
        doughSprite->setTexture(localPath("bowl_" + std::to_string(placedCount() + 2) + ".png"));
    }
    if (node == sugarTool)
        sugarTool->setVisible(true);
}

void CaramelMakeBallScene::dragNodeTouchMoved(DragNode* node, Vec2 point)
{
    if (node != ballNode)
        return;
    if (ballNode->state == kTaken) {
        if (getRollingSpot().containsPoint(point))
            startRolling();
        return;
    }
    // In state kPlaced the finger may still be down after the drop; its further moves end here and
    // cannot fill a second place.
    if (ballNode->state != kRolled)
        return;
    // From the last free place: where two boxes overlap, the later one wins.
    for (auto it = slotPositions.rbegin(); it != slotPositions.rend(); ++it) {
        // Converting through the tray takes its position and scale into account. At 0.8
        // neighbouring places are 168 apart across and 144 apart upwards, so the squares of 200
        // overlap by 32 and 56.
        const Vec2 p = traySprite->convertToWorldSpace(*it);
        if (!squareAround(p).containsPoint(point))
            continue;
        // A reverse iterator's base() points one element further on, so stepping once first makes
        // it name the element just tested. The erase invalidates the iterators, hence the return
        // right after; p is a copy and stays usable.
        slotPositions.erase(std::next(it).base());
        placeBall(p);
        return;
    }
}

// Switches from carrying to rubbing once the finger reaches the spot. The state remains kTaken
// until TouchMoved has counted enough moves, and the count starts from zero for each ball.
void CaramelMakeBallScene::startRolling()
{
    // The finger now rubs the ball in place: it no longer carries it.
    ballNode->setTouchEnabled(false);
    // Hints add up on the guide layer, so the old one has to go before the rubbing hint is shown.
    guideLayer->removeGuide();
    // Recorded before the ball is centred in the spot, so a rolled ball that misses the tray
    // returns to where it came in.
    ballNode->setOrgPositionDefault();
    const Rect spot = getRollingSpot();
    ballNode->setPosition(contentLayer->convertToNodeSpace(Vec2(spot.getMidX(), spot.getMidY())));
    rollCount = 0;
    touchActive = true;
    const Vec2 at = ballNode->getPosition();
    // The hint slides over 60 units straight up through the ball's middle.
    guideLayer->showGuideMove(at - Vec2(0, 30), at + Vec2(0, 30), 0);
}

// Leaves a separate sprite at the place p, given in world space, and sends the drag node back to
// the bowl, hidden, for the next ball. When no place is left it starts the sugar stage instead.
void CaramelMakeBallScene::placeBall(const Vec2& p)
{
    ballNode->setVisible(false);
    guideLayer->removeGuide();

    Sprite* ball = Sprite::create(localPath("cookie1.png"));
    ball->setPosition(contentLayer->convertToNodeSpace(p));
    addChildToContentLayer(ball);
    ball->setTag(0);
    trayBalls.push_back(ball);

    // Counted with the place just taken, which the caller has removed.
    if (placedCount() < kBallCount) {
        // The node still shows the rolled picture, so it gets the unrolled one back before it is
        // next made visible.
        if (Sprite* sprite = ballNode->getDragSprite())
            sprite->setTexture(localPath("1/cookie1.png"));
        ballNode->setPosition(bowlSprite->getPosition());
        ballNode->setOrgPositionDefault();
        // Not yet kInBowl: the finger that made the drop may still be down, and dragNodeTouchEnded
        // completes the return when it lifts.
        ballNode->state = kPlaced;
        ballNode->setTouchEnabled(true);
    } else {
        _finishRoll();
    }
}

void CaramelMakeBallScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    if (node == ballNode) {
        if (ballNode->state == kPlaced) {
            // The next touch on the bowl takes a new ball.
            ballNode->state = kInBowl;
            ballNode->setPosition(bowlSprite->getPosition());
            ballNode->setOrgPositionDefault();
        } else {
            // Taken: back into the bowl. Rolled: back where it entered the
            // spot, still rolled.
            MakeStepHelp::sendHome(ballNode, 0, nullptr);
        }
        return;
    }
    if (node != sugarTool)
        return;
    // The sugar's action point decides the hit, not the finger's position.
    const Vec2 at = sugarTool->getWorldSpaceActionPoint();
    for (auto it = trayBalls.rbegin(); it != trayBalls.rend(); ++it) {
        Sprite* ball = *it;
        const Vec2 centre = ball->getParent()->convertToWorldSpace(ball->getPosition());
        if (!squareAround(centre).containsPoint(at))
            continue;
        sugarTool->setTouchEnabled(false);
        // The tray balls and the sugar are both children of the content layer, so the position can
        // be taken over without converting it.
        sugarTool->setPosition(ball->getPosition());
        selectedBall = ball;
        // The full count is there only before the first ball is taken off the list, so the tap
        // hint and the voice come once. The erase below must therefore stay after this test.
        if (trayBalls.size() == static_cast<size_t>(kBallCount)) {
            guideLayer->removeGuide();
            guideLayer->showGuideTap(ball->getPosition(), 0);
            AudioHelp::getInstance()->playEffect("vo_tap_press_cookies.mp3");
        }
        // From here TouchBegan and TouchMoved ignore touches, and TouchEnded waits for a release
        // on selectedBall.
        touchMode = 1;
        touchActive = true;
        // The list holds the balls still without sugar, so a second drop cannot choose this one.
        // The sprite itself stays on the content layer and is reached through selectedBall.
        trayBalls.erase(std::next(it).base());
        return;
    }
    // Visible and touchable on its way back to the dish.
    sugarTool->back(kSugarHomeZOrder);
}

void CaramelMakeBallScene::TouchBegan(Touch* touch, Event* event)
{
    if (!touchActive || touchMode != 0 || !touch)
        return;
    if (getBallBox().containsPoint(touch->getLocation()))
        startWobble();
}

void CaramelMakeBallScene::startWobble()
{
    Action* jelly = ActionHelper::createRollJelly();
    jelly->setTag(kRollJellyTag);
    ballNode->runAction(jelly);
}

// Counts each move event with the finger on the ball's picture, whatever distance it covers. Moves
// beside the ball count for nothing, and lifting the finger keeps the count, so a ball can be
// rolled in several strokes.
void CaramelMakeBallScene::TouchMoved(Touch* touch, Event* event)
{
    if (!touchActive || touchMode != 0 || !touch)
        return;
    if (!getBallBox().containsPoint(touch->getLocation()))
        return;
    ++rollCount;
    // The wobble is missing when the finger went down beside the ball and slid onto it, so it is
    // started here as well.
    if (!ballNode->getActionByTag(kRollJellyTag))
        startWobble();
    // A ball takes 180 counted moves and so 18 steps, from opacity 255 down to 237 for the first.
    // The test for above 0 keeps the unsigned value from wrapping round to 255.
    if (rollCount % kMovesPerFlourStep == 0 && flourSprite->getOpacity() > 0)
        flourSprite->setOpacity(static_cast<uint8_t>(flourSprite->getOpacity() - 1));
    if (rollCount % kMovesPerPicture != 0)
        return;
    // Only multiples of 60 get this far: move 60 gives k = 1 and 1/cookie2.png, move 120 gives
    // 1/cookie3.png and move 180 gives 1/cookie4.png.
    const int k = rollCount / kMovesPerPicture;
    if (Sprite* sprite = ballNode->getDragSprite())
        sprite->setTexture(localPath("1/cookie" + std::to_string(k + 1) + ".png"));
    AudioHelp::getInstance()->playEffect("press_cookie.mp3");
    if (k == 1)
        guideLayer->removeGuide();
    if (k == kRolledPicture) {
        // Stops the counting at exactly 180, so no move asks for a picture beyond the last.
        touchActive = false;
        ballNode->state = kRolled;
        guideLayer->showGuideMove(ballNode->getPosition(), traySprite->getPosition(), 0);
        // Stopping the wobble can leave the ball at an in-between size, so its scale is set back
        // to 1.
        ballNode->stopAllActions();
        ballNode->setScale(1.0f);
        // A finger still down from bringing the ball carries it on.
        ballNode->setTouchEnabled(true);
    }
}

// While rubbing, a release only ends the wobble. While pressing, it must land on the sugared ball;
// a release elsewhere changes nothing and the press stays armed.
void CaramelMakeBallScene::TouchEnded(Touch* touch, Event* event)
{
    if (!touchActive || !touch)
        return;
    if (touchMode == 0) {
        ballNode->stopAllActions();
        ballNode->setScale(1.0f);
        return;
    }
    // The bounding box is in the coordinates of the ball's parent, so the touch is converted into
    // that space before the test.
    if (!selectedBall || !selectedBall->getBoundingBox().containsPoint(
                             selectedBall->getParent()->convertToNodeSpace(touch->getLocation())))
        return;
    selectedBall->setTexture(localPath("cookie2.png"));
    AudioHelp::getInstance()->playEffect("press_cookie.mp3");
    guideLayer->removeGuide();
    // The sugar disappears into the pressed ball and waits unseen at the dish until the next touch
    // there shows it again.
    sugarTool->setVisible(false);
    sugarTool->setPosition(sugarPlateSprite->getPosition());
    touchActive = false;
    // Balls leave the list when the sugar lands, so an empty list at this point means that the
    // ball just pressed was the last.
    if (trayBalls.empty())
        _finishPress();
    else
        sugarTool->setTouchEnabled(true);
}

// Clears the bowl away and brings the tray down for the sugar. The bowl needs 0.5 s to leave; the
// tray waits for that and then drops by 400 in 0.8 s while growing from 0.8 to full size.
void CaramelMakeBallScene::_finishRoll()
{
    const float width = visibleSize.width;
    bowlSprite->runAction(EaseElasticIn::create(MoveBy::create(0.5f, Vec2(-width, 0)), 1.0f));

    // The tray's landing leaves touchActive alone: the hidden ball must not
    // be rubbed any more (there is no seventh picture, and the flour is
    // fading away). Each sugar drop arms the press itself.
    traySprite->runAction(Sequence::create(
        DelayTime::create(0.5f),
        Spawn::create(MoveBy::create(0.8f, Vec2(0, -kTrayDrop)), ScaleTo::create(0.8f, 1.0f))));
    // The balls are not children of the tray, so they need the same delay and drop of their own to
    // stay on it.
    for (Sprite* ball : trayBalls)
        ball->runAction(Sequence::create(
            DelayTime::create(0.5f),
            Spawn::create(MoveBy::create(0.8f, Vec2(0, -kTrayDrop)), ScaleTo::create(0.8f, 1.0f))));

    sugarPlateSprite = Sprite::create(localPath("sugar_plant.png"));
    addChildToContentLayer(sugarPlateSprite);
    place(sugarPlateSprite, width + 320, 730);
    MakeStepHelp::rollIn(sugarPlateSprite, -width);
    const Size dish = sugarPlateSprite->getContentSize();
    // Scatters the grains around the dish's middle: each random number is 0 to 9, so the offset
    // runs from -50 to 40 in steps of 10. The three grain pictures take turns.
    for (int i = 0; i < kGrainCount; ++i) {
        Sprite* grain = Sprite::create(localPath("sugar" + std::to_string(i % 3 + 1) + ".png"));
        const float r1 = static_cast<float>(random::arc4random() % 10);
        const float r2 = static_cast<float>(random::arc4random() % 10);
        grain->setPosition(dish.width / 2 - 50 + 10 * r1, dish.height / 2 - 50 + 10 * r2);
        sugarPlateSprite->addChild(grain);
    }

    sugarTool = _createDrageNode(localPath("sugar3.png"), true);
    addChildToContentLayer(sugarTool);
    // Unlike the dish, the sugar does not slide in. It waits hidden at its resting place, which is
    // why its home can be recorded at once.
    place(sugarTool, 320, 730);
    sugarTool->setName("sugar");
    sugarTool->setVisible(false);
    sugarTool->setTouchEnabled(false);
    sugarTool->setOrgPositionDefault();
    // The touch area is a fifth larger than the dish each way, so a touch anywhere on the dish
    // picks up the sugar.
    sugarTool->setContentSize(Size(dish.width * kSugarArea, dish.height * kSugarArea));
    DragNode* sugar = sugarTool;
    sugarTool->runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([this, sugar]() {
                                              // front() on an empty list is undefined, so the hint
                                              // is shown only while there is a ball to point at.
                                              if (!trayBalls.empty())
                                                  guideLayer->showGuideMove(sugar->getPosition(),
                                                                            trayBalls.front()->getPosition(), 0);
                                              sugar->setTouchEnabled(true);
                                              AudioHelp::getInstance()->playEffect("vo_caramel_put_caramel.mp3");
                                          })));

    flourSprite->runAction(FadeOut::create(0.5f));
}

// The dish slides off to the right while the finish plays on the UI layer. The switch to the
// baking screen waits in the callback, which captures nothing of this screen.
void CaramelMakeBallScene::_finishPress()
{
    sugarPlateSprite->runAction(EaseElasticIn::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), 1.0f));
    FinishHelp::playFinish(uiLayer, []() { SceneManager::replaceTheScene<ClassicBakeScene>(true, -1); });
}
