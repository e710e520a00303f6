/*
 * Puts a dark veil and a falling board with the packs over the screen, and reports the one pack
 * tapped. init builds everything and starts the timed steps; a tap reaches _onItemCallback, which
 * stores the pack and, after an animation, calls the owner's packCallback. inputBlocked is shared
 * by both: it opens when the board has landed and closes at the first accepted tap. Nothing here
 * opens it again, so one layer serves one choice.
 */
#include "Scenes/Start/ChoosePackageLayer.h"

#include <cstdint>
#include <new>
#include <string>

#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "Unit/LockItem.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseElasticOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/Sequence.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kBoardPicture = "content/choose/choose.png";
const std::string kSparkle = "particle/dec.plist";
constexpr uint8_t kVeilOpacity = 160;
// Above the screen, so that the fall lands it at layout (320, 600).
constexpr float kBoardX = 320.0f;
constexpr float kBoardStartY = 1600.0f;
constexpr float kBoardFall = -1000.0f;
constexpr float kFallDelay = 0.5f;
constexpr float kFallTime = 1.0f;
constexpr float kFallPeriod = 1.0f;
constexpr float kSecondVoiceDelay = 1.0f;
// The column is i % 2, so pack 0 stands at x = 180 and pack 1 at 460; a third would land on the
// first, as the height is the same for each.
constexpr float kPackSpacing = 280.0f;
constexpr float kFirstPackX = 180.0f;
constexpr float kPackY = 200.0f;
constexpr float kPackEnableDelay = 0.5f;
constexpr float kPackEnableStep = 0.3f;
constexpr int kSparkleZOrder = 20;
constexpr float kChosenWait = 1.0f;

std::string packPicture(int index, int look)
{
    // The second number is the look, 0 before the choice and 1 after it: packPicture(1, 0) gives
    // content/choose/make1_0.png.
    return "content/choose/make" + std::to_string(index) + "_" + std::to_string(look) + ".png";
}

void addSparkle(Node* item)
{
    ParticleSystemQuad* sparkle = ParticleSystemQuad::create(kSparkle);
    if (!sparkle)
        return;
    sparkle->setPosition(Vec2::ZERO);
    item->addChild(sparkle, kSparkleZOrder);
}

}  // namespace

// Returns null if the allocation or init fails. The new layer is autoreleased, so the caller has
// to add it to a parent to keep it.
ChoosePackageLayer* ChoosePackageLayer::create()
{
    ChoosePackageLayer* layer = new (std::nothrow) ChoosePackageLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool ChoosePackageLayer::init()
{
    if (!Layer::init())
        return false;

    // Added before the board and so drawn beneath it.
    addChild(LayerColor::create(Color4B(0, 0, 0, kVeilOpacity)));

    Sprite* board = Sprite::create(kBoardPicture);
    addChild(board);
    BWVisibleRect::setPositionAdapted(board, kBoardX, kBoardStartY, BorderType::CENTER, BorderType::CENTER);

    for (int i = 0; i < kPackCount; ++i) {
        LockItem* item = LockItem::create();
        item->initWithName(packPicture(i, 0));
        // As children of the board the packs fall with it, and their positions count from the
        // board's corner.
        board->addChild(item);
        item->setPosition(static_cast<float>(i % 2) * kPackSpacing + kFirstPackX, kPackY);
        item->itemCallback = [this](LockItem* tapped) { _onItemCallback(tapped); };
        item->setItemTouchEnable(false);
        // Pack 0 hears touches from 0.5 s and pack 1 from 0.8 s, but the board lands only at 1.5
        // s; inputBlocked drops the taps in between.
        const float enableAt = kPackEnableDelay + kPackEnableStep * static_cast<float>(i);
        item->runAction(Sequence::create(DelayTime::create(enableAt), CallFunc::create([item, i]() {
                                             // Only the caramel pack sparkles.
                                             if (i > 0)
                                                 addSparkle(item);
                                             item->setItemTouchEnable(true);
                                         })));
        // The tag is the pack number that _onItemCallback reads back and stores.
        item->setTag(i);
        packItems.push_back(item);
    }

    inputBlocked = true;
    AudioHelp::getInstance()->playEffect("vo_choose_page.mp3");

    board->runAction(Sequence::create(
        DelayTime::create(kFallDelay), EaseElasticOut::create(MoveBy::create(kFallTime, Vec2(0, kBoardFall)), kFallPeriod),
        CallFunc::create([this]() { inputBlocked = false; }), DelayTime::create(kSecondVoiceDelay),
        CallFunc::create([]() { AudioHelp::getInstance()->playEffect("vo_choose_page1.mp3"); })));

    // Modal: nothing under the overlay hears a touch.
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    // Bound to the layer's place in the scene graph, the listener comes after the packs drawn
    // above it, so they still get their touches first.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void ChoosePackageLayer::onEnter() { Layer::onEnter(); }

void ChoosePackageLayer::_onItemCallback(LockItem* item)
{
    if (inputBlocked)
        return;
    const int pack = item->getTag();
    inputBlocked = true;
    AudioHelp::getInstance()->playSelectedEffect();
    // Stored at once, before the animation, so the choice stands even if no callback has been set.
    GameDataManager::getInstance()->packIndex = pack;

    auto showChosen = [item, pack]() {
        if (Sprite* picture = item->getContentSprite())
            picture->setTexture(packPicture(pack, 1));
    };
    auto report = [this, pack]() {
        if (packCallback)
            packCallback(pack);
    };
    // The report comes last because the callback may replace the scene, and this layer with it.
    // The steps capture by value, as they run after this method has returned.
    item->runAction(Sequence::create(ActionHelper::getJellyAction(), CallFunc::create(showChosen),
                                     DelayTime::create(kChosenWait), CallFunc::create(report)));
}
