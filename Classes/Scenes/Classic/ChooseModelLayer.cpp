/*
 * Builds a modal board of shape buttons, takes one tap as the choice and reports its index before
 * removing itself. init makes the dimmed layer and an empty panel node; showChooseModel fills that
 * node and starts the entrance, and a tap runs _onItemCallback, which plays the exit. Both
 * animations move the panel rather than the single shapes, so board and shapes travel together.
 * The tag set on each shape carries its index from creation to modelCallback.
 */
#include "Scenes/Classic/ChooseModelLayer.h"

#include <cstdint>
#include <new>
#include <string>

#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "Unit/LockItem.h"
#include "kiln/action/CallFunc.h"
#include "kiln/base/Log.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kMenuFolder = "content/make/classic/make3/menu/";
const std::string kSparkle = "particle/dec.plist";
constexpr uint8_t kDimOpacity = 160;
constexpr float kPanelStartX = -500.0f;
// Used twice: the panel grows from this scale on entry and shrinks back to it on exit.
constexpr float kPanelStartScale = 0.3f;
constexpr float kItemScale = 0.5f;
// Shape i waits 0.5 + 0.3 i seconds before its wobble, so shape 0 starts at 0.5 s and shape 5 at
// 2.0 s.
constexpr float kItemDelay = 0.5f;
constexpr float kItemDelayStep = 0.3f;
constexpr int kSparkleZOrder = 20;

void addSparkle(Node* item, int zOrder)
{
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle);
    // A particle file that does not load costs the effect and nothing else; the shape still works.
    if (!sparkle) {
        kiln::log("===no sparkle %s", kSparkle.c_str());
        return;
    }
    sparkle->setPosition(Vec2::ZERO);
    item->addChild(sparkle, zOrder);
}

}  // namespace

ChooseModelLayer* ChooseModelLayer::create()
{
    // The nothrow form gives null when memory runs out, and deleting null below is harmless, so
    // one exit serves both failures. A layer that succeeds is autoreleased: the caller has to add
    // it to a parent or retain it.
    ChooseModelLayer* layer = new (std::nothrow) ChooseModelLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ChooseModelLayer::init()
{
    if (!Layer::init())
        return false;
    addChild(LayerColor::create(Color4B(0, 0, 0, kDimOpacity)));
    panel = Node::create();
    addChild(panel);

    // Modal: a touch that no shape above takes stops here.
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ChooseModelLayer::showChooseModel()
{
    // The position in this list is the number handed to modelCallback, so a new order changes
    // which shape each number means.
    static const std::string names[kItemCount] = {"round", "heart", "cat", "star", "ginger", "tree"};

    Sprite* board = Sprite::create(kMenuFolder + "choose_shape.png");
    panel->addChild(board);
    BWVisibleRect::setPosition(board, 320, 480, BorderType::CENTER, BorderType::CENTER);

    // The panel node has no size: it turns and grows about its own origin,
    // so the board swings in from below the lower-left corner.
    panel->setPosition(kPanelStartX, -visibleSize.height / 2);
    panel->setScale(kPanelStartScale);
    AudioHelp::getInstance()->playEffect("pop_up.mp3");
    // The move and the turn end at 2.0 s but the growth lasts 2.5 s, so the panel still swells for
    // half a second after arriving, and then wobbles.
    panel->runAction(Sequence::create(
        Spawn::create(MoveTo::create(2.0f, Vec2::ZERO), ScaleTo::create(2.5f, 1.1f), RotateBy::create(2.0f, 360.0f)),
        ActionHelper::getJellyAction()));

    for (int i = 0; i < kItemCount; ++i) {
        LockItem* item = LockItem::create();
        item->initWithName(kMenuFolder + "shape_" + names[i] + ".png");
        panel->addChild(item);
        item->setScale(kItemScale);
        // Two columns and three rows, by integer division: shape 0 sits at (190, 720), shape 3 at
        // (414, 500) and shape 5 at (414, 280).
        BWVisibleRect::setPositionAdapted(item, static_cast<float>(i % 2 * 224 + 190),
                                          static_cast<float>(720 - i / 2 * 220), BorderType::CENTER,
                                          BorderType::CENTER);
        item->itemCallback = [this](LockItem* tapped) { _onItemCallback(tapped); };
        item->setItemTouchEnable(false);
        item->runAction(Sequence::create(DelayTime::create(kItemDelay + kItemDelayStep * static_cast<float>(i)),
                                         ActionHelper::getJellyAction(), CallFunc::create([item, i]() {
                                             // Odd indices form the right column: heart, star and
                                             // tree sparkle.
                                             if (i % 2 == 1)
                                                 addSparkle(item, kSparkleZOrder);
                                             item->setItemTouchEnable(true);
                                         })));
        item->setTag(i);
        items.emplace_back(item);
    }
}

void ChooseModelLayer::_onItemCallback(LockItem* item)
{
    // The panel stays on screen during its exit, so without this flag a second tap would start
    // another exit and report twice.
    if (chosen || !item)
        return;
    const int index = item->getTag();
    AudioHelp::getInstance()->playSelectedEffect();
    chosen = true;
    addSparkle(item, 0);
    Sprite* tick = Sprite::create(kMenuFolder + "btn_tick.png");
    tick->setPosition(Vec2::ZERO);
    item->addChild(tick);

    panel->runAction(Sequence::create(
        ActionHelper::getJellyAction(),
        Spawn::create(MoveBy::create(0.5f, Vec2(-visibleSize.width, -visibleSize.height / 2)),
                      ScaleTo::create(0.5f, kPanelStartScale)),
        CallFunc::create([this, index]() {
            // Calling an empty std::function throws, hence the test. The owner is told first,
            // while the layer is still in the tree, and the index was copied so that the shape is
            // not needed here.
            if (modelCallback)
                modelCallback(index);
            // The engine keeps this layer alive until the step returns.
            removeFromParent();
        })));
}
