/*
 * Runs the mixing screen from empty bowl to finished batter. Ingredients come in two batches of
 * four; each one dropped on the bowl is poured and counted, and the last of a batch starts the
 * next step. The final step snapshots the unmixed bowl and brings in a spoon and an electric
 * mixer. Dragging the picked tool feeds the inertia component, whose samples drive both the
 * progress bar and the batter pictures. The mix ends when both are complete; stirring too fast for
 * too long throws the bowl away and restarts the stirring from the snapshot.
 */
#include "Scenes/Classic/ClassicMixScene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "Depends/Extension/DragNode.h"
#include "DeviceInfo.h"
#include "Depends/Extension/ProgressBar.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/FinishHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "Depends/Utils/MakeStepHelp.h"
#include "Depends/Utils/SpacedWarning.h"
#include "Depends/Utils/StirSpeedRule.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "GuideLayer.h"
#include "InertiaComponent.h"
#include "OperateListner.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicRollBallScene.h"
#include "Scenes/Classic/ClassicRollScene.h"
#include "Scenes/Classic/ClassicPour.h"
#include "ScreenFactory.h"
#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "Unit/MixPoint.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/JumpBy.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/RemoveSelf.h"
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

// Indexes 0 to 3 form the first batch and 4 to 7 the second, so this has to stay twice kBatchSize.
// _showIngredientsStep and ingredientCounted both build on that split.
constexpr int kIngredientCount = 8;
constexpr int kBatchSize = 4;
constexpr int kEggIndex = 7;
// Containers rest at a local z order equal to their index, 0 to 7, so 20 lifts whatever is held
// above the rest.
constexpr int kDragZOrder = 20;
constexpr int kBowlPictureZOrder = 5;
constexpr int kHeartZOrder = 20;
constexpr float kFlyInDirection = 3;
// A batch becomes touchable this long after the ingredient's fly-in delay.
constexpr float kBatchTouchAt = 2.0f;
constexpr float kFadeDelay = 2.0f;
// The egg needs longer than a pour: its cracked picture opens 3.5 s after the drop, so the bowl's
// egg picture waits until 4.0 s.
constexpr float kEggFadeDelay = 4.0f;

// One row of the container table: the drag sprite, its shadow, its front
// and its contents; an empty name means no such part.
struct ContainerRow {
    const char* container;
    const char* shadow;
    const char* front;
    const char* contents;
};

// Where each ingredient rests, its action point and its fly-in delay.
struct Placement {
    Vec2 place;
    Vec2 actionPoint;
    float delay;
};

// Indexed by ingredient, with the delays starting again at 0.5 s for the second batch. The zero
// action points are not applied: index 5 takes its point from kFlavourActionPoints and the egg is
// given none.
const Placement kPlacements[kIngredientCount] = {
    {Vec2(200, 750), Vec2(8, 234), 0.5f},   {Vec2(485, 760), Vec2(19, 298), 1.0f},
    {Vec2(530, 535), Vec2(56, 170), 1.5f},  {Vec2(540, 360), Vec2(8, 103), 2.0f},
    {Vec2(230, 770), Vec2(20, 230), 0.5f},  {Vec2(500, 760), Vec2::ZERO, 1.0f},
    {Vec2(520, 518), Vec2(40, 60), 1.5f},   {Vec2(518, 318), Vec2::ZERO, 2.0f},
};

// The flavour's action point, by foodType.
const Vec2 kFlavourActionPoints[] = {Vec2(64, 284), Vec2(11, 114), Vec2(35, 90), Vec2(27, 120), Vec2(21, 112)};
// Has to match the entries of kFlavourActionPoints and the flavour rows 5 to 9 in both the
// container table and the bowl pictures.
constexpr int kFlavourKinds = 5;

// The table row of an ingredient; -1 for a flavour outside the table.
int rowOf(int index)
{
    // The five flavours take up rows 5 to 9, so later ingredients shift by four. With foodType 2,
    // index 5 gives row 7 (mint); butter, index 6, is row 10 and the egg, index 7, is row 11.
    if (index < 5)
        return index;
    if (index == 5) {
        const int kind = GameDataManager::getInstance()->foodType;
        if (kind < 0 || kind >= kFlavourKinds) {
            log("===no flavour container for foodType %d", kind);
            return -1;
        }
        return 5 + kind;
    }
    return index + 4;
}

// Returns null after logging when the particle cannot be made, so callers test the result and go
// on without the effect.
ParticleSystemQuad* makeParticle(const std::string& file)
{
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (!particle)
        log("ClassicMixScene: no particle \"%s\"", file.c_str());
    return particle;
}

}  // namespace

Scene* ClassicMixScene::scene() { return ScreenFactory::scene<ClassicMixScene>(); }

ClassicMixScene* ClassicMixScene::create() { return ScreenFactory::create<ClassicMixScene>(); }

ClassicMixScene::ClassicMixScene() = default;

ClassicMixScene::~ClassicMixScene() { ingredients.clear(); }

bool ClassicMixScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Has to come before the first localPath call, because the bare picture names used on this
    // screen belong to the folder set there.
    _initData();

    bgSprite = Sprite::create(localPath("bg.jpg"));
    bgSprite->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChildToBGLayer(bgSprite);

    // The bowl does not exist during the first 0.5 s. The hint follows at 3.5 s, when the flour,
    // which starts flying 1.0 s after the bowl appears, has been created and placed.
    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this]() {
                                   _showBowl();
                                   _showIngredientsStep(0);
                                   AudioHelp::getInstance()->playEffect("vo_add_ingredients.mp3");
                               }),
                               DelayTime::create(3.0f), CallFunc::create([this]() { showFirstHint(); })));

    uiLayoutLayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("music_make.mp3");
    return true;
}

void ClassicMixScene::_initData() { setExPath("content/make/classic/make1/"); }

void ClassicMixScene::onEnter() { ExtensionScene::onEnter(); }

DragNode* ClassicMixScene::getIngredientNode(int index) const
{
    // Same order as the field table in _showIngredient; change both together, or an index would
    // name different nodes in the two places.
    DragNode* const byIndex[kIngredientCount] = {waterNode,      flourNode,   saltNode,   sugarNode,
                                                 brownSugarNode, flavourNode, butterNode, eggNode};
    return index >= 0 && index < kIngredientCount ? byIndex[index] : nullptr;
}

void ClassicMixScene::showFirstHint()
{
    if (!flourNode || !bowl)
        return;
    // The nodes sit in contentLayer but the hint is drawn in guideLayer, so each point goes
    // through world space to stay on target if the two layers are placed differently.
    auto inGuide = [this](const Vec2& p) {
        return guideLayer->convertToNodeSpace(contentLayer->convertToWorldSpace(p));
    };
    guideLayer->showGuideMove(inGuide(flourNode->getPosition()), inGuide(bowl->getPosition()), 0);
    guideLayer->showGuideRotateLeft(inGuide(flourNode->getPosition() + Vec2(-100, -100)), 0.2f);
}

void ClassicMixScene::_showBowl()
{
    bowl = Sprite::create(localPath("bowl.png"));
    addChildToContentLayer(bowl);
    // Starts one full screen width left of its place at x 210, and the same width is handed to
    // rollIn. resetAfterBadMix repeats this pair of lines, so change them together.
    BWVisibleRect::setPositionAdapted(bowl, 210 - visibleSize.width, 430, BorderType::CENTER, BorderType::CENTER);
    MakeStepHelp::rollIn(bowl, visibleSize.width);

    // The mix point sits in the centre of the bowl and carries batterNode. Turning it spins the
    // batter while the bowl stands still, and moving or scaling the bowl takes the batter along.
    mixPoint = MixPoint::create();
    const Size& size = bowl->getContentSize();
    mixPoint->setPosition(Vec2(size.width / 2, size.height / 2));
    bowl->addChild(mixPoint);

    batterNode = Node::create();
    batterNode->setPosition(Vec2::ZERO);
    mixPoint->addChild(batterNode);
}

void ClassicMixScene::_showIngredientsStep(int step)
{
    switch (step) {
    case 0:
    case 1:
        // Step 0 shows indexes 0 to 3, step 1 shows 4 to 7.
        for (int i = 0; i < kBatchSize; ++i)
            _showIngredient(step * kBatchSize + i);
        break;
    case 2:
        // The snapshot has to be taken before any stirring, because _mixBatter throws the
        // ingredient pictures away at its first stage and resetAfterBadMix needs them back.
        _saveMixture();
        _showMixTools();
        AudioHelp::getInstance()->playEffect("vo_mix_ingredients.mp3");
        _finishAdd();
        break;
    default:
        break;
    }
}

void ClassicMixScene::_showIngredient(int index)
{
    if (index < 0 || index >= kIngredientCount)
        return;
    DragNode* node = _createContainer(index, index == 0);
    // Without a container nothing is registered: the list and the field stay as they were.
    if (!node)
        return;
    ingredients.push_back(node);

    // Maps the index to the field that holds the node, so that one routine can fill all eight.
    DragNode** fields[kIngredientCount] = {&waterNode,      &flourNode,   &saltNode,   &sugarNode,
                                           &brownSugarNode, &flavourNode, &butterNode, &eggNode};
    *fields[index] = node;
    const Placement& placement = kPlacements[index];
    if (index == 5) {
        const int kind = GameDataManager::getInstance()->foodType;
        if (kind >= 0 && kind < kFlavourKinds)
            node->setActionPoint(kFlavourActionPoints[kind]);
    } else if (index != kEggIndex) {
        node->setActionPoint(placement.actionPoint);
    }
    BWVisibleRect::setPositionAdapted(node, placement.place.x, placement.place.y, BorderType::CENTER,
                                      BorderType::CENTER);

    const float d = placement.delay;
    runAction(Sequence::create(DelayTime::create(d), CallFunc::create([]() {
                                   AudioHelp::getInstance()->playEffect("ingredients_fly_in.mp3");
                               })));
    // Untouchable in flight and until the whole batch is on the table, so
    // that nothing can be poured while the others still come.
    const Vec2 place = node->getPosition();
    // The delay and the number after it add up to kBatchTouchAt for each ingredient, for example
    // 0.5 + 1.5 or 2.0 + 0. A delay above 2.0 would turn the second number negative.
    MakeStepHelp::flyIn(node, place, static_cast<int>(kFlyInDirection), d, kBatchTouchAt - d,
                        [this]() { return mayTouchIngredient(); });
}

DragNode* ClassicMixScene::_createContainer(int index, bool kettle)
{
    // Addressed by rowOf, and bowlPictures in _addIngredient follows the same order. A row added
    // or moved here has to be added or moved there too.
    static const ContainerRow rows[] = {
        {"waiter_down.png", "waiter_shadow.png", "waiter_on.png", "waiter1.png"},
        {"flour_down.png", "flour_shadow.png", "flour_on.png", ""},
        {"salt.png", "salt_shadow.png", "", ""},
        {"sugar_down.png", "sugar_shadow.png", "sugar_on.png", "sugar.png"},
        {"brown_sugar1.png", "brown_sugar1_2.png", "brown_sugar1_1.png", ""},
        {"vanilla1.png", "vanilla1_2.png", "vanilla1_1.png", ""},
        {"chocolate_2.png", "chocolate_3.png", "chocolate_1.png", "chocolate.png"},
        {"mint_plate.png", "mint_plate_shadow.png", "", "mint.png"},
        {"strawberry_2.png", "strawberry_3.png", "strawberry_1.png", "strawberry.png"},
        {"chocolate_chips_2.png", "chocolate_chips_3.png", "chocolate_chips_1.png", "chocolate_chips.png"},
        {"butter_1.png", "butter_shadow.png", "", "butter.png"},
        {"egg1.png", "egg.png", "", ""},
    };
    const int row = rowOf(index);
    if (row < 0)
        return nullptr;
    const ContainerRow& names = rows[row];

    // Switched on by its batch once the batch has landed.
    DragNode* node = _createDrageNode(localPath(names.container), false);
    if (!node)
        return nullptr;
    addChildToContentLayer(node);
    // The tag is the ingredient's index from here on: shadows, freezing, pouring and batch
    // counting all find their node by it. The matching z order lets later containers overlap
    // earlier ones.
    node->setTag(index);
    node->setLocalZOrder(index);
    node->setName("ingredient");

    const std::string shadow = names.shadow, front = names.front, contents = names.contents;
    ContainerNode* container = nullptr;
    // Only the water is a kettle, which has its own water and pouring; the others use the plain
    // container with optional food.
    if (kettle) {
        KettleNode* kettleNode = KettleNode::create(node);
        container = kettleNode;
        if (kettleNode && !contents.empty())
            kettleNode->addWater(localPath(contents), localPath(contents), Vec2::ZERO);
    } else {
        container = ContainerNode::create(node);
        if (container && !contents.empty())
            container->addFood(localPath(contents), "", Vec2::ZERO);
    }
    if (container) {
        if (!shadow.empty())
            container->addShadow(localPath(shadow), Vec2::ZERO);
        if (!front.empty())
            container->addFront(localPath(front));
    }
    // Stored as a ContainerNode pointer even for the kettle, because readers cast it back to
    // exactly that type. It is null when no container could be made, so they test it first.
    node->setUserData(container);
    return node;
}

void ClassicMixScene::dragNodeTouchBegin(DragNode* node, Vec2 point)
{
    node->setLocalZOrder(kDragZOrder);
    const std::string& name = node->getName();
    if (name == "ingredient") {
        _showShadow(node->getTag(), false);
        return;
    }
    if (name != "tool_normal" && name != "tool_electric")
        return;
    // A tool's userState is 0 while it waits and 1 once picked. The first touch only picks it; the
    // mixer's motor starts with touches after that.
    if (node->userState == 0) {
        if (name == "tool_normal")
            pickSpoon();
        else
            pickElectric();
    } else if (name == "tool_electric") {
        _toolElectricWork(true);
    }
}

void ClassicMixScene::dragNodeTouchEnded(DragNode* node, Vec2 point)
{
    const std::string& name = node->getName();
    if (name == "ingredient") {
        // The node's own place decides, not its action point.
        if (bowl && bowl->getBoundingBox().containsPoint(node->getPosition())) {
            guideLayer->removeGuide();
            _addIngredient(node);
        } else {
            // The callback keeps the tag and not the node: _showShadow searches the list when it
            // is called, so an ingredient that has left the list by then is simply not found.
            const int tag = node->getTag();
            MakeStepHelp::sendHome(
                node, tag, [this]() { return mayTouchIngredient(); }, [this, tag]() { _showShadow(tag, true); });
        }
        return;
    }
    if (name == "tool_normal" || name == "tool_electric") {
        // Letting go ends the whole stir: sound, shake, counting and inertia stop, and the count
        // starts again from zero with the next touch.
        if (node->userState == 1) {
            AudioHelp::getInstance()->stopLoopEffect();
            bowl->stopAllActions();
            mixPoint->stopCountMove();
            mixPoint->stop();
            m_nMixCount = 0;
            if (inertia)
                inertia->stopInvoke();
            // The same key as kShakeBadKey further down. If the two differed, a bad mix armed
            // while stirring would still strike after the tool was released.
            unschedule("caculateShakeBad");
        }
        _toolElectricWork(false);
    }
}

void ClassicMixScene::_addIngredient(DragNode* node)
{
    static const char* const bowlPictures[] = {
        "bowl_water.png",     "bowl_flour.png",      "bowl_salt.png",       "bowl_sugar.png",
        "bowl_brown_sugar.png", "bowl_vanilla.png",  "bowl_chocolate.png",  "bowl_mint.png",
        "bowl_strawberry.png", "bowl_chocolate_chips.png", "bowl_butter.png", "bowl_egg3.png",
    };
    const int index = node->getTag();
    // Freezes all ingredients before the pour begins, so a second one cannot be picked up while
    // this one is still emptying.
    _frozeIngredients(index, true);
    const int row = rowOf(index);

    const Vec2 offset = ClassicPour::pictureOffsetOf(index, GameDataManager::getInstance()->foodType);
    const float fadeDelay = index == kEggIndex ? kEggFadeDelay : kFadeDelay;

    node->setTouchEnabled(false);
    const Vec2 b = bowl->getPosition();
    // The egg is cracked in a sequence of its own; every other ingredient follows the steps of
    // ClassicPour.
    if (index == kEggIndex)
        pourEgg(node, b);
    else
        startPour(node, index, b);

    if (row < 0)
        return;
    Sprite* picture = Sprite::createOrNull(localPath(bowlPictures[row]));
    if (!picture)
        return;
    picture->setPosition(offset);
    picture->setOpacity(0);
    // Hanging the picture under batterNode makes it part of the snapshot and lets the first batter
    // stage remove it with the others.
    batterNode->addChild(picture, kBowlPictureZOrder);
    picture->runAction(Sequence::create(DelayTime::create(fadeDelay), FadeIn::create(1.0f),
                                        CallFunc::create([this]() { guideLayer->removeGuide(); })));
}

void ClassicMixScene::startPour(DragNode* node, int index, const Vec2& b)
{
    const int kind = GameDataManager::getInstance()->foodType;
    const ClassicPour pour = ClassicPour::of(index, kind);
    // The lid flies up and away on its own action while the container goes on to the bowl, and is
    // hidden after landing, since it would otherwise stay in view beside the container.
    if (pour.hasLid) {
        if (Node* lid = node->getChildByName("front"))
            lid->runAction(Sequence::create(JumpBy::create(1.0f, Vec2(100, 600), visibleSize.height, 1),
                                            CallFunc::create([lid]() { lid->setVisible(false); })));
    }
    // ClassicPour decides the movement and timing; the four callbacks supply what this screen does
    // when the pour starts, stops, is finished and is counted.
    std::vector<FiniteTimeAction*> steps = pour.buildSteps(
        b, [this, node, index]() { pourStarted(node, index); }, [this, node, index]() { pourStopped(node, index); },
        [this, node]() { _ingredientOut(node); }, [this, node]() { ingredientCounted(node); });
    node->runAction(Sequence::create(steps));
}

void ClassicMixScene::pourStarted(DragNode* node, int index)
{
    const int kind = GameDataManager::getInstance()->foodType;
    const ClassicPour pour = ClassicPour::of(index, kind);
    pour.playSound();
    // The action point is turned into the container's own coordinates because the particles become
    // its children and have to move with it.
    const Vec2 at = node->convertToNodeSpace(node->getWorldSpaceActionPoint());
    auto addParticle = [node, at](ParticleSystemQuad* particle, const std::string& name) {
        particle->setPosition(at);
        particle->setRotation(90);
        node->addChild(particle, 20, name);
    };
    const std::vector<std::string>& textures = pour.textures;
    // Several textures give one particle system each, named particle0, particle1 and so on. A
    // single texture, or none, gives one system named "particle", which keeps the texture from its
    // own file if the list is empty.
    if (textures.size() > 1) {
        for (size_t i = 0; i < textures.size(); ++i) {
            ParticleSystemQuad* particle = makeParticle(pour.particle);
            if (!particle)
                continue;
            if (Texture2D* texture = TextureCache::getInstance()->addImage(localPath(textures[i])))
                particle->setTexture(texture);
            // pourStopped finds the systems by these names, so both sides have to spell them
            // alike.
            addParticle(particle, "particle" + std::to_string(i));
        }
    } else if (ParticleSystemQuad* particle = makeParticle(pour.particle)) {
        if (!textures.empty())
            if (Texture2D* texture = TextureCache::getInstance()->addImage(localPath(textures.front())))
                particle->setTexture(texture);
        addParticle(particle, "particle");
    }

    auto* container = static_cast<ContainerNode*>(node->getUserData());
    if (index == 0) {
        if (auto* kettle = dynamic_cast<KettleNode*>(container))
            kettle->pourWater(2.0f);
    } else if (pour.foodPour && container) {
        container->pourFood(true, 2.0f);
    }
    // Brown sugar shows its pouring state by swapping the container's picture; pourStopped puts
    // the first picture back.
    if (index == 4)
        node->getDragSprite()->setTexture(localPath("brown_sugar2.png"));
}

void ClassicMixScene::pourStopped(DragNode* node, int index)
{
    auto stopParticle = [node](const std::string& name) {
        if (auto* particle = dynamic_cast<ParticleSystem*>(node->getChildByName(name))) {
            particle->stopSystem();
            particle->removeFromParent();
        }
    };
    stopParticle("particle");
    // Names that were not used are not found and do nothing. The bound has to cover the longest
    // texture list a pour can have, here three.
    for (int i = 0; i < 3; ++i)
        stopParticle("particle" + std::to_string(i));
    if (index == 4)
        node->getDragSprite()->setTexture(localPath("brown_sugar1.png"));
}

// Counted from the drop, the egg moves to the right edge of the bowl (0.5 s), hops twice (1.0 s),
// is replaced by the cracked picture, which opens at 3.5 s, and is counted at 4.5 s.
void ClassicMixScene::pourEgg(DragNode* egg, const Vec2& b)
{
    const float halfBowl = bowl->getContentSize().width / 2;
    egg->runAction(Sequence::create(
        MoveTo::create(0.5f, b + Vec2(halfBowl, 0)), JumpBy::create(1.0f, Vec2::ZERO, 20, 2),
        CallFunc::create([this, egg]() {
            egg->setVisible(false);
            Sprite* cracked = Sprite::create(localPath("bowl_egg1.png"));
            // The cracked egg is a child of the content layer, not of the hidden egg, so it has to
            // be placed in that layer's coordinates to appear where the whole egg was.
            cracked->setPosition(contentLayer->convertToNodeSpace(egg->getWorldSpaceActionPoint()));
            cracked->setLocalZOrder(kDragZOrder);
            addChildToContentLayer(cracked);
            // The callback below runs three seconds later on another node's action, so it holds a
            // reference of its own to keep the egg alive until it is counted.
            RefPtr<DragNode> keep(egg);
            cracked->runAction(Sequence::create(
                MoveTo::create(0.5f, bowl->getPosition() + Vec2(0, 60)),
                CallFunc::create([]() { AudioHelp::getInstance()->playAddEggEffect(); }), DelayTime::create(1.5f),
                CallFunc::create([this, cracked]() { cracked->setTexture(localPath("bowl_egg2.png")); }),
                DelayTime::create(1.0f), CallFunc::create([this, keep]() {
                    // Does for the egg what _ingredientOut does for a pour: gives the other
                    // ingredients their touch back. Without it they would stay locked.
                    _frozeIngredients(kEggIndex, false);
                    ingredientCounted(keep.get());
                }),
                RemoveSelf::create()));
        })));
}

void ClassicMixScene::ingredientCounted(DragNode* node)
{
    ++addedCount;
    // The second batch appears only after all four of the first are counted, so the total reaches
    // exactly 4 with a tag below 4 and 8 with a tag of 4 or more.
    const bool firstBatch = node->getTag() < kBatchSize;
    if (firstBatch && addedCount == kBatchSize)
        _showIngredientsStep(1);
    else if (!firstBatch && addedCount == kIngredientCount)
        _showIngredientsStep(2);
    // The search comes after the step call because _showIngredientsStep(1) appends to the same
    // list, which could invalidate an iterator taken earlier.
    for (auto it = ingredients.begin(); it != ingredients.end(); ++it) {
        if (it->get() == node) {
            ingredients.erase(it);
            break;
        }
    }
    // Last on purpose: the list's reference is already gone, so leaving the parent may release the
    // node, and nothing here may use it afterwards.
    node->removeFromParent();
}

void ClassicMixScene::_ingredientOut(DragNode* node)
{
    AudioHelp::getInstance()->playEffect("ingredients_out.mp3");
    const Vec2 b = bowl->getPosition();
    for (int i = 0; i < 2; ++i) {
        bowl->runAction(Sequence::create(ScaleTo::create(0.17f, 1.05f), ScaleTo::create(0.17f, 1.0f)));
        // Two bursts start from the same point, the first mirrored so that the hearts spread to
        // both sides. The bowl still bounces if the particle is missing.
        if (ParticleSystemQuad* hearts = makeParticle("particle/heartParticle.plist")) {
            hearts->setPosition(b + Vec2(-50, 100));
            if (i == 0)
                hearts->setScaleX(-1);
            hearts->setLocalZOrder(kHeartZOrder);
            addChildToContentLayer(hearts);
        }
    }
    // The next ingredient may be taken from here on, before this one has been counted and removed.
    _frozeIngredients(node->getTag(), false);
}

void ClassicMixScene::_showShadow(int tag, bool visible)
{
    for (const RefPtr<DragNode>& node : ingredients)
        if (node->getTag() == tag && node->getUserData())
            static_cast<ContainerNode*>(node->getUserData())->showShadow(visible);
}

void ClassicMixScene::_frozeIngredients(int tag, bool freeze)
{
    // A pour runs from its drop until its unfreeze.
    pouring = freeze;
    // Freezing ignores the tag and locks all of them. Unfreezing skips the tag just poured, so an
    // emptied container cannot be dragged again before it is removed.
    for (const RefPtr<DragNode>& node : ingredients) {
        if (freeze)
            node->setTouchEnabled(false);
        else if (node->getTag() != tag)
            node->setTouchEnabled(true);
    }
}

void ClassicMixScene::_saveMixture()
{
    const Size& size = bowl->getContentSize();
    // A failed save is logged by the engine; after a bad mix the bowl then
    // stays empty until the first batter picture.
    MakeStepHelp::saveContents(mixPoint, static_cast<int>(size.width), static_cast<int>(size.height), "mixture.png");
}

// ------------------------------------------------------------------ stirring

namespace {

// Timer names for scheduling, checking and cancelling. Each timer has to use one and the same key
// throughout, or a cancelled one would still fire.
const char* const kShakeBadKey = "caculateShakeBad";
const char* const kFastShakeKey = "caculateFastShake";
const char* const kShakeKey = "caculateShake";
const char* const kMixerWaiting = "content/make/common/agitator.png";
const char* const kMixerInBowl = "content/make/common/agitator1.png";
const char* const kStick = "content/make/common/agitator1_1.png";
constexpr int kFlavourFolders = 5;
// Six stages of 150 ticks make 900, the value of kLastTick. If ticking ended earlier, stage 6 and
// the finish it reports would never come.
constexpr int kTicksPerStage = 150;
constexpr int kLastTick = 900;
constexpr int kLastStage = 6;

// The speed check's warning, shared by every mixing screen of the process.
SpacedWarning& watchOutWarning()
{
    // A local static outlives the scene, so the spacing between two warnings carries over from one
    // mixing screen to the next; onExit therefore has to tell it that its screen is gone.
    static SpacedWarning warning("vo_watch_out.mp3");
    return warning;
}

// The count-based check keeps a flag of its own.
SpacedWarning& countCheckWarning()
{
    static SpacedWarning warning("vo_watch_out.mp3");
    return warning;
}

// A tool's limit: the bowl's box (in the content layer) moved and resized.
Rect toolLimit(const Node* bowl, const Node* layer, const Vec2& move, const Size& size)
{
    // Only the corner comes from the bowl and is converted to world space. The size is used as
    // given, so a bowl of another scale shifts the limit without resizing it.
    const Rect box = bowl->getBoundingBox();
    return Rect(layer->convertToWorldSpace(box.origin + move), size);
}

}  // namespace

bool ClassicMixScene::isWarned() { return watchOutWarning().isWarned(); }

bool ClassicMixScene::isCountCheckWarned() { return countCheckWarning().isWarned(); }

// Where the bowl stands while it is stirred; the shakes are given this point and _checkMoveSpeed
// puts the bowl back on it.
Vec2 ClassicMixScene::restPoint() const
{
    return BWVisibleRect::getPositionAdapted(Vec2(320, 430), BorderType::CENTER, BorderType::CENTER);
}

void ClassicMixScene::onExit()
{
    // A warning's spacing that this screen can no longer time ends now.
    watchOutWarning().screenLeft(this);
    countCheckWarning().screenLeft(this);
    ExtensionScene::onExit();
}

// Runs after the last ingredient and again after each bad mix. The mixer starts at 0.5 s and the
// spoon at 1.0 s, and both stay untouchable until they have landed.
void ClassicMixScene::_showMixTools()
{
    // A tool lands untouchable once the other has been picked.
    auto mayTouch = [this]() { return mayTouchTool(); };

    DragNode* spoon = _createDrageNode(localPath("spoon2.png"), true);
    if (spoon) {
        addChildToContentLayer(spoon);
        BWVisibleRect::setPositionAdapted(spoon, 530, 480, BorderType::CENTER, BorderType::CENTER);
        spoon->setName("tool_normal");
        spoon->setTouchEnabled(false);
        const Vec2 place = spoon->getPosition();
        MakeStepHelp::flyIn(spoon, place, static_cast<int>(kFlyInDirection), 1.0f, 0, mayTouch);
    }
    spoonTool = spoon;

    DragNode* mixer = _createDrageNode(kMixerWaiting, true);
    if (mixer) {
        addChildToContentLayer(mixer);
        BWVisibleRect::setPositionAdapted(mixer, 430, 780, BorderType::CENTER, BorderType::CENTER);
        mixer->setName("tool_electric");
        mixer->setTouchEnabled(false);
        const Vec2 place = mixer->getPosition();
        MakeStepHelp::flyIn(mixer, place, static_cast<int>(kFlyInDirection), 0.5f, 0, mayTouch,
                            [mixer]() {
                                if (ParticleSystemQuad* sparkle = makeParticle("particle/dec.plist")) {
                                    sparkle->setPosition(Vec2::ZERO);
                                    mixer->addChild(sparkle, 20);
                                }
                            });
    }
    electricTool = mixer;

    AudioHelp::getInstance()->playEffect("present_in.mp3");
}

// Runs once, with the first set of tools. The component stays on the mix point through a bad mix,
// so a retry needs no second one; _mixBad resets the counters itself.
void ClassicMixScene::_finishAdd()
{
    inertia = InertiaComponent::create();
    mixPoint->addComponent(inertia);
    inertia->setInvokeAction(RotateBy::create(0, 60));
    // Only the invoking event, sent while the tool is being moved, makes progress. The other two
    // events are heard but change nothing.
    inertia->addListners(InertiaComponent::kInvoking,
                         [this](RJComponent* c, OperateListner* e) { inertiaInvoking(c, e); });
    inertia->addListners(InertiaComponent::kCoasting, [this](RJComponent* c, OperateListner* e) { inertiaing(c, e); });
    inertia->addListners(InertiaComponent::kStopped, [](RJComponent*, OperateListner*) {});
    mixPercent = 0;
    perfectFlag = fastFlag = badMixGuard = fourthFlag = false;
}

// Shared part of picking either tool: the tool flies to the bowl in 1.0 s while the bowl grows in
// the middle, and the arrived callback then fits it with its stirring picture and limits.
void ClassicMixScene::pickTool(DragNode* picked, DragNode* other, float turn, const Vec2& target,
                               const Vec2& actionPoint, const std::function<void()>& arrived)
{
    picked->userState = 1;
    currentTool = picked;
    _showProgressBar();
    picked->setTouchEnabled(false);
    // On arrival the order matters: the flight's turn is undone for the new picture, the limits
    // are set, the drag offset is cleared, and only then can the tool be touched, so no drag runs
    // without limits.
    picked->runAction(Sequence::create(Spawn::create(RotateBy::create(1.0f, turn), MoveTo::create(1.0f, target)),
                                       CallFunc::create([picked, arrived]() {
                                           picked->setRotation(0);
                                           arrived();
                                           picked->resetOffset();
                                           picked->setTouchEnabled(true);
                                       })));
    picked->setActionPoint(actionPoint);
    // Takes 0.8 s against the tool's 1.0 s, so the bowl has its final place and size when the
    // limits are read from its box. Making it slower than the flight would give limits from a bowl
    // still moving.
    bowl->runAction(Spawn::create(MoveTo::create(0.8f, Vec2(visibleSize.width / 2, bowl->getPositionY())),
                                  ScaleTo::create(0.8f, 1.5f)));
    // The other tool leaves for good.
    if (other) {
        other->setTouchEnabled(false);
        other->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)));
    }
}

void ClassicMixScene::pickSpoon()
{
    DragNode* spoon = spoonTool.get();
    // The bowl's box is read on arrival, when it has grown.
    pickTool(spoon, electricTool.get(), -90, Vec2(visibleSize.width / 2, bowl->getPositionY()), Vec2(51, 54),
             [this, spoon]() {
                 spoon->setDragSprite(Sprite::create(localPath("spoon1.png")));
                 spoon->setLimitRect(toolLimit(bowl, contentLayer, Vec2(225, 255), Size(240, 375)));
             });
}

void ClassicMixScene::pickElectric()
{
    DragNode* mixer = electricTool.get();
    pickTool(mixer, spoonTool.get(), -30, Vec2(visibleSize.width / 2 + 50, bowl->getPositionY() + 150),
             Vec2(91, 56), [this, mixer]() {
                 mixer->setDragSprite(Sprite::create(kMixerInBowl));
                 // Placed behind the mixer's own picture. _finishMix looks it up by this name to
                 // put its picture back.
                 mixer->addChild(Sprite::create(kStick), -1, "stick");
                 mixer->setLimitRect(toolLimit(bowl, contentLayer, Vec2(210, 300), Size(270, 375)));
             });
}

void ClassicMixScene::_showProgressBar()
{
    // After a bad mix the bar still exists with its callback and stages, so it is only restarted
    // and slid back in.
    if (progressBar) {
        progressBar->beginProgress(5.0f, false);
        _showBar(true);
        return;
    }
    progressBar = ProgressBar::create("content/common/progress/bar_h.png", "content/common/progress/face1.png",
                                      "content/common/progress/face2.png", "content/common/progress/face3.png",
                                      "content/common/progress/bar_mash_h.png", ProgressBar::kHorizontal);
    if (!progressBar) {
        log("ClassicMixScene: no progress bar");
        return;
    }
    addChildToUILayer(progressBar);
    BWVisibleRect::setPositionAdapted(progressBar, 320, 550, BorderType::CENTER, BorderType::TOP);
    // Stage 3 is one of the two finish signals; the other comes from the tick count in _mixBatter.
    // Stage 2 is only logged.
    progressBar->stageCallback = [this](int stage) {
        if (stage == 2) {
            log("===mix bad");
        } else if (stage == 3) {
            log("===mix Over");
            countFinish();
        }
    };
    progressBar->stopProgress();
    _showBar(true);
    progressBar->setPercentStage(33, 67, 100);
    progressBar->beginProgress(5.0f, false);
}

void ClassicMixScene::_showBar(bool show) { MakeStepHelp::slideBar(progressBar, show); }

void ClassicMixScene::dragNodeTouchMoved(DragNode* node, Vec2 point)
{
    const std::string& name = node->getName();
    if ((name != "tool_normal" && name != "tool_electric") || node->userState != 1)
        return;
    // Stirring counts only while the finger is over the bowl. Outside it the sound, the shake and
    // the counting stop, but the tool stays in hand.
    if (bowl->getBoundingBox().containsPoint(contentLayer->convertToNodeSpace(point))) {
        AudioHelp::getInstance()->playLoopEffect(name == "tool_electric" ? "stir_machine1.mp3" : "stir_spoon.mp3");
        // Clamping limits how far the screen size alters the speed. With an offset of 40, a
        // diagonal of 6 gives 40 / 80 * 6 / 6 = 0.5, and one of 10 counts as 7.9 and gives about
        // 0.66.
        const float d = std::clamp(DeviceInfo::getDiagonal(), 5.0f, 7.9f);
        if (inertia)
            inertia->Invoke(node->getOffset().length() / 80 * d / 6);
    } else {
        AudioHelp::getInstance()->stopLoopEffect();
        bowl->stopAllActions();
        mixPoint->stopCountMove();
    }
}

// Handles one stirring sample: it adds progress, advances the batter by one tick, then judges the
// speed. Progress comes first because either part of it can finish the mix, and a finished mix
// must not be judged.
void ClassicMixScene::inertiaInvoking(RJComponent*, OperateListner* event)
{
    // Once the mix is done, stirring changes nothing more.
    if (mixFinished || !event)
        return;
    const StirSpeedRule& rule = StirSpeedRule::kDefault;
    const float v = rule.capped(dynAny_cast<float>(event->getData()));
    log("data====%f", v);
    // The mixer passes a larger factor than the spoon for the same speed.
    const double f = currentTool && currentTool->getName() == "tool_electric" ? 0.4 : 0.3;
    mixPercent = StirSpeedRule::addPercent(mixPercent, v, f);
    if (progressBar)
        progressBar->setPercent(mixPercent);
    _mixBatter();
    log("loadingPercent====%f", mixPercent);
    // The sample that finished the mix shakes, warns and arms nothing.
    if (mixFinished)
        return;
    perfectFlag = true;

    const StirSpeedRule::Verdict verdict = rule.judge(v, fastFlag);
    switch (verdict.mode) {
    case StirSpeedRule::Mode::Slow:
        // A slow sample forgives everything: both timers are cancelled and the fast flag is
        // cleared, so the build-up to a bad mix starts over.
        unschedule(kShakeBadKey);
        fastFlag = false;
        unschedule(kShakeKey);
        unschedule(kFastShakeKey);
        _slow();
        break;
    case StirSpeedRule::Mode::Perfect:
        _perfect();
        // Armed only when not already running. Arming it anew with each sample would push the
        // deadline back for as long as the player stirs, and it would never fire.
        if (verdict.arms && !isScheduled(kFastShakeKey))
            scheduleOnce([this](float dt) { caculateFastShake(dt); }, rule.timerDelay, kFastShakeKey);
        break;
    case StirSpeedRule::Mode::Fast:
        _fast();
        // Once armed, this timer is cancelled only by a slow sample, by letting go of the tool or
        // by finishing; a perfect sample leaves it running.
        if (verdict.arms && !isScheduled(kShakeBadKey))
            scheduleOnce([this](float dt) { caculateShakeBad(dt); }, rule.timerDelay, kShakeBadKey);
        break;
    }
}

void ClassicMixScene::inertiaing(RJComponent*, OperateListner* event)
{
    // Coasting turns the batter but makes no progress.
    if (event)
        (void)dynAny_cast<float>(event->getData());
}

void ClassicMixScene::caculateShake(float) { perfectFlag = true; }

// Perfect stirring kept up for the rule's delay raises this flag, which is passed to the judgement
// of later samples until a slow one clears it.
void ClassicMixScene::caculateFastShake(float) { fastFlag = true; }

void ClassicMixScene::caculateShakeBad(float)
{
    if (badMixGuard)
        return;
    // The tool is locked and the counting stopped before the bad mix plays, so that the drag still
    // under way adds nothing to the next try.
    if (currentTool)
        currentTool->setTouchEnabled(false);
    mixPoint->stopCountMove();
    _mixBad();
}

void ClassicMixScene::_slow() {}

void ClassicMixScene::_perfect()
{
    // Gives the fast shake's tag first and its own second; _fast gives them the other way round.
    // Keep the two calls mirrored.
    MakeStepHelp::restartShake(bowl, kFastShakeTag, kPerfectShakeTag, 11, 0.07f, restPoint());
}

void ClassicMixScene::_fast()
{
    watchOutWarning().warn(this);
    MakeStepHelp::restartShake(bowl, kPerfectShakeTag, kFastShakeTag, 15, 0.04f, restPoint());
}

// Counts samples, not speed: each call is one tick, and each 150th tick replaces the batter
// picture. The bar's percentage depends on speed instead, so the two can complete at different
// times.
void ClassicMixScene::_mixBatter()
{
    static const std::string folders[kFlavourFolders] = {"vanilla", "chocolate", "mint", "strawberry",
                                                         "chocolate_chips"};
    if (progressBar)
        progressBar->doSchedule();
    // After tick 900 one more call gets through and makes 901, which is no multiple of 150; from
    // then on the count stands still.
    if (mixTicks > kLastTick)
        return;
    ++mixTicks;
    if (mixTicks % kTicksPerStage != 0)
        return;
    const int stage = mixTicks / kTicksPerStage;
    if (stage <= kLastStage) {
        // At stage 1 this removes the ingredient pictures or the restored snapshot, later the
        // previous stage, so only one batter is ever shown.
        batterNode->removeAllChildren();
        const std::string& folder =
            nameAt(folders, kFlavourFolders, GameDataManager::getInstance()->foodType, "batter folders");
        Sprite* batter = Sprite::create(localPath(folder + "/" + std::to_string(stage) + ".png"));
        batter->setPosition(Vec2::ZERO);
        batterNode->addChild(batter);
    }
    // True only for stage 6, which is tick 900.
    if (stage > kLastStage - 1)
        countFinish();
}

void ClassicMixScene::countFinish()
{
    // The bar reaching its last stage and the 900th tick each call this once per mix. Whichever
    // comes second finishes, and further calls go past 2 and do nothing.
    if (++finishCount != 2)
        return;
    mixPoint->stopAllActions();
    _finishMix();
    AudioHelp::getInstance()->stopLoopEffect();
}

// Plays the failure and clears the progress at once, then restores the bowl 3 s later, when the
// background has zoomed in, waited and zoomed out again.
void ClassicMixScene::_mixBad()
{
    AudioHelp::getInstance()->stopLoopEffect();
    _toolElectricWork(false);
    if (currentTool)
        currentTool->setTouchEnabled(false);

    const std::string splatter =
        "content/make/common/mix/splatter" + std::to_string(GameDataManager::getInstance()->foodType) + ".png";
    MakeStepHelp::spillSplashes(contentLayer, splatter);

    // Runs on the background because the bowl's actions are stopped halfway through, which would
    // cut the sequence off if it ran there.
    bgSprite->runAction(Sequence::create(
        ScaleTo::create(1.0f, 1.5f), CallFunc::create([this]() {
            bowl->stopAllActions();
            bowl->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, visibleSize.height / 2)));
            if (currentTool)
                currentTool->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 50)));
        }),
        DelayTime::create(1.0f), ScaleTo::create(1.0f, 1.0f), CallFunc::create([this]() { resetAfterBadMix(); })));

    _showBar(false);
    // A finish signal already given in the failed try must not count in the next one, or that try
    // would end with only one of its two halves done.
    finishCount = 0;
    m_nMixCount = 0;
    mixTicks = 0;
    mixPercent = 0;
    perfectFlag = fastFlag = badMixGuard = fourthFlag = false;
}

void ClassicMixScene::resetAfterBadMix()
{
    // Undoes the growth to 1.5 from pickTool, so that the bowl rolls in at its first size and can
    // grow again with the next tool.
    bowl->setScale(1.0f);
    BWVisibleRect::setPositionAdapted(bowl, 210 - visibleSize.width, 430, BorderType::CENTER, BorderType::CENTER);
    MakeStepHelp::rollIn(bowl, visibleSize.width);

    // The old tools are taken out before _showMixTools overwrites these fields, since their nodes
    // would otherwise remain in the content layer.
    if (spoonTool)
        spoonTool->removeFromParent();
    if (electricTool)
        electricTool->removeFromParent();
    // The new tools may be picked again.
    currentTool.reset();
    batterNode->removeAllChildren();

    const std::string snapshot = FileUtils::getInstance()->getWritablePath() + "mixture.png";
    // The snapshot has the same name on each visit to this screen, so a texture cached from an
    // earlier one would show that mix instead of the file just saved.
    TextureCache::getInstance()->removeTextureForKey(snapshot);
    // Without a snapshot the bowl comes back empty and stirring still works.
    if (Sprite* unmixed = Sprite::createOrNull(snapshot)) {
        unmixed->setPosition(Vec2::ZERO);
        batterNode->addChild(unmixed);
    }

    _showMixTools();
    AudioHelp::getInstance()->playEffect("vo_try_again.mp3");
}

void ClassicMixScene::_finishMix()
{
    // Set before anything else, because inertiaInvoking checks it right after its progress step
    // and skips the speed judgement for the sample that finished the mix.
    mixFinished = true;
    // Nothing armed before the finish may spoil it.
    unschedule(kShakeBadKey);
    unschedule(kFastShakeKey);
    unschedule(kShakeKey);

    bowl->stopAllActions();
    AudioHelp::getInstance()->playEffect("present_out.mp3");
    if (DragNode* tool = currentTool.get()) {
        tool->setTouchEnabled(false);
        tool->stopAllActions();
        tool->setLocalZOrder(kDragZOrder);
        _toolElectricWork(false);
        // Only the electric mixer has a stick. Its animation is stopped and its first picture put
        // back, so it leaves the screen standing still.
        if (auto* stick = dynamic_cast<Sprite*>(tool->getChildByName("stick"))) {
            stick->stopAllActions();
            stick->setTexture(kStick);
        }
        tool->runAction(MoveBy::create(1.0f, Vec2(visibleSize.width, 0)));
    }
    FinishHelp::playFinish(uiLayer, []() {
        // Flavour 4, chocolate chips, goes on to the ball screen; the other flavours go to the
        // rolling screen.
        if (GameDataManager::getInstance()->foodType == 4)
            SceneManager::replaceTheScene<ClassicRollBallScene>(true, -1);
        else
            SceneManager::replaceTheScene<ClassicRollScene>(true, -1);
    });
}

// Means the mixer whichever tool is in hand, so letting go of the spoon passes through here as
// well.
void ClassicMixScene::_toolElectricWork(bool on) { MakeStepHelp::mixerWork(electricTool.get(), on, kBuzzTag); }

// Judges a whole interval by its count instead of single samples: below 100 is slow, up to the
// tool's upper limit is perfect, and from the limit on the mix is bad. The count is then cleared.
void ClassicMixScene::_checkMoveSpeed()
{
    // Copied first because _mixBad clears the counter, while the final turn still needs the value.
    const int m = m_nMixCount;
    log("========m_nMixCount=%d==", m);
    const bool electric = currentTool && currentTool->getName() == "tool_electric";
    // The mixer's limit is lower. Within the perfect range the warning comes in the last 39
    // counts: 161 to 199 for the mixer, 201 to 239 for the spoon.
    const int upper = electric ? 200 : 240;
    // Spreads n batter ticks evenly over 0.3 s. A count of 150 gives 150 / 60 + 2 = 4 ticks, at
    // 0.075, 0.15, 0.225 and 0.3 s.
    auto queueBatter = [this](int n) {
        for (int k = 1; k <= n; ++k)
            runAction(Sequence::create(DelayTime::create(0.3f * static_cast<float>(k) / static_cast<float>(n)),
                                       CallFunc::create([this]() { _mixBatter(); })));
    };
    if (m < 100) {
        log("========slow");
        queueBatter(2);
        bowl->stopAllActions();
        // A shake stopped midway can leave the bowl off its place, so it is set back by hand.
        bowl->setPosition(restPoint());
    } else if (m < upper) {
        log("========perfect");
        queueBatter(m / 60 + 2);
        MakeStepHelp::restartShake(bowl, kFastShakeTag, kPerfectShakeTag, 11, 0.07f, restPoint());
        if (m > upper - 40)
            countCheckWarning().warn(this);
    } else {
        log("========fast");
        AudioHelp::getInstance()->stopLoopEffect();
        queueBatter(m / 60 + 4);
        MakeStepHelp::restartShake(bowl, kPerfectShakeTag, kFastShakeTag, 15, 0.04f, restPoint());
        if (currentTool)
            currentTool->setTouchEnabled(false);
        mixPoint->stopCountMove();
        _mixBad();
    }
    // One degree per count, over the same 0.3 s as the queued ticks, so a count of 150 turns the
    // batter by 150 degrees.
    mixPoint->runAction(RotateBy::create(0.3f, static_cast<float>(m)));
    m_nMixCount = 0;
}
