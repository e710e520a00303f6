/*
 * Runs the screen where flour and a pan's contents go into a bowl and are stirred into batter. A
 * drop on the bowl starts a pour; the end of the flour's pour brings the pan, and the end of the
 * pan's saves a picture of the unmixed bowl and brings two tools. Moves of the picked tool feed
 * the inertia component, whose samples advance a progress bar and a count of batter pictures; both
 * must finish before the next screen opens. Stirring too fast for too long spills the bowl, and
 * the saved picture restores it.
 */
#include "Scenes/Caramel/CaramelMixScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "BWVisibleRect.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/ProgressBar.h"
#include "Depends/Utils/AnimationHelp.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/FinishHelp.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "Depends/Utils/SpacedWarning.h"
#include "Depends/Utils/StirSpeedRule.h"
#include "DeviceInfo.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "InertiaComponent.h"
#include "OperateListner.h"
#include "SceneManager.h"
#include "Scenes/Caramel/CaramelMakeBallScene.h"
#include "Scenes/Classic/ClassicPour.h"
#include "ScreenFactory.h"
#include "Unit/CircleMove.h"
#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "Unit/MixPoint.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/FadeOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/RotateTo.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Log.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

constexpr int kIngredientCount = 2;
// Each value serves as a container's tag, its resting z-order and its index into rows, bowlLayers
// and flights. A new ingredient therefore needs an entry in the tables and a higher
// kIngredientCount, or the range checks turn it away.
constexpr int kFlour = 0;
constexpr int kPan = 1;
// Above the resting z-orders 0 and 1, so a touched container is drawn over the other one.
constexpr int kDragZOrder = 20;
constexpr int kBowlLayerZOrder = 5;
constexpr int kFlyInDirection = 3;
// An ingredient's touch comes back this long after it was called in.
constexpr float kIngredientTouchAt = 1.0f;
// The delayed touch of a landed ingredient, so that a drop can stop it.
constexpr int kTouchOnTag = 77;

// One tick is one call of _mixBatter, that is, one inertia sample. At 150 ticks a picture, the
// first batter picture comes at tick 150 and the fifth at tick 750.
constexpr int kTicksPerStage = 150;
constexpr int kLastStage = 5;
// Counting stops at 751, one past the last picture. 751 is no multiple of 150, so ticks that
// follow the fifth picture can't report the end of the mix a second time.
constexpr int kLastTick = 751;

// The same name is used to write the file in _saveMixture and to read it back from the writable
// path in resetAfterSpill, so the two must stay in step.
const char* const kSnapshot = "carame_mixture.png";
// The two keys name one-shot timers. Firing, kShakeBadKey spills the bowl, while kFastShakeKey
// just sets isFast; the key is how a later sample finds and cancels a pending one.
const char* const kShakeBadKey = "caculateShakeBad";
const char* const kFastShakeKey = "caculateFastShake";
const char* const kMixerWaiting = "content/make/common/agitator.png";
const char* const kMixerInBowl = "content/make/common/agitator1.png";
const char* const kStick = "content/make/common/agitator1_1.png";
const char* const kSplatter = "content/make/common/mix/splatter4.png";

// The warning of the speed rule, shared by every caramel mixing screen of
// the process.
SpacedWarning& watchOutPlayed()
{
    // Built on the first call and kept until the process ends, so the warning's state outlives a
    // single screen. That is why onExit has to report the leaving screen to it.
    static SpacedWarning warning("vo_watch_out.mp3");
    return warning;
}

ParticleSystemQuad* makeParticle(const std::string& file)
{
    // The result may be null when the file can't be loaded, so callers test it and go on without
    // the effect.
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (!particle)
        log("CaramelMixScene: no particle \"%s\"", file.c_str());
    return particle;
}

// The action point of a node in its own space, where its pour's particle
// or stream goes.
Vec2 actionPointInNode(const DragNode* node) { return node->convertToNodeSpace(node->getWorldSpaceActionPoint()); }

}  // namespace

Scene* CaramelMixScene::scene() { return ScreenFactory::scene<CaramelMixScene>(); }

CaramelMixScene* CaramelMixScene::create() { return ScreenFactory::create<CaramelMixScene>(); }

CaramelMixScene::CaramelMixScene() = default;

CaramelMixScene::~CaramelMixScene() { ingredients.clear(); }

bool CaramelMixScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Sets the picture folder before the first localPath call, which comes on the next line.
    _initData();

    bgSprite = Sprite::create(localPath("bg2.jpg"));
    bgSprite->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChildToBGLayer(bgSprite);

    // The bowl and the flour are made 0.5 s after init and the hint follows at 2.0 s. By then the
    // flour has its final place, which the hint's path starts from.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this]() {
                                   _showBowl();
                                   _showIngredient(kFlour);
                                   AudioHelp::getInstance()->playEffect("vo_add_ingredients.mp3");
                               }),
                               DelayTime::create(1.5f), CallFunc::create([this]() { showFirstHint(); })));

    uiLayoutLayer->showNormalLayout(true);
    return true;
}

void CaramelMixScene::_initData() { setExPath("content/make/caramel/make2/"); }

void CaramelMixScene::onEnter() { ExtensionScene::onEnter(); }

void CaramelMixScene::onExit()
{
    // A warning's spacing that this screen can no longer time ends now.
    watchOutPlayed().screenLeft(this);
    ExtensionScene::onExit();
}

bool CaramelMixScene::isWarned() { return watchOutPlayed().isWarned(); }

Vec2 CaramelMixScene::restPoint() const
{
    // The place where the bowl comes to rest after rolling in: it starts at x 320 less the visible
    // width and rolls by that width. Both shakes are given this point, so it has to change
    // together with the numbers in _showBowl and resetAfterSpill.
    return BWVisibleRect::getPositionAdapted(Vec2(320, 430), BorderType::CENTER, BorderType::CENTER);
}

void CaramelMixScene::showFirstHint()
{
    if (!flourNode || !bowlSprite)
        return;
    // Nodes are placed in contentLayer's space while the guide draws in guideLayer's, so a point
    // goes through world space on its way from one to the other.
    auto inGuide = [this](const Vec2& p) {
        return guideLayer->convertToNodeSpace(contentLayer->convertToWorldSpace(p));
    };
    guideLayer->showGuideMove(inGuide(flourNode->getPosition()), inGuide(bowlSprite->getPosition()), 0);
    guideLayer->showGuideRotateLeft(inGuide(flourNode->getPosition() + Vec2(-100, -100)), 0.2f);
}

// ------------------------------------------------------------------ adding

void CaramelMixScene::_showBowl()
{
    // Starts one visible width to the left of its place. With a width of 640 it begins at x -320
    // and rolls to 320, before any adaptation to the screen.
    bowlSprite = Sprite::create(localPath("bowl.png"));
    addChildToContentLayer(bowlSprite);
    BWVisibleRect::setPositionAdapted(bowlSprite, 320 - visibleSize.width, 430, BorderType::CENTER,
                                      BorderType::CENTER);
    MakeStepHelp::rollIn(bowlSprite, visibleSize.width);

    // The contents hang below the bowl as bowlSprite, mixPoint, batterNode, so they move and scale
    // with it. Clearing batterNode swaps the picture in the bowl and leaves mixPoint, with its
    // inertia component, in place.
    mixPoint = MixPoint::create();
    const Size& size = bowlSprite->getContentSize();
    mixPoint->setPosition(Vec2(size.width / 2, size.height / 2));
    bowlSprite->addChild(mixPoint);

    batterNode = Node::create();
    batterNode->setPosition(Vec2::ZERO);
    mixPoint->addChild(batterNode);
}

DragNode* CaramelMixScene::_createContainer(int index, bool kettle)
{
    struct Row {
        const char* container;
        const char* shadow;
        const char* front;
        const char* contents;
        const char* pour;
    };
    static const Row rows[kIngredientCount] = {
        {"flour_down.png", "flour_shadow.png", "flour_on.png", "", ""},
        {"pan.png", "pan_down.png", "", "pan_sugar.png", ""},
    };
    // An index outside the table gives null, as does a node that can't be created; _showIngredient
    // then adds nothing to its list.
    if (index < 0 || index >= kIngredientCount)
        return nullptr;
    const Row& row = rows[index];

    DragNode* node = _createDrageNode(localPath(row.container), true);
    if (!node)
        return nullptr;
    addChildToContentLayer(node);
    node->setTag(index);
    node->setLocalZOrder(index);
    node->setName("ingredient");

    const std::string shadow = row.shadow, front = row.front, contents = row.contents, pour = row.pour;
    ContainerNode* container = nullptr;
    if (kettle) {
        KettleNode* kettleNode = KettleNode::create(node);
        // The kettle is kept as its ContainerNode base before it goes into the user data. Readers
        // cast the void pointer straight to ContainerNode*, which is valid just for a pointer
        // stored as that type; pourPan then finds the KettleNode again with dynamic_cast.
        container = kettleNode;
        if (kettleNode) {
            if (!shadow.empty())
                kettleNode->addShadow(localPath(shadow), Vec2::ZERO);
            if (!front.empty())
                kettleNode->addFront(localPath(front));
            // The liquid is its own mask.
            if (!contents.empty())
                kettleNode->addWater(localPath(contents), localPath(contents), Vec2::ZERO);
            if (!pour.empty())
                kettleNode->addPourWater(localPath(pour));
        }
    } else {
        container = ContainerNode::create(node);
        if (container) {
            if (!shadow.empty())
                container->addShadow(localPath(shadow), Vec2::ZERO);
            if (!front.empty())
                container->addFront(localPath(front));
            if (!contents.empty())
                container->addFood(localPath(contents), "", Vec2::ZERO);
        }
    }
    // May be null when the dress could not be created, so code that reads it checks first.
    node->setUserData(container);
    return node;
}

void CaramelMixScene::_showIngredient(int index)
{
    DragNode* node = _createContainer(index, index == kPan);
    if (!node)
        return;
    // The list holds a counted reference, which keeps the container alive until pourEnded erases
    // its entry.
    ingredients.push_back(node);

    float delay = 0;
    if (index == kFlour) {
        flourNode = node;
        // The action point is where the pour's particle or stream is attached later; it plays no
        // part in deciding whether a drop hits the bowl.
        node->setActionPoint(Vec2(28, 308));
        BWVisibleRect::setPositionAdapted(node, 450, 790, BorderType::CENTER, BorderType::CENTER);
        delay = 0.5f;
    } else {
        panNode = node;
        node->setActionPoint(Vec2(30, 168));
        BWVisibleRect::setPositionAdapted(node, 430, 780, BorderType::CENTER, BorderType::CENTER);
        delay = 1.0f;
    }
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([]() {
                                   AudioHelp::getInstance()->playEffect("ingredients_fly_in.mp3");
                               })));

    // It takes touches in its flight, as created. On landing its touch goes
    // off and comes back 1.0 s after this call: at once for the pan, half a
    // second later for the flour. Its origin is its place from now on, so a
    // miss made in the flight still flies home. The landing switches the
    // touch itself, so the helper is told never to.
    const Vec2 place = node->getPosition();
    // For the flour this is 1.0 - 0.5 = 0.5 s, so a tagged wait runs on the node. For the pan it
    // is 1.0 - 1.0 = 0, and touch comes back in the landing callback itself.
    const float touchAfter = kIngredientTouchAt - delay;
    // The flight is remembered by index so that _addIngredient can stop it when the container is
    // dropped on the bowl before it has landed.
    flights[index] = MakeStepHelp::flyIn(
        node, place, kFlyInDirection, delay, 0, []() { return false; },
        [this, node, touchAfter]() {
            node->setTouchEnabled(false);
            auto touchOn = [this, node]() {
                // Asked when the wait ends and not when it is set up, because a pour may have
                // begun in between.
                if (mayTouchIngredient())
                    node->setTouchEnabled(true);
            };
            if (touchAfter <= 0) {
                touchOn();
                return;
            }
            Action* wait = Sequence::create(DelayTime::create(touchAfter), CallFunc::create(touchOn));
            wait->setTag(kTouchOnTag);
            node->runAction(wait);
        });
}

void CaramelMixScene::_showShadow(int tag, bool show)
{
    for (const RefPtr<DragNode>& node : ingredients)
        if (node->getTag() == tag && node->getUserData())
            static_cast<ContainerNode*>(node->getUserData())->showShadow(show);
}

// Freezing switches every listed container off. Unfreezing leaves out the one with the given tag,
// since that one has just been poured and is on its way out; the flag is cleared for the landing
// callbacks as well.
void CaramelMixScene::_frozeIngredients(int tag, bool froze)
{
    // A pour runs from its drop until its unfreeze.
    pouring = froze;
    for (const RefPtr<DragNode>& node : ingredients) {
        if (froze)
            node->setTouchEnabled(false);
        else if (node->getTag() != tag)
            node->setTouchEnabled(true);
    }
}

// Lifts the touched node to the front. A container hides its shadow while it is dragged; a tool is
// picked on its first touch, when userState is still 0, and a later touch on the mixer just starts
// its buzz again.
void CaramelMixScene::dragNodeTouchBegin(DragNode* node, Vec2 point)
{
    node->setLocalZOrder(kDragZOrder);
    const std::string& name = node->getName();
    if (name == "ingredient") {
        _showShadow(node->getTag(), false);
        return;
    }
    if (name == "tool_normal") {
        if (node->userState != 0)
            return;
        if (auto* dress = static_cast<ContainerNode*>(node->getUserData()))
            dress->showShadow(false);
        // The other tool is passed along because picking one sends the other away. The rest of the
        // arguments are this tool's turn, its target above the bowl, its action point, and the
        // offset and width of the area it may move in.
        pickTool(node, electricTool.get(), -90, Vec2(visibleSize.width / 2, bowlSprite->getPositionY()),
                 Vec2(51, 54), Vec2(255, 255), 225);
    } else if (name == "tool_electric") {
        if (node->userState != 0) {
            _toolElectricWork(true);
            return;
        }
        pickTool(node, spoonTool.get(), -30,
                 Vec2(visibleSize.width / 2 + 50, bowlSprite->getPositionY() + 150), Vec2(91, 56), Vec2(240, 345),
                 255);
    }
}

void CaramelMixScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    const std::string& name = node->getName();
    if (name == "ingredient") {
        // The node's own place decides, not its action point.
        if (bowlSprite && bowlSprite->getBoundingBox().containsPoint(node->getPosition())) {
            guideLayer->removeGuide();
            _addIngredient(node);
        } else {
            const int tag = node->getTag();
            MakeStepHelp::sendHome(
                node, tag, [this]() { return mayTouchIngredient(); }, [this, tag]() { _showShadow(tag, true); });
        }
        return;
    }
    if (name != "tool_normal" && name != "tool_electric")
        return;
    // Lifting the tool ends the sound, the bowl's shake and the turning of the contents. It also
    // cancels a pending spill, so a child who lets go in time keeps the batter.
    if (node->userState == 1) {
        AudioHelp::getInstance()->stopLoopEffect();
        bowlSprite->stopAllActions();
        mixPoint->stopCountMove();
        mixPoint->stop();
        if (inertia)
            inertia->stopInvoke();
        unschedule(kShakeBadKey);
    }
    _toolElectricWork(false);
}

void CaramelMixScene::_addIngredient(DragNode* node)
{
    static const char* const bowlLayers[kIngredientCount] = {"bowl_flour.png", "bowl_sugar.png"};
    const int tag = node->getTag();
    if (tag < 0 || tag >= kIngredientCount)
        return;
    // Marks the pour as running before anything else, so a landing or a delayed touch can't switch
    // a container on under it. _ingredientOut ends this state.
    _frozeIngredients(tag, true);
    node->setTouchEnabled(false);
    // Caught in its flight: the rest of the flight, its landing and its
    // delayed touch would otherwise run on under the pour.
    if (flights[tag]) {
        node->stopAction(flights[tag].get());
        flights[tag].reset();
    }
    node->stopActionByTag(kTouchOnTag);

    // The bowl's position is taken once, here, and the whole path of the pour is built from it.
    const Vec2 b = bowlSprite->getPosition();
    if (tag == kFlour)
        pourFlour(node, b);
    else
        pourPan(node, b);

    Sprite* layer = Sprite::createOrNull(localPath(bowlLayers[tag]));
    if (!layer)
        return;
    // The contents start unseen, wait 2 s and fade in over 1 s, so they show fully 3 s after the
    // drop. In pourPan that is the moment the stream stops.
    layer->setPosition(Vec2::ZERO);
    layer->setOpacity(0);
    batterNode->addChild(layer, kBowlLayerZOrder);
    layer->runAction(Sequence::create(DelayTime::create(2.0f), FadeIn::create(1.0f)));
}

void CaramelMixScene::pourFlour(DragNode* node, const Vec2& b)
{
    // The same pour as the classic flour's.
    ClassicPour pour;
    pour.approach = Vec2(100, 150);
    pour.sound = ClassicPour::Sound::PourPowder;
    pour.particle = "particle/pour_flour.plist";
    pour.foodPour = true;
    pour.motion = ClassicPour::Motion::Move;
    pour.by = Vec2(100, 200);
    pour.motionTime = 2.0f;
    // The callbacks run after this method has returned, so the first takes its own copy of pour; a
    // reference to the local would dangle. In order they start the powder, end it, send the
    // container out and finish the pour.
    const std::vector<FiniteTimeAction*> steps = pour.buildSteps(
        b,
        [node, pour]() {
            pour.playSound();
            if (ParticleSystemQuad* particle = makeParticle(pour.particle)) {
                particle->setRotation(90);
                particle->setPosition(actionPointInNode(node));
                // The name lets the next callback find this particle again; without it the powder
                // could not be stopped there.
                node->addChild(particle, kDragZOrder, "particle");
            }
            if (auto* container = static_cast<ContainerNode*>(node->getUserData()))
                container->pourFood(true, 2.0f);
        },
        [node]() {
            if (auto* particle = dynamic_cast<ParticleSystem*>(node->getChildByName("particle"))) {
                particle->stopSystem();
                particle->removeFromParent();
            }
        },
        [this, node]() { _ingredientOut(node); }, [this, node]() { pourEnded(node); });
    node->runAction(Sequence::create(steps));
}

// The steps last 0.5 + 0.5 s to reach and tilt, 2.0 s to pour, 0.5 + 1.0 s to wait and straighten,
// and 1.0 s to leave. _ingredientOut thus runs at 4.5 s and pourEnded at 5.5 s, well after the
// bowl's layer has faded in at 3 s.
void CaramelMixScene::pourPan(DragNode* node, const Vec2& b)
{
    node->runAction(Sequence::create(
        MoveTo::create(0.5f, b + Vec2(100, 180)), RotateBy::create(0.5f, -40), CallFunc::create([this, node]() {
            AudioHelp::getInstance()->playPourMilkEffect();
            Sprite* stream = Sprite::create(localPath("pan_sugar_1.png"));
            // The pan has turned by -40 and its children turn with it, so 40 brings the stream
            // upright again.
            stream->setRotation(40);
            stream->setAnchorPoint(Vec2(0.5f, 0.8f));
            stream->setPosition(actionPointInNode(node));
            node->addChild(stream, kDragZOrder, "stream");
            stream->runAction(
                RepeatForever::create(AnimationHelp::createAnimate(localPath("pan_sugar_"), 1, 2, true, true, 0.2f, 1)));
            if (auto* kettle = dynamic_cast<KettleNode*>(static_cast<ContainerNode*>(node->getUserData())))
                kettle->pourWater(2.0f);
        }),
        CircleMove::create(2.0f, b + Vec2(60, 200), 40, 360), CallFunc::create([node]() {
            // The stream fades and stays, unseen.
            if (Node* stream = node->getChildByName("stream")) {
                stream->stopAllActions();
                stream->runAction(FadeOut::create(0.5f));
            }
        }),
        DelayTime::create(0.5f), RotateTo::create(1.0f, 0), CallFunc::create([this, node]() { _ingredientOut(node); }),
        MoveBy::create(1.0f, Vec2(visibleSize.width, 0)), CallFunc::create([this, node]() { pourEnded(node); })));
}

// Last step of a pour, run once the container has left. The count and the tag together decide what
// follows: the flour at count 1 brings the pan, the pan at count 2 opens the stirring.
void CaramelMixScene::pourEnded(DragNode* node)
{
    ++addedCount;
    const int tag = node->getTag();
    if (tag == kFlour && addedCount == 1) {
        _showIngredient(kPan);
    } else if (tag == kPan && addedCount == 2) {
        // The picture has to be taken now, while the bowl holds the unmixed layers, because the
        // first batter picture removes them.
        _saveMixture();
        _showMixTools();
        AudioHelp::getInstance()->playEffect("vo_mix_ingredients.mp3");
        _finishAdd();
    }
    if (tag >= 0 && tag < kIngredientCount)
        flights[tag].reset();
    if (node == flourNode)
        flourNode = nullptr;
    if (node == panNode)
        panNode = nullptr;
    // The list may hold the last reference: remove it from its parent first.
    node->removeFromParent();
    // Erasing drops the list's reference, so node must not be used after this loop.
    for (auto it = ingredients.begin(); it != ingredients.end(); ++it) {
        if (it->get() == node) {
            ingredients.erase(it);
            break;
        }
    }
}

void CaramelMixScene::_ingredientOut(DragNode* node)
{
    AudioHelp::getInstance()->playEffect("ingredients_out.mp3");
    const Vec2 b = bowlSprite->getPosition();
    for (int i = 0; i < 2; ++i) {
        bowlSprite->runAction(Sequence::create(ScaleTo::create(0.17f, 1.05f), ScaleTo::create(0.17f, 1.0f)));
        if (ParticleSystemQuad* hearts = makeParticle("particle/heartParticle.plist")) {
            hearts->setPosition(b + Vec2(-50, 100));
            // Both bursts sit at the same place; the first is mirrored.
            if (i == 0)
                hearts->setScaleX(-1);
            hearts->setLocalZOrder(kDragZOrder);
            addChildToContentLayer(hearts);
        }
    }
    // Gives touch back to the other containers while this one is still on its way off the screen.
    _frozeIngredients(node->getTag(), false);
}

void CaramelMixScene::_saveMixture()
{
    const Size& size = bowlSprite->getContentSize();
    // Nothing waits on the file: without it a spill's reset shows an empty
    // bowl.
    if (!MakeStepHelp::saveContents(mixPoint, static_cast<int>(size.width), static_cast<int>(size.height), kSnapshot))
        log("CaramelMixScene: \"%s\" could not be saved", kSnapshot);
}

// Called after the last pour and again after a spill, so it builds both tools from nothing each
// time. They start untouchable, and flyIn receives mayTouch to decide about their touch.
void CaramelMixScene::_showMixTools()
{
    // A tool lands untouchable once the other has been picked.
    auto mayTouch = [this]() { return mayTouchTool(); };

    DragNode* spoon = _createDrageNode(localPath("spoon1.png"), true);
    if (spoon) {
        addChildToContentLayer(spoon);
        BWVisibleRect::setPositionAdapted(spoon, 520, 680, BorderType::CENTER, BorderType::CENTER);
        spoon->setName("tool_normal");
        ContainerNode* dress = ContainerNode::create(spoon);
        if (dress)
            dress->addShadow(localPath("spoon1_1.png"), Vec2::ZERO);
        spoon->setUserData(dress);
        spoon->setTouchEnabled(false);
        MakeStepHelp::flyIn(spoon, spoon->getPosition(), kFlyInDirection, 1.0f, 0, mayTouch);
    }
    // Assigned even when creation failed, so after a spill the member can't go on naming the
    // removed spoon. The same holds for electricTool below.
    spoonTool = spoon;

    DragNode* mixer = _createDrageNode(kMixerWaiting, true);
    if (mixer) {
        addChildToContentLayer(mixer);
        BWVisibleRect::setPositionAdapted(mixer, 224, 760, BorderType::CENTER, BorderType::CENTER);
        mixer->setName("tool_electric");
        mixer->setTouchEnabled(false);
        MakeStepHelp::flyIn(mixer, mixer->getPosition(), kFlyInDirection, 0.5f, 0, mayTouch, [mixer]() {
            if (ParticleSystemQuad* sparkle = makeParticle("particle/dec.plist")) {
                sparkle->setPosition(Vec2::ZERO);
                mixer->addChild(sparkle, kDragZOrder);
            }
        });
    }
    electricTool = mixer;

    AudioHelp::getInstance()->playEffect("present_in.mp3");
}

// ------------------------------------------------------------------ stirring

void CaramelMixScene::_finishAdd()
{
    // Runs once, after the pan's pour. A spill brings new tools but keeps mixPoint, so the
    // component and its listeners stay; calling this again would add a second set.
    inertia = InertiaComponent::create();
    mixPoint->addComponent(inertia);
    inertia->setInvokeAction(RotateBy::create(0, 60));
    inertia->addListners(InertiaComponent::kInvoking,
                         [this](RJComponent* c, OperateListner* e) { inertiaInvoking(c, e); });
    inertia->addListners(InertiaComponent::kCoasting, [this](RJComponent* c, OperateListner* e) { inertiaing(c, e); });
    inertia->addListners(InertiaComponent::kStopped, [](RJComponent*, OperateListner*) {});
    mixPercent = 0;
    isFast = false;
}

// Marks the tool as picked, brings up the bar, flies the tool over the bowl and grows the bowl.
// Touch stays off for the 1.0 s flight, because the picture, the limit area and the drag offset
// are replaced when it lands.
void CaramelMixScene::pickTool(DragNode* picked, DragNode* other, float turn, const Vec2& target,
                               const Vec2& actionPoint, const Vec2& limitMove, float limitWidth)
{
    picked->userState = 1;
    currentTool = picked;
    _showProgressBar();
    picked->setTouchEnabled(false);
    const bool electric = picked->getName() == "tool_electric";
    picked->runAction(Sequence::create(
        Spawn::create(RotateBy::create(1.0f, turn), MoveTo::create(1.0f, target)),
        CallFunc::create([this, picked, electric, limitMove, limitWidth]() {
            picked->setRotation(0);
            if (electric) {
                picked->setDragSprite(Sprite::create(kMixerInBowl));
                // The stick is a child named "stick" that the mixer alone gets; _finishMix looks
                // it up by that name and skips its step for the spoon.
                picked->addChild(Sprite::create(kStick), 0, "stick");
            } else {
                picked->setDragSprite(Sprite::create(localPath("spoon2.png")));
            }
            // The bowl has grown by now: its box is read here.
            const Rect box = bowlSprite->getBoundingBox();
            // The limit is in world space while the box is in contentLayer's, hence the
            // conversion. The spoon's area starts 255 by 255 from the box's origin and is 225
            // wide.
            picked->setLimitRect(Rect(contentLayer->convertToWorldSpace(box.origin + limitMove), Size(limitWidth, 345)));
            picked->resetOffset();
            picked->setTouchEnabled(true);
        })));
    picked->setActionPoint(actionPoint);
    moveArmed = false;
    // Takes 0.8 s against the tool's 1.0 s, so the bowl has its full size of 1.5 when the landing
    // callback reads its box.
    bowlSprite->runAction(Spawn::create(MoveTo::create(0.8f, Vec2(visibleSize.width / 2, bowlSprite->getPositionY())),
                                        ScaleTo::create(0.8f, 1.5f)));
    // The other tool leaves for good.
    if (other) {
        other->setTouchEnabled(false);
        other->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)));
    }
}

void CaramelMixScene::_showProgressBar()
{
    // On a pick after a spill the bar already exists: it is started again and slid back in, and
    // its callback and stages stay as they were set.
    if (progressBar) {
        progressBar->beginProgress(5.0f, false);
        _showBar(true);
        return;
    }
    progressBar = ProgressBar::create("content/common/progress/bar_h.png", "content/common/progress/face1.png",
                                      "content/common/progress/face2.png", "content/common/progress/face3.png",
                                      "content/common/progress/bar_mash_h.png", ProgressBar::kHorizontal);
    if (!progressBar) {
        log("CaramelMixScene: no progress bar");
        return;
    }
    addChildToUILayer(progressBar);
    // Stage 3 is the one set at 100 percent, so a full bar gives one of the two reports that
    // countFinish waits for.
    progressBar->stageCallback = [this](int stage) {
        if (stage != 3)
            return;
        log("===mix Over");
        countFinish();
    };
    progressBar->stopProgress();
    _showBar(true);
    progressBar->setPercentStage(33, 67, 100);
    // Never stepped by time: only the percent of each sample moves it.
    progressBar->beginProgress(5.0f, false);
}

void CaramelMixScene::_showBar(bool show) { MakeStepHelp::slideBar(progressBar, show); }

void CaramelMixScene::dragNodeTouchMoved(DragNode* node, Vec2 point)
{
    const std::string& name = node->getName();
    if ((name != "tool_normal" && name != "tool_electric") || node->userState != 1)
        return;
    if (bowlSprite->getBoundingBox().containsPoint(contentLayer->convertToNodeSpace(point))) {
        AudioHelp::getInstance()->playLoopEffect(name == "tool_electric" ? "stir_machine1.mp3" : "stir_spoon.mp3");
        // The mixer buzzes whichever tool stirs.
        _toolElectricWork(true);
        // The first move after a pick is not measured.
        if (!moveArmed) {
            moveArmed = true;
            return;
        }
        // Turns the drag distance into a speed, with the screen's diagonal held between 5 and 7.9.
        // An offset of 80 on a diagonal of 6 gives 80 / 80 * 6 / 6 = 1; a diagonal of 4 counts as
        // 5 and gives about 0.83.
        const float d = std::clamp(DeviceInfo::getDiagonal(), 5.0f, 7.9f);
        if (inertia)
            inertia->Invoke(node->getOffset().length() / 80 * d / 6);
    } else {
        AudioHelp::getInstance()->stopLoopEffect();
        mixPoint->stopCountMove();
        bowlSprite->stopAllActions();
    }
}

// Handles one stirring sample. The speed is capped, added to the percent and counted as a tick,
// and then judged, which chooses the shake and arms or cancels the timers.
void CaramelMixScene::inertiaInvoking(RJComponent*, OperateListner* event)
{
    // Once the mix is done, stirring changes nothing more.
    if (mixFinished || !event)
        return;
    const StirSpeedRule& rule = StirSpeedRule::kDefault;
    const float v = rule.capped(dynAny_cast<float>(event->getData()));
    log("data====%f", v);
    // The mixer passes a larger factor than the spoon, 0.4 against 0.3. It goes into the percent
    // alone; a tick counts the same for both tools.
    const double f = currentTool && currentTool->getName() == "tool_electric" ? 0.4 : 0.3;
    mixPercent = StirSpeedRule::addPercent(mixPercent, v, f, StirSpeedRule::Precision::FloatProduct);
    // May report a full bar and so finish the mix inside this call. The tick that follows then
    // does no harm, as the fifth picture was already reached and the count can't report it again.
    if (progressBar)
        progressBar->setPercent(mixPercent);
    _mixBatter();
    log("loadingPercent====%f", mixPercent);
    // The sample that finished the mix shakes, warns and arms nothing.
    if (mixFinished)
        return;

    // isFast feeds back into the judgement: it is set by the timer that a perfect sample arms and
    // cleared by a slow sample or a spill.
    const StirSpeedRule::Verdict verdict = rule.judge(v, isFast);
    switch (verdict.mode) {
    case StirSpeedRule::Mode::Slow:
        // A slow sample cancels both timers, so slowing down averts a spill. A perfect sample does
        // not cancel a spill that is already pending.
        unschedule(kShakeBadKey);
        isFast = false;
        unschedule(kFastShakeKey);
        _slow();
        break;
    case StirSpeedRule::Mode::Perfect:
        _perfect();
        // A timer that is already running is left alone, so its delay counts from the sample that
        // armed it and not from the latest one.
        if (verdict.arms && !isScheduled(kFastShakeKey))
            scheduleOnce([this](float dt) { caculateFastShake(dt); }, rule.timerDelay, kFastShakeKey);
        break;
    case StirSpeedRule::Mode::Fast:
        _fast();
        if (verdict.arms && !isScheduled(kShakeBadKey))
            scheduleOnce([this](float dt) { caculateShakeBad(dt); }, rule.timerDelay, kShakeBadKey);
        break;
    }
}

void CaramelMixScene::inertiaing(RJComponent*, OperateListner* event)
{
    // Coasting turns the contents but makes no progress.
    if (event)
        (void)dynAny_cast<float>(event->getData());
}

void CaramelMixScene::caculateFastShake(float) { isFast = true; }

void CaramelMixScene::caculateShakeBad(float)
{
    // Touch goes off for good here: this tool is removed in resetAfterSpill and a new one takes
    // its place.
    if (currentTool)
        currentTool->setTouchEnabled(false);
    mixPoint->stopCountMove();
    _mixBad();
}

void CaramelMixScene::_slow() {}

void CaramelMixScene::_perfect()
{
    // Passes the same two tags as _fast in swapped order, so each of the two shakes names the
    // other's tag as well as its own.
    MakeStepHelp::restartShake(bowlSprite, kFastShakeTag, kPerfectShakeTag, 11, 0.07f, restPoint());
}

void CaramelMixScene::_fast()
{
    watchOutPlayed().warn(this);
    MakeStepHelp::restartShake(bowlSprite, kPerfectShakeTag, kFastShakeTag, 15, 0.04f, restPoint());
}

void CaramelMixScene::_mixBatter()
{
    if (mixTicks >= kLastTick)
        return;
    ++mixTicks;
    if (mixTicks % kTicksPerStage != 0)
        return;
    const int stage = mixTicks / kTicksPerStage;
    // Clears the whole bowl first, so the raw layers go with the first picture and each later
    // picture replaces the one before.
    batterNode->removeAllChildren();
    Sprite* batter = Sprite::create(localPath("batter" + std::to_string(stage) + ".png"));
    batter->setPosition(Vec2::ZERO);
    batterNode->addChild(batter);
    if (stage == kLastStage)
        countFinish();
}

// Needs two reports, the full bar and the fifth batter picture, in either order. The bar depends
// on speed and the pictures on the number of samples, so fast stirring may fill the bar early and
// must still reach tick 750. Reports after the second are ignored.
void CaramelMixScene::countFinish()
{
    if (++finishCount != 2)
        return;
    mixPoint->stopAllActions();
    _finishMix();
    AudioHelp::getInstance()->stopLoopEffect();
}

void CaramelMixScene::_mixBad()
{
    AudioHelp::getInstance()->stopLoopEffect();
    _toolElectricWork(false);

    MakeStepHelp::spillSplashes(contentLayer, kSplatter);

    // The background carries the timing because the bowl's own actions are stopped on the way. It
    // zooms for 1 s, the bowl and tool leave during the next second, it zooms back for 1 s, and
    // the reset runs at 3 s.
    bgSprite->runAction(Sequence::create(
        ScaleTo::create(1.0f, 1.5f), CallFunc::create([this]() {
            bowlSprite->stopAllActions();
            bowlSprite->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, visibleSize.height / 2)));
            if (currentTool)
                currentTool->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 50)));
        }),
        DelayTime::create(1.0f), ScaleTo::create(1.0f, 1.0f), CallFunc::create([this]() { resetAfterSpill(); })));

    _showBar(false);
    // Both kinds of progress start over, so a report already made must go too. If the bar had
    // filled before the spill, the count would stand at 1, and the next mix would end on a single
    // report.
    finishCount = 0;
    mixTicks = 0;
    mixPercent = 0;
    isFast = false;
}

void CaramelMixScene::resetAfterSpill()
{
    // Picking a tool had grown the bowl to 1.5; it rolls in again at its first size, and the next
    // pick grows it anew.
    bowlSprite->setScale(1.0f);
    BWVisibleRect::setPositionAdapted(bowlSprite, 320 - visibleSize.width, 430, BorderType::CENTER,
                                      BorderType::CENTER);
    MakeStepHelp::rollIn(bowlSprite, visibleSize.width);

    if (spoonTool)
        spoonTool->removeFromParent();
    if (electricTool)
        electricTool->removeFromParent();
    // Nothing may read the removed tool; the new ones may be picked again.
    currentTool.reset();
    batterNode->removeAllChildren();

    const std::string snapshot = FileUtils::getInstance()->getWritablePath() + kSnapshot;
    // The texture cache works by path, so a picture loaded earlier under this name would be shown
    // in place of the file just saved by this screen.
    TextureCache::getInstance()->removeTextureForKey(snapshot);
    if (Sprite* unmixed = Sprite::createOrNull(snapshot)) {
        unmixed->setPosition(Vec2::ZERO);
        batterNode->addChild(unmixed);
    }

    _showMixTools();
}

void CaramelMixScene::_finishMix()
{
    // Set before anything else, so that samples still coming in return at once and can't arm a
    // timer again after the two cancellations below.
    mixFinished = true;
    // Nothing armed before the finish may spill it.
    unschedule(kShakeBadKey);
    unschedule(kFastShakeKey);

    bowlSprite->stopAllActions();
    AudioHelp::getInstance()->playEffect("present_out.mp3");
    if (DragNode* tool = currentTool.get()) {
        tool->setTouchEnabled(false);
        tool->stopAllActions();
        tool->setLocalZOrder(kDragZOrder);
        _toolElectricWork(false);
        if (auto* stick = dynamic_cast<Sprite*>(tool->getChildByName("stick"))) {
            // Stops the stick's animation and puts its still picture back, so it doesn't leave the
            // screen on whichever frame it had reached.
            stick->stopAllActions();
            stick->setTexture(kStick);
        }
        tool->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)));
    }
    FinishHelp::playFinish(uiLayer, []() { SceneManager::replaceTheScene<CaramelMakeBallScene>(true, -1); });
}

void CaramelMixScene::_toolElectricWork(bool on)
{
    // Whichever tool stirs; the beater is there only once the mixer has been
    // picked.
    MakeStepHelp::mixerWork(electricTool.get(), on, kBuzzTag);
}
