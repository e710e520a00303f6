/*
 * Runs the melting step: butter, brown sugar and golden syrup are poured into a pan, then stirred
 * with a spoon until melted. init builds the stove and pan, and a timed sequence brings in the
 * containers and later the guide. Dropping a container over the pan leads from dragNodeTouchEnded
 * through _addIngredient to runPour, whose last steps call _ingredientOut and count the pour. The
 * third counted pour brings the spoon, and moves over the pan then drive _mixBatter through its
 * stages until _finishMix asks for the next scene. A container's tag is its index and selects its
 * pictures, pour and pan offset; pouringIndex marks the pour in progress.
 */
#include "Scenes/Caramel/CaramelMeltSugarScene.h"

#include <algorithm>
#include <string>

#include "Analytics.h"
#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/AnimationHelp.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/FinishHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "SceneManager.h"
#include "Scenes/Caramel/CaramelMixScene.h"
#include "ScreenFactory.h"
#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "Unit/MixPoint.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseElasticIn.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/Hide.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/Repeat.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/RotateTo.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

// Lies above the containers' resting orders 0 to 2, so whatever is held is drawn over them. Pour
// particles, hearts and the leaving spoon use it too.
constexpr int kGrabbedZOrder = 20;
constexpr int kIngredientCount = 3;
// Set-up: the containers fly in at step A; all three become touchable
// this long after step A.
constexpr float kStepADelay = 0.5f;
// Counted from step A, so the guide appears 2.5 s into the sequence started by init.
constexpr float kHintDelay = 2.0f;
// Measured from step A. _showIngredient subtracts each arrival delay of 0.5, 1.0 and 1.5 s,
// leaving 1.5, 1.0 and 0.5 s; a later arrival than this value would make the remainder negative.
constexpr float kTouchTogether = 2.0f;
constexpr float kSpoonDelay = 1.0f;
constexpr float kSettleTime = 1.0f;
constexpr float kStirTurn = 5.0f;

// The position is adapted on the way in, so code that needs the resulting spot reads getPosition()
// afterwards instead of reusing the numbers passed here.
void place(Node* node, float x, float y)
{
    BWVisibleRect::setPositionAdapted(node, x, y, BorderType::CENTER, BorderType::CENTER);
}

// A null front, food or foodShadow means the container has no such part. The container and shadow
// names are used without a check and must be set.
struct Dressing {
    const char* container;
    const char* shadow;
    const char* front;
    const char* food;
    const char* foodShadow;
};

// Rows follow the ingredient index. There is no range check here; _createContainer rejects a bad
// index before it looks up a row.
const Dressing& dressing(int index)
{
    static const Dressing table[kIngredientCount] = {
        {"butter_plate.png", "butter_plate1.png", nullptr, "butter.png", "butter_shadow.png"},
        {"brown_sugar1.png", "brown_sugar1_2.png", "brown_sugar1_1.png", nullptr, nullptr},
        {"golden_syrup1.png", "golden_syrup1_1.png", "golden_syrup3.png", nullptr, nullptr},
    };
    return table[index];
}

const char* panPicture(int index)
{
    static const char* table[kIngredientCount] = {"pan_butter2.png", "pan_sugar.png", "pan_golden_syrup.png"};
    return table[index];
}

// The delay counts from step A, and place goes through the adapted positioning, not straight to
// setPosition.
struct Arrival {
    Vec2 actionPoint;
    Vec2 place;
    float delay;
};

// Unchecked like the other tables: _showIngredient gets here after _createContainer has accepted
// the index.
const Arrival& arrival(int index)
{
    static const Arrival table[kIngredientCount] = {
        {Vec2(40, 60), Vec2(150, 780), 0.5f},
        {Vec2(15, 211), Vec2(340, 830), 1.0f},
        {Vec2(62, 232), Vec2(516, 820), 1.5f},
    };
    return table[index];
}

// Where each pan picture sits inside the pan's mix point.
const Vec2& panOffset(int index)
{
    static const Vec2 table[kIngredientCount] = {Vec2(50, 20), Vec2(-40, 0), Vec2(-50, -50)};
    return table[index];
}

// Returning the base action type lets runPour keep a callback in the same variables as moves and
// sequences.
FiniteTimeAction* call(const std::function<void()>& f) { return CallFunc::create(f); }

// Looks for the name that addPourParticle gives. Butter pours without particles, so its stop step
// finds no child and does nothing.
void removeParticle(Node* node)
{
    if (Node* child = node->getChildByName("particle")) {
        if (auto* particles = dynamic_cast<ParticleSystem*>(child))
            particles->stopSystem();
        child->removeFromParent();
    }
}

}  // namespace

kiln::Scene* CaramelMeltSugarScene::scene() { return ScreenFactory::scene<CaramelMeltSugarScene>(); }

CaramelMeltSugarScene* CaramelMeltSugarScene::create() { return ScreenFactory::create<CaramelMeltSugarScene>(); }

bool CaramelMeltSugarScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Has to run before the first localPath call, because it sets the content path for this
    // screen.
    _initData();

    bgSprite = Sprite::create(localPath("bg.jpg"));
    bgSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(bgSprite);

    _showStove();
    _showBowl();

    auto stepA = [this]() {
        for (int i = 0; i < kIngredientCount; ++i)
            _showIngredient(i);
        AudioHelp::getInstance()->playEffect("vo_add_ingredients.mp3");
    };
    // The hint needs the brown sugar container's position, so it is skipped if that container was
    // not created.
    auto stepB = [this]() {
        if (!sugarNode)
            return;
        guideLayer->showGuideMove(sugarNode->getPosition(), panSprite->getPosition(), 0);
        guideLayer->showGuideRotateLeft(sugarNode->getPosition() + Vec2(-50, -100), 0.2f);
    };
    runAction(Sequence::create(DelayTime::create(kStepADelay), call(stepA), DelayTime::create(kHintDelay),
                               call(stepB)));

    uiLayoutLayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("music_make.mp3");
    return true;
}

// The food kind goes into the shared GameDataManager rather than this scene, where other screens
// can read it.
void CaramelMeltSugarScene::_initData()
{
    setExPath("content/make/caramel/make1/");
    GameDataManager::getInstance()->foodType = 5;
}

void CaramelMeltSugarScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::sendScreenEvent("food0.0_bakewise_cramelcookie");
}

// A snapshot of plain pointers that keep nothing alive. A container drops out of the list once its
// pour has finished and it has left the screen.
std::vector<DragNode*> CaramelMeltSugarScene::getIngredients() const
{
    std::vector<DragNode*> nodes;
    for (const RefPtr<DragNode>& node : ingredients)
        nodes.push_back(node.get());
    return nodes;
}

void CaramelMeltSugarScene::_showStove()
{
    Sprite* stove = Sprite::create(localPath("stove.png"));
    addChildToContentLayer(stove);
    place(stove, 320, 420);

    // The big flame flickers for 1.6 s and then stands still; the small one
    // flickers for good.
    Sprite* flare = Sprite::create(localPath("fire2_1.png"));
    // Read after place() has adapted the stove's position, so the flames line up with it on any
    // screen size.
    flare->setPosition(stove->getPosition());
    addChildToContentLayer(flare);
    flare->runAction(Repeat::create(AnimationHelp::createAnimate(localPath("fire2_"), 1, 2, true, true, 0.2f, 1), 4));

    Sprite* flame = Sprite::create(localPath("fire1_1.png"));
    flame->setPosition(stove->getPosition());
    addChildToContentLayer(flame);
    flame->runAction(RepeatForever::create(AnimationHelp::createAnimate(localPath("fire1_"), 1, 2, true, true, 0.2f, 1)));
}

void CaramelMeltSugarScene::_showBowl()
{
    const float width = visibleSize.width;
    panSprite = Sprite::create(localPath("pan.png"));
    addChildToContentLayer(panSprite);
    // Starts one screen width left of its resting x of 365; rollIn gets the same width as the
    // distance.
    place(panSprite, 365 - width, 400);
    MakeStepHelp::rollIn(panSprite, width);

    // Being a child of the pan, it moves and pulses with it. The food pictures hang on this point,
    // so turning it turns them together.
    mixPoint = MixPoint::create();
    panSprite->addChild(mixPoint);
    mixPoint->setPosition(192, 245);
}

void CaramelMeltSugarScene::_showIngredient(int index)
{
    DragNode* node = _createContainer(index, false);
    if (!node)
        return;
    // The list holds a counted reference, which keeps the container alive until runPour's last
    // step erases it.
    ingredients.emplace_back(node);

    const Arrival& a = arrival(index);
    node->setActionPoint(a.actionPoint);
    place(node, a.place.x, a.place.y);
    if (index == kButter)
        butterNode = node;
    else if (index == kBrownSugar)
        sugarNode = node;
    else
        syrupNode = node;

    runAction(Sequence::create(DelayTime::create(a.delay), call([]() {
                                   AudioHelp::getInstance()->playEffect("ingredients_fly_in.mp3");
                               })));
    // Touchable in its flight; on landing off until all three may be taken
    // together, and then only if no pour runs. Its origin is its place from
    // now on, so one caught in its flight still goes home there.
    Action* flight = MakeStepHelp::flyIn(node, node->getPosition(), 3, a.delay, kTouchTogether - a.delay,
                                         [this]() { return containersMayTouch(); });
    // The tag lets _addIngredient stop the flight alone when a container is caught in the air and
    // dropped over the pan.
    if (flight)
        flight->setTag(kFlightTag);
}

// Returns null for an index outside 0 to 2 or when the drag node cannot be made. The tag and the
// name set here are what the touch handlers and the pour rely on to recognise a container.
DragNode* CaramelMeltSugarScene::_createContainer(int index, bool liquid)
{
    if (index < 0 || index >= kIngredientCount)
        return nullptr;
    const Dressing& d = dressing(index);
    DragNode* node = _createDrageNode(localPath(d.container), true);
    if (!node)
        return nullptr;
    addChildToContentLayer(node);
    node->setTag(index);
    node->setLocalZOrder(index);
    node->setName("ingredient");

    ContainerNode* container = liquid ? KettleNode::create(node) : ContainerNode::create(node);
    if (container) {
        container->addShadow(localPath(d.shadow), Vec2::ZERO);
        if (d.front)
            container->addFront(localPath(d.front));
        if (d.food)
            container->addFood(localPath(d.food), "", Vec2::ZERO);
        if (d.foodShadow)
            container->addFoodShadow(localPath(d.foodShadow), Vec2::ZERO);
    }
    // Stored as a ContainerNode pointer, the type _showShadow and runPour cast back to, even when
    // a KettleNode was made. It may be null, which both of them check.
    node->setUserData(container);
    return node;
}

void CaramelMeltSugarScene::_showShadow(int index, bool visible)
{
    for (const RefPtr<DragNode>& node : ingredients)
        if (node->getTag() == index && node->getUserData())
            static_cast<ContainerNode*>(node->getUserData())->showShadow(visible);
}

// Freezing ignores the index and locks all listed containers. Unfreezing skips it, so after butter
// (0) is poured, 1 and 2 accept touch again while the butter leaves untouched.
void CaramelMeltSugarScene::_frozeIngredients(int index, bool freeze)
{
    for (const RefPtr<DragNode>& node : ingredients)
        if (freeze)
            node->setTouchEnabled(false);
        else if (node->getTag() != index)
            node->setTouchEnabled(true);
}

void CaramelMeltSugarScene::dragNodeTouchBegin(DragNode* node, Vec2 point)
{
    node->setLocalZOrder(kGrabbedZOrder);
    if (node->getName() == "ingredient") {
        // The shadow stays hidden while the container is held, and comes back through the sendHome
        // callback in dragNodeTouchEnded.
        _showShadow(node->getTag(), false);
    } else if (node == spoonTool && spoonTool->state == kSpoonUntouched) {
        // The state moves on at the first touch, so later touches do not swap the picture again.
        spoonTool->state = kSpoonPicked;
        spoonTool->setDragSprite(Sprite::create(localPath("spoon1_1.png")));
    }
}

// Containers need nothing while moving. A picked spoon waits to enter the pan and settles there;
// once stirring, each move over the pan counts as one stir.
void CaramelMeltSugarScene::dragNodeTouchMoved(DragNode* node, Vec2 point)
{
    if (node != spoonTool)
        return;
    const Rect pan = panSprite->getBoundingBox();
    // The pan's bounding box is in the content layer's space, so the touch point has to be
    // converted before the two are compared.
    const Vec2 inLayer = contentLayer->convertToNodeSpace(point);
    if (spoonTool->state == kSpoonPicked) {
        if (!pan.containsPoint(inLayer))
            return;
        // The spoon settles into the pan and stays in a small square there.
        spoonTool->state = kSpoonStirring;
        // Touch is off while the spoon tilts and glides for one second, so dragging does not fight
        // the move; the sequence's last step turns it on again.
        spoonTool->setTouchEnabled(false);
        DragNode* spoon = spoonTool;
        spoonTool->runAction(Sequence::create(
            Spawn::create(RotateBy::create(kSettleTime, -60.0f),
                          MoveTo::create(kSettleTime, panSprite->getPosition() + Vec2(50, 100))),
            call([spoon]() { spoon->setTouchEnabled(true); })));
        spoonTool->setActionPoint(Vec2(49, 73));
        // With a pan box starting at (100, 200), the square covers x 300 to 460 and y 450 to 610.
        spoonTool->setLimitRect(Rect(pan.origin + Vec2(200, 250), Size(160, 160)));
        return;
    }
    if (spoonTool->state != kSpoonStirring)
        return;
    if (pan.containsPoint(inLayer)) {
        AudioHelp::getInstance()->playLoopEffect("stir_spoon.mp3");
        _mixBatter();
    } else {
        // Leaving the pan silences the stirring but keeps the count, so progress resumes when the
        // spoon returns.
        AudioHelp::getInstance()->stopLoopEffect();
    }
}

void CaramelMeltSugarScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    if (node == spoonTool) {
        AudioHelp::getInstance()->stopLoopEffect();
        return;
    }
    if (node->getName() != "ingredient")
        return;
    // The container's own place decides, not its action point.
    if (panSprite->getBoundingBox().containsPoint(node->getPosition())) {
        // Returns before sendHome, so the container stays over the pan and its shadow stays hidden
        // during the pour.
        _addIngredient(node);
        return;
    }
    const int index = node->getTag();
    MakeStepHelp::sendHome(
        node, index, [this]() { return containersMayTouch(); }, [this, index]() { _showShadow(index, true); });
}

void CaramelMeltSugarScene::_addIngredient(DragNode* node)
{
    const int index = node->getTag();
    // Stays set until _ingredientOut puts it back to -1.
    pouringIndex = index;
    // Caught in its flight: the rest of the flight would carry it off the
    // pour, and its landing would give it touch again in the middle of it.
    node->stopActionByTag(kFlightTag);
    // Locks the other containers as well, so a second pour cannot start on top of this one.
    _frozeIngredients(index, true);
    guideLayer->removeGuide();

    // The sugar's and the syrup's lids fly off.
    if (Node* front = node->getChildByName("front"))
        front->runAction(
            Sequence::create(JumpBy::create(1.0f, Vec2(100, 600), visibleSize.height, 1), Hide::create()));
    runPour(node);
    showPanPicture(index);
}

// Each branch must fill into, tilt, pour and shake, since the sequence below uses all of them;
// stop has a default that clears the particles. The order matters: the container tilts before
// pouring, and the stream ends before it turns upright.
void CaramelMeltSugarScene::runPour(DragNode* node)
{
    const int index = node->getTag();
    const Vec2 pan = panSprite->getPosition();
    auto* container = static_cast<ContainerNode*>(node->getUserData());
    // The picture changes when the action is reached, not when it is built, so the path is looked
    // up and the sprite checked at that moment.
    auto showPicture = [this, node](const char* picture) {
        return call([this, node, picture]() {
            if (Sprite* sprite = node->getDragSprite())
                sprite->setTexture(localPath(picture));
        });
    };

    FiniteTimeAction* into = nullptr;
    FiniteTimeAction* tilt = nullptr;
    FiniteTimeAction* pour = nullptr;
    FiniteTimeAction* shake = nullptr;
    FiniteTimeAction* stop = call([node]() { removeParticle(node); });
    if (index == kButter) {
        into = MoveTo::create(0.5f, pan + Vec2(60, 60));
        tilt = RotateTo::create(0.5f, -60.0f);
        pour = call([container]() {
            AudioHelp::getInstance()->playEffect("add_buter.mp3");
            if (container)
                container->pourFood(true, 2.0f);
        });
        // Drifts from (60, 60) to (140, 160) relative to the pan, then comes back to (100, 100).
        shake = Sequence::create(MoveBy::create(1.0f, Vec2(80, 100)), MoveTo::create(0.5f, pan + Vec2(100, 100)));
    } else if (index == kBrownSugar) {
        into = MoveTo::create(0.5f, pan + Vec2(150, 200));
        tilt = RotateTo::create(0.5f, -90.0f);
        pour = Sequence::create(call([this, node]() {
                                    AudioHelp::getInstance()->playPourPowderEffect();
                                    addPourParticle(node, true);
                                }),
                                showPicture("brown_sugar2.png"));
        shake = MoveBy::create(2.0f, Vec2(-100, 80));
        // Wraps the default stop, so the stream is removed first and the upright bag picture
        // returns after it.
        stop = Sequence::create(stop, showPicture("brown_sugar1.png"));
    } else {
        into = MoveTo::create(0.5f, pan + Vec2(100, 100));
        tilt = RotateTo::create(0.5f, -90.0f);
        pour = call([this, node]() {
            AudioHelp::getInstance()->playEffect("drop_vanilla.mp3");
            addPourParticle(node, false);
        });
        // A zero offset makes three hops of height 50 on the spot.
        shake = Sequence::create(JumpBy::create(2.0f, Vec2::ZERO, 50, 3), MoveTo::create(0.5f, pan + Vec2(100, 100)));
    }

    // Counting here rather than at the drop brings the spoon in after the third container has left
    // the screen.
    auto gone = [this, node]() {
        ++addedCount;
        if (addedCount == kIngredientCount)
            _showMixTool();
        // Holds the node through removeFromParent, as the node's own action is running this code,
        // and gives std::remove a value to match in the list.
        const RefPtr<DragNode> keep(node);
        node->removeFromParent();
        ingredients.erase(std::remove(ingredients.begin(), ingredients.end(), keep), ingredients.end());
    };
    // The other containers unlock before this one has gone. For butter, 0.5 + 0.5 + 1.5 + 1.0 puts
    // _ingredientOut at 3.5 s and the removal at 4.5 s; sugar takes 4 and 5 s, syrup 4.5 and 5.5
    // s.
    node->runAction(Sequence::create({into, tilt, pour, shake, stop, RotateTo::create(1.0f, 0.0f),
                                      call([this, node]() { _ingredientOut(node); }),
                                      EaseElasticIn::create(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), 1.0f),
                                      call(gone)}));
}

void CaramelMeltSugarScene::addPourParticle(DragNode* node, bool sugar)
{
    ParticleSystemQuad* particles =
        ParticleSystemQuad::create(sugar ? "particle/pour_sugar.plist" : "particle/pour_vanilla.plist");
    // Without a particle system the pour goes on, just with no visible stream.
    if (!particles)
        return;
    if (sugar)
        if (Texture2D* texture = TextureCache::getInstance()->addImage(localPath("brown_sugar_particle.png")))
            particles->setTexture(texture);
    particles->setName("particle");
    // Cancels the container's -90 tilt, so the stream keeps its own direction while pouring.
    particles->setRotation(90);
    // The action point is taken to world space and back into the node's space, which places the
    // stream there and lets it follow the container as it shakes.
    particles->setPosition(node->convertToNodeSpace(node->getWorldSpaceActionPoint()));
    node->addChild(particles, kGrabbedZOrder);
}

void CaramelMeltSugarScene::showPanPicture(int index)
{
    Sprite* picture = Sprite::create(localPath(panPicture(index)));
    picture->setPosition(panOffset(index));
    picture->setOpacity(0);
    mixPoint->addChild(picture, 5);
    // The pour starts after 1 s of moving and tilting, so the food appears one second into it and
    // is fully visible at 3 s.
    picture->runAction(Sequence::create(DelayTime::create(2.0f), FadeIn::create(1.0f)));
    // Butter changes picture at 4 s, after its fade. The action runs on the picture itself, so
    // removing the picture also drops the pending change.
    if (index == kButter)
        picture->runAction(Sequence::create(DelayTime::create(4.0f), call([this, picture]() {
                                                picture->setTexture(localPath("pan_butter1.png"));
                                            })));
}

void CaramelMeltSugarScene::_ingredientOut(DragNode* node)
{
    AudioHelp::getInstance()->playEffect("ingredients_out.mp3");
    // Two identical pulses at once, each with its burst of hearts; the
    // first burst mirrored.
    for (int i = 0; i < 2; ++i) {
        panSprite->runAction(Sequence::create(ScaleTo::create(0.17f, 1.05f), ScaleTo::create(0.17f, 1.0f)));
        if (ParticleSystemQuad* hearts = ParticleSystemQuad::create("particle/heartParticle.plist")) {
            hearts->setPosition(panSprite->getPosition() + Vec2(-50, 100));
            if (i == 0)
                hearts->setScaleX(-1);
            addChildToContentLayer(hearts);
            hearts->setLocalZOrder(kGrabbedZOrder);
        }
    }
    // The pour counts as over from here, although the container still has to fly out; its own
    // touch stays off because its tag is passed as the one to skip.
    pouringIndex = -1;
    _frozeIngredients(node->getTag(), false);
}

void CaramelMeltSugarScene::_showMixTool()
{
    spoonTool = _createDrageNode(localPath("spoon1_1.png"), true);
    addChildToContentLayer(spoonTool);
    place(spoonTool, 320, 750);
    // Any name other than "ingredient" keeps the spoon out of the container branches of the touch
    // handlers.
    spoonTool->setName("tool_normal");
    // Touchable from its creation, in its flight too.
    MakeStepHelp::flyIn(spoonTool, spoonTool->getPosition(), 3, kSpoonDelay, 0, nullptr);
    AudioHelp::getInstance()->playEffect("present_in.mp3");
}

// Called once per drag move over the pan. Each kMovesPerStage calls finish a stage and swap the
// picture; the turning goes on with every call, even after the count has stopped.
void CaramelMeltSugarScene::_mixBatter()
{
    mixPoint->setRotation(mixPoint->getRotation() + kStirTurn);
    // The count can go one past the last stage and then stops. With more than one move per stage
    // that value is no multiple, so _finishMix is not reached a second time.
    if (mixTicks > kMovesPerStage * kStageCount)
        return;
    ++mixTicks;
    if (mixTicks % kMovesPerStage != 0)
        return;
    const int stage = mixTicks / kMovesPerStage;
    // Stage 1 clears the poured food pictures, and later stages clear the picture of the stage
    // before.
    mixPoint->removeAllChildren();
    Sprite* melted = Sprite::create(localPath("pan_" + std::to_string(stage) + ".png"));
    mixPoint->addChild(melted);
    // From the first melted stage the spoon gets its second picture. The action point changes with
    // it, and the -60 tilt from settling is undone.
    if (stage == 1) {
        spoonTool->setActionPoint(Vec2(45, 27));
        spoonTool->setRotation(0);
        spoonTool->setDragSprite(Sprite::create(localPath("spoon2.png")));
    }
    if (stage == kStageCount) {
        mixPoint->stopAllActions();
        _finishMix();
        // The same move started the loop just before calling here, so it is stopped now instead of
        // waiting for the touch to end.
        AudioHelp::getInstance()->stopLoopEffect();
    }
}

void CaramelMeltSugarScene::_finishMix()
{
    AudioHelp::getInstance()->playEffect("present_out.mp3");
    spoonTool->setTouchEnabled(false);
    // Drops a settling move that may still be running; it would pull against the exit, and its
    // last step would turn touch back on.
    spoonTool->stopAllActions();
    spoonTool->setLocalZOrder(kGrabbedZOrder);
    spoonTool->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)));
    // The callback captures nothing, so it does not depend on this scene's members when it runs.
    FinishHelp::playFinish(uiLayer, []() { SceneManager::replaceTheScene<CaramelMixScene>(true, -1); });
}
