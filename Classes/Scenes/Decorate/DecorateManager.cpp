/*
 * Builds a decorated food out of stacked layers, flattens the stack into snapshot textures for the
 * eating screen, and tracks how much has been eaten or drunk. Control runs in order:
 * initWithParent makes the layers, addDecoration fills them, showFinishedFood copies them into
 * pictures and bite layers, and then doEat and the drink tick report to checkFinished until the
 * finished flag is set. The layers are plain pointers owned by the node tree, while the drink
 * objects carry a reference of their own. reset clears both sets together, so no pointer outlives
 * its object.
 */
#include "Scenes/Decorate/DecorateManager.h"

#include <algorithm>
#include <initializer_list>

#include "Depends/Extension/MyRenderTexture.h"
#include "GameDefine.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Layer.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

constexpr const char* kDrinkTickKey = "DecorateManager::drink";
constexpr float kDrinkTickInterval = 0.3f;
constexpr int kDrinkSip = 2;
// The grey of the bitten edge.
const Color4B kBittenEdge(180, 180, 180, 150);

DecorateManager* instance = nullptr;

// Drops the manager's own reference and nulls the pointer in one step, so a second call on the
// same pointer does nothing. The object lives on if a parent node still holds it.
template <class T>
void releaseRetained(T*& object)
{
    if (object) {
        object->release();
        object = nullptr;
    }
}

void flushRenderer() { Director::getInstance()->getRenderer()->flush(); }

// Sizes are cut to whole pixels, so 1.4 x 1023 = 1432.2 gives a texture 1432 wide. Null comes back
// when creation fails; callers have to test for it.
template <class T>
T* snapshotTexture(float width, float height)
{
    T* texture = T::create(static_cast<int>(width), static_cast<int>(height), RenderTexture::PixelFormat::RGBA8888,
                           RenderTexture::DEPTH24_STENCIL8);
    if (texture)
        texture->stopListeningBackgroundEvents();
    return texture;
}

// Draws the layers that exist into the texture, cleared first.
void drawLayers(RenderTexture* texture, std::initializer_list<Node*> layers, const Color4F& clear)
{
    texture->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    // Layers that the current mode did not build are null and are skipped, so food mode can pass
    // the drink layers too.
    for (Node* layer : layers)
        if (layer)
            texture->drawNode(layer);
    texture->end();
    // Runs the queued drawing now, so the pixels are in the texture before a caller reads or
    // samples it.
    flushRenderer();
}

// A sprite of a copy of the texture's pixels, upright.
Sprite* spriteOfImage(RenderTexture* texture)
{
    // The pixels are copied out, so the sprite does not depend on the render texture afterwards.
    // If no image can be made, an empty sprite is returned rather than null, and callers can use
    // the result unchecked.
    Image* image = texture->newImage(true);
    if (!image)
        return Sprite::create();
    auto* copy = new Texture2D();
    copy->initWithImage(image);
    image->release();
    Sprite* sprite = Sprite::createWithTexture(copy);
    copy->release();
    return sprite;
}

// Puts the node in a fresh layer at the given position; a null node gives an empty layer.
Layer* layerHolding(Node* node, const Vec2& position)
{
    Layer* layer = Layer::create();
    if (node) {
        node->setPosition(position);
        layer->addChild(node);
    }
    return layer;
}

}  // namespace

DecorateManager* DecorateManager::getInstance()
{
    // Never freed: the manager outlives every screen that uses it.
    if (!instance)
        instance = new DecorateManager();
    return instance;
}

DecorateManager* DecorateManager::existingInstance() { return instance; }

// Maps a kind number to its member. The array order is the numbering, so entry 7 is
// uneatableFrontLayer and entry 8 eatableFrontLayer. It returns a reference so that callers can
// create or null the layer through it. The index is not checked here: it must be 0 to 10.
Layer*& DecorateManager::layerSlot(int kind)
{
    Layer** slots[kKindCount] = {&uneatableLayer,      &eatableFoodLayer,  &foodFrontLayer,
                                 &drinkUneatableLayer, &drinkLiquidLayer,  &drinkEatableLayer,
                                 &drinkFrontLayer,     &uneatableFrontLayer, &eatableFrontLayer,
                                 &topLayer,            &topmostLayer};
    return *slots[kind];
}

// The range-checked way in for kinds that come from outside. The result is also null for a kind in
// range whose layer has not been built, such as kind 4 in food mode.
Layer* DecorateManager::layerOfKind(int kind) const
{
    if (kind < 0 || kind >= kKindCount)
        return nullptr;
    return const_cast<DecorateManager*>(this)->layerSlot(kind);
}

void DecorateManager::reinitLayer(int kind)
{
    Layer*& layer = layerSlot(kind);
    if (!layer) {
        layer = Layer::create();
        addChild(layer, 0);
        return;
    }
    layer->removeAllChildren();
    // The parent holds the only lasting reference to the layer, so without this retain the removal
    // would destroy it before it is added again. All layers share z-order 0, so adding it last is
    // what puts it on top.
    layer->retain();
    layer->removeFromParentAndCleanup(false);
    addChild(layer, 0);
    layer->release();
}

void DecorateManager::initWithParent(Node* parent, int mode)
{
    if (!parent) {
        log("DecorateManager::initWithParent: no parent");
        return;
    }
    // A manager still on another screen would stay there: the engine refuses
    // to add a node that has a parent.
    if (getParent())
        removeFromParentAndCleanup(false);
    parent->addChild(this, 0);

    // Mode 0 gives food only, 1 drink only, and any other value, such as 2, makes both flags true.
    const bool food = mode != 1;
    const bool drink = mode != 0;
    if (food) {
        for (int kind : {0, 1, 2}) {
            Layer*& layer = layerSlot(kind);
            if (!layer) {
                layer = Layer::create();
                addChild(layer, 0);
            }
        }
    }
    if (drink)
        for (int kind : {3, 4, 5, 6})
            reinitLayer(kind);
    // The order of this list is the drawing order: kind 8 goes in first and therefore ends up
    // below 7, 9 and 10.
    for (int kind : {8, 7, 9, 10})
        reinitLayer(kind);
}

void DecorateManager::addDecoration(Node* node, int kind, const std::string& name, const Vec2& position,
                                    int zOrder)
{
    if (!node) {
        log("DecorateManager::addDecoration: no node");
        return;
    }
    node->setPosition(position);
    if (!name.empty())
        node->setName(name);
    Layer* layer = layerOfKind(kind);
    if (!layer) {
        log("DecorateManager::addDecoration: no layer of kind %d", kind);
        return;
    }
    // A liquid does not become a child of its layer. It is drawn into a texture that the layer
    // shows, so zOrder has no effect for this kind.
    if (kind == 4) {
        addLiquid(node, name, position);
        return;
    }
    if (!name.empty())
        if (Node* previous = layer->getChildByName(name))
            previous->removeFromParent();
    layer->addChild(node, zOrder);
}

void DecorateManager::addLiquid(Node* node, const std::string& name, const Vec2& position)
{
    // Drawing a liquid without its glass would fill the whole view.
    if (!drinkMask) {
        log("DecorateManager::addDecoration: a drink needs its mask first");
        return;
    }
    if (!name.empty())
        if (Node* previous = drinkLiquidLayer->getChildByName(name))
            previous->removeFromParent();
    // Retained before the old liquid is released, so passing the same node again does not destroy
    // it in between.
    node->retain();
    releaseRetained(drinkLiquid);
    drinkLiquid = node;

    const float w = visibleSize.width, h = visibleSize.height;
    if (!drinkTexture) {
        drinkTexture = snapshotTexture<RenderTexture>(w, h);
        if (drinkTexture)
            drinkTexture->retain();
    }
    if (!drinkView) {
        drinkView = snapshotTexture<RenderTexture>(w, h);
        if (drinkView)
            drinkView->retain();
    }
    if (!drinkView)
        return;
    // The view can outlive its place in the tree: initWithParent empties the liquid layer while
    // the manager still holds the view, and the next liquid puts it back here.
    if (!drinkView->getParent()) {
        drinkView->setPosition(w / 2, h / 2);
        drinkLiquidLayer->addChild(drinkView);
    }

    const Size& size = node->getContentSize();
    // Anchored at the bottom centre so that the liquid keeps its base when its height is cut. The
    // position moves down by half the height to make up for it: with position.y 300 and height 200
    // the base is at 200, and the mask's position below comes back to 300.
    node->setAnchorPoint(Vec2(0.5f, 0));
    node->setPosition(position.x, position.y - size.height / 2);
    if (auto* liquid = dynamic_cast<Sprite*>(node))
        liquid->setBlendFunc(BlendFunc::COPY);
    // Taken while the liquid is still full. Each sip is computed from this size, not from a height
    // that an earlier sip has already cut.
    drinkSize = node->getBoundingBox().size;
    drinkMask->setPosition(node->getPositionX(), node->getPositionY() + size.height / 2);
    // The liquid goes first and the mask second, because the mask's blend function works on what
    // is already in the texture.
    drinkView->begin();
    drinkView->drawNode(node);
    drinkView->drawNode(drinkMask);
    drinkView->end();
    flushRenderer();
}

// Clears the finished flag as well, since a new bite layer means a food that has not been eaten.
void DecorateManager::setEatableLayer(MakeEatLayer* layer)
{
    biteLayer = layer;
    finished = false;
}

// The bite pointers hold no reference, so a layer that is destroyed without this call would leave
// doEat calling a dead object.
void DecorateManager::forgetBiteLayer(MakeEatLayer* layer)
{
    if (biteLayer == layer)
        biteLayer = nullptr;
    if (frontBiteLayer == layer)
        frontBiteLayer = nullptr;
}

// With no bite layer set a touch changes nothing, and the finished check is skipped; otherwise it
// would pass with nothing to eat.
void DecorateManager::doEat(const Vec2& point)
{
    bool bitten = false;
    for (MakeEatLayer* layer : {biteLayer, frontBiteLayer}) {
        if (layer) {
            layer->doEat(point);
            bitten = true;
        }
    }
    if (bitten)
        checkFinished();
}

// Finished needs every part that exists to be done; a missing bite layer or drink does not hold it
// back. At the threshold of 98, a layer at 97 returns early and one at 98 passes. The flag is only
// raised here, so it stays set until setEatableLayer, showFinishedFood or reset clears it.
void DecorateManager::checkFinished()
{
    for (MakeEatLayer* layer : {biteLayer, frontBiteLayer})
        if (layer && layer->getPercent() * 100 < 100 * finishedThreshold)
            return;
    // Less than 30 % of the drink left.
    if (drinkView && !(110 - drinkLevel > 80))
        return;
    finished = true;
}

void DecorateManager::unscheduleDrink()
{
    if (Scene* scene = Director::getInstance()->getRunningScene())
        scene->unschedule(kDrinkTickKey);
}

void DecorateManager::reset()
{
    finishedThreshold = kFinishedThreshold;
    finished = false;

    // A tick left running would cut a liquid that is gone.
    unscheduleDrink();
    // Takes the tree's references first; the releases below then give up the manager's own.
    removeAllChildren();

    releaseRetained(drinkMask);
    releaseRetained(drinkView);
    releaseRetained(drinkTexture);
    releaseRetained(drinkLiquid);

    if (getParent())
        removeFromParent();

    // The layers went with removeAllChildren, so their pointers must be nulled. The next
    // initWithParent then creates new ones instead of touching the old.
    for (int kind = 0; kind < kKindCount; ++kind)
        layerSlot(kind) = nullptr;
    biteLayer = nullptr;
    frontBiteLayer = nullptr;
    drinkLevel = kFullDrinkLevel;
    finished = false;
}

// Unlike reset, the layers stay in their slots, so addDecoration works again at once. A new liquid
// first needs a new mask, because the old one is released here.
void DecorateManager::reDecorate()
{
    unscheduleDrink();
    // Each pointer goes with its reference, so a later reset does not let go
    // of it a second time.
    releaseRetained(drinkMask);
    releaseRetained(drinkView);
    releaseRetained(drinkTexture);
    releaseRetained(drinkLiquid);
    for (int kind = 0; kind <= 8; ++kind)
        if (Layer* layer = layerSlot(kind))
            layer->removeAllChildren();
}

void DecorateManager::setDrinkMaskSprite(Sprite* mask)
{
    // The new mask is retained before the old one is released, so setting the same sprite twice
    // keeps it alive. Null just clears the mask, after which addLiquid refuses liquids.
    if (mask)
        mask->retain();
    releaseRetained(drinkMask);
    drinkMask = mask;
    if (drinkMask)
        drinkMask->setBlendFunc(BlendFunc::MASK);
}

void DecorateManager::doDrink()
{
    if (!drinkView)
        return;
    Scene* scene = Director::getInstance()->getRunningScene();
    _updateDrink(0);
    // Capturing this is sound because the manager is never freed, so the tick cannot outlast it.
    if (scene)
        scene->schedule([this](float dt) { _updateDrink(dt); }, kDrinkTickKey, kDrinkTickInterval);
}

void DecorateManager::stopDrink()
{
    log("====DecorateManager::stopDrink()====");
    unscheduleDrink();
}

// One sip. From 100 the level falls by 2 to 98, 96 and so on; level 0 still passes the range check
// and becomes -2, and the tick after that stops the schedule.
void DecorateManager::_updateDrink(float)
{
    if (drinkLevel < 0 || drinkLevel > kFullDrinkLevel) {
        log("====DecorateManager::_updateDrink() stopDrink====%d", drinkLevel);
        unscheduleDrink();
        return;
    }
    drinkLevel -= kDrinkSip;
    _showDrink(drinkLevel);
    checkFinished();
}

// Redraws the drink into drinkTexture at the given level without changing drinkLevel, which lets
// showFinishedFood use it to draw a full glass. It draws nothing unless the liquid is a sprite and
// a mask is set.
void DecorateManager::_showDrink(int level)
{
    log("====update %d", level);
    const float w = visibleSize.width, h = visibleSize.height;
    if (!drinkTexture) {
        drinkTexture = snapshotTexture<RenderTexture>(w, h);
        if (!drinkTexture)
            return;
        drinkTexture->retain();
    }
    drinkTexture->setPosition(w / 2, h / 2);
    auto* liquid = dynamic_cast<Sprite*>(drinkLiquid);
    if (!liquid || !drinkMask)
        return;
    // The last sip takes the level below zero; an empty glass is drawn then.
    const float share = static_cast<float>(std::max(level, 0)) / kFullDrinkLevel;
    // The width stays and the height follows the level: a liquid 200 high is cut to 196 at level
    // 98 and to 100 at level 50. The mask does not move, so the surface sinks inside a fixed
    // glass.
    liquid->setTextureRect(Rect(0, 0, drinkSize.width, drinkSize.height * share));
    drinkTexture->beginWithClear(0, 0, 0, 0);
    drinkTexture->drawNode(liquid);
    drinkTexture->drawNode(drinkMask);
    drinkTexture->end();
    flushRenderer();
}

bool DecorateManager::getEatableLayerOpacity(const Vec2& point)
{
    return biteLayer && biteLayer->getAlphaValue(point) > 0;
}

void DecorateManager::saveFoodImage()
{
    MyRenderTexture* texture = MyRenderTexture::create(static_cast<int>(visibleSize.width),
                                                       static_cast<int>(visibleSize.height));
    if (!texture) {
        log("DecorateManager::saveFoodImage: no texture");
        return;
    }
    texture->stopListeningBackgroundEvents();
    drawLayers(texture, {biteLayer, frontBiteLayer}, Color4F(1, 1, 1, 0));
    if (!texture->saveToFile("eattemp.png"))
        log("DecorateManager::saveFoodImage: eattemp.png not written");
}

namespace {

// A bite layer of the layers drawn, with a grey copy behind as the bitten
// edge. Both textures are 1.4 w x 1.4 h, their lower-left corner at the
// layer's origin.
MakeEatLayer* biteLayerOf(std::initializer_list<Node*> layers, float w, float h)
{
    MakeEatLayer* bites = MakeEatLayer::create();
    MyRenderTexture* outer = snapshotTexture<MyRenderTexture>(1.4f * w, 1.4f * h);
    MyRenderTexture* inner = snapshotTexture<MyRenderTexture>(1.4f * w, 1.4f * h);
    // The result may be null, or a bite layer without pictures when a texture failed. Callers only
    // test for null.
    if (!bites || !outer || !inner)
        return bites;
    // Half of 1.4 w puts the centre so that the picture starts at zero: for w = 1000 it is 1400
    // wide, centred at 700, and spans 0 to 1400.
    outer->setPosition(0.7f * w, 0.7f * h);
    drawLayers(outer, layers, Color4F(0, 0, 0, 0));

    inner->setPosition(0.7f * w, 0.7f * h);
    Sprite* copy = Sprite::createWithTexture(outer->getTexture());
    copy->setFlippedY(true);
    copy->setPosition(0.7f * w, 0.7f * h);
    copy->setBlendFunc(BlendFunc::COPY);
    LayerColor* grey = LayerColor::create(kBittenEdge, w, h);
    Sprite* shape = Sprite::createWithTexture(outer->getTexture());
    shape->setFlippedY(true);
    shape->setPosition(0.7f * w, 0.7f * h);
    shape->setBlendFunc(BlendFunc::MASK);
    // The order matters: the food's copy, the grey over it, then the food's shape as a mask, which
    // trims the grey that fell outside the food.
    inner->beginWithClear(0, 0, 0, 0);
    inner->drawNode(copy);
    inner->drawNode(grey);
    inner->drawNode(shape);
    inner->end();
    flushRenderer();

    bites->setRenderTexture(outer);
    bites->setRenderTextureInner(inner);
    return bites;
}

}  // namespace

// Adds the pieces to the node from back to front, since their order of adding decides what covers
// what. The manager's own layers are only drawn from and keep their decorations; kinds 9 and 10
// are not copied.
void DecorateManager::showFinishedFood(Node* node)
{
    if (!node) {
        log("DecorateManager::showFinishedFood: no node");
        return;
    }
    const float w = visibleSize.width, h = visibleSize.height;

    // Under the food.
    if (RenderTexture* under = snapshotTexture<RenderTexture>(1.4f * w, h)) {
        drawLayers(under, {uneatableLayer, drinkUneatableLayer}, Color4F(1, 1, 1, 0));
        Sprite* picture = Sprite::createWithTexture(under->getTexture());
        picture->setFlippedY(true);
        node->addChild(layerHolding(picture, Vec2(0.7f * w, 0.5f * h)));
    }

    if (drinkTexture) {
        // Keeps the texture alive while it changes parents, whatever other references it has.
        drinkTexture->retain();
        drinkTexture->removeFromParentAndCleanup(false);
        node->addChild(drinkTexture);
        drinkTexture->release();
        // addLiquid creates this texture but draws only into drinkView, so it gets its first full
        // picture here.
        _showDrink(kFullDrinkLevel);
    }

    biteLayer = biteLayerOf({eatableFoodLayer, drinkEatableLayer}, w, h);
    if (biteLayer)
        node->addChild(biteLayer);

    Node* bag = foodFrontLayer ? foodFrontLayer->getChildByName("bag") : nullptr;
    if (bag) {
        // The texture is as large as the bag appears on screen: content of 200 x 100 at scale 0.5
        // gives 100 x 50, with the bag moved to 50, 25 for the drawing and put back afterwards.
        const Size size(bag->getContentSize().width * bag->getScaleX(),
                        bag->getContentSize().height * bag->getScaleY());
        if (RenderTexture* alone = snapshotTexture<RenderTexture>(size.width, size.height)) {
            const Vec2 place = bag->getPosition();
            bag->setPosition(size.width / 2, size.height / 2);
            alone->beginWithClear(1, 1, 1, 0);
            alone->drawNode(bag);
            alone->end();
            flushRenderer();
            bag->setPosition(place);
            Sprite* copy = Sprite::createWithTexture(alone->getTexture());
            copy->setFlippedY(true);
            copy->setPosition(place);
            node->addChild(copy, 0, std::string("bag"));
        }
    }

    // In front of the food, without the bag (it has a picture of its own)
    // and the spoon.
    Node* spoon = foodFrontLayer ? foodFrontLayer->getChildByName("spoon") : nullptr;
    // The visibility is remembered so that a bag or spoon that was already hidden is not shown by
    // the restore below.
    const bool bagShown = bag && bag->isVisible();
    const bool spoonShown = spoon && spoon->isVisible();
    if (bag)
        bag->setVisible(false);
    if (spoon)
        spoon->setVisible(false);
    if (RenderTexture* front = snapshotTexture<RenderTexture>(1.4f * w, h)) {
        drawLayers(front, {foodFrontLayer}, Color4F(1, 1, 1, 0));
        node->addChild(layerHolding(spriteOfImage(front), Vec2(0.7f * w, 0.5f * h)));
    }
    if (bag)
        bag->setVisible(bagShown);
    if (spoon)
        spoon->setVisible(spoonShown);

    if (RenderTexture* drinkFront = snapshotTexture<RenderTexture>(1.4f * w, h)) {
        drinkFront->setPosition(0.7f * w, 0.5f * h);
        drawLayers(drinkFront, {drinkFrontLayer}, Color4F(0, 0, 0, 0));
        Layer* holder = Layer::create();
        holder->addChild(drinkFront);
        node->addChild(holder);
    }

    // The second bite layer covers the eatable decorations in front of the food. doEat bites both
    // layers at the same point, and checkFinished waits for both.
    frontBiteLayer = biteLayerOf({eatableFrontLayer}, w, h);
    if (frontBiteLayer)
        node->addChild(frontBiteLayer);

    if (RenderTexture* above = snapshotTexture<RenderTexture>(1.4f * w, 1.4f * h)) {
        above->setPosition(0.7f * w, 0.7f * h);
        drawLayers(above, {uneatableFrontLayer}, Color4F(0, 0, 0, 0));
        node->addChild(layerHolding(spriteOfImage(above), Vec2(0.7f * w, 0.7f * h)));
    }

    // The new bite layers and the refilled glass start a fresh meal, so the flag and the level
    // have to start over with them.
    finished = false;
    drinkLevel = kFullDrinkLevel;
}
