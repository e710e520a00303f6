/*
 * Shows a picture card over a dimmed screen, animates it in and out, and removes the whole layer
 * at the end. init builds the dimming, the frame and the touch listener; showMenu must follow to
 * choose the picture, set the two touch flags and start the entrance and the closing timer. A
 * release and that timer both end in hideMene, which tells by a tagged action whether the exit is
 * already running. The picture and the ticks are children of the frame, so they move, turn and
 * scale with it.
 */
#include "MenuLayer.h"

#include <string>

#include "BWVisibleRect.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseBackOut.h"
#include "kiln/action/FadeIn.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/RotateBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/action/Spawn.h"
#include "kiln/base/Log.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

// Indexed by picture first, then by tick row; the empty braces start every entry as false.
std::array<std::array<bool, MenuLayer::kTickCount>, MenuLayer::kPictureCount> MenuLayer::sIngredientVector{};

namespace {

const std::string kMenuFolder = "content/make/common/menu/";
constexpr float kAutoCloseDelay = 5.0f;
// Marks the frame's exit, so that a later release or the timer finds it.
constexpr int kExitActionTag = 1;

}  // namespace

MenuLayer* MenuLayer::create()
{
    MenuLayer* layer = new (std::nothrow) MenuLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool MenuLayer::init()
{
    if (!Layer::init())
        return false;
    addChild(LayerColor::create(Color4B(0, 0, 0, 160)));

    menuFrame = Sprite::create(kMenuFolder + "menu_frame.png");
    addChild(menuFrame);
    BWVisibleRect::setPosition(menuFrame, 10, 10, BorderType::LEFT, BorderType::TOP);

    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Until showMenu is called with closable true this returns false: the touch goes on to the
    // nodes below, and onTouchEnded is not called for it.
    listener->onTouchBegan = [this](Touch*, Event*) { return blockTouches; };
    listener->onTouchEnded = [this](Touch*, Event*) {
        if (canClose)
            hideMene();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);

    runAction(Sequence::create(DelayTime::create(kAutoCloseDelay), CallFunc::create([this]() { canClose = true; })));
    return true;
}

bool MenuLayer::showMenu(int index, bool closable)
{
    static const std::string pictures[kPictureCount] = {"menu_hotdog.png", "menu_nachos.png", "menu_pizza.png",
                                                        "menu_burger.png", "menu_fries.png"};
    // Checked before anything changes, because the index goes unchecked into both pictures and
    // sIngredientVector below.
    if (index < 0 || index >= kPictureCount) {
        log("MenuLayer::showMenu: no picture for index %d", index);
        return false;
    }
    blockTouches = closable;
    canClose = closable;

    const std::string path = kMenuFolder + pictures[index];
    // A later call swaps the texture of the one picture sprite instead of adding a second child to
    // the frame.
    if (!menuPicture) {
        menuPicture = Sprite::create(path);
        menuFrame->addChild(menuPicture);
    } else {
        menuPicture->setTexture(path);
    }
    // The position is in the frame's own coordinates, so the picture sits on the frame's anchor
    // wherever the frame is on the screen.
    menuPicture->setPosition(menuFrame->getAnchorPointInPoints());
    setVisible(true);

    BWVisibleRect::setPositionAdapted(menuFrame, 50, 800, BorderType::LEFT, BorderType::TOP);
    menuFrame->setScale(0.1f);
    // The card waits 0.5 s in the corner at a tenth of its size, then moves and grows for 1.0 s
    // while making one full turn in 0.9 s. It is at rest 1.5 s after the call.
    menuFrame->runAction(Sequence::create(
        DelayTime::create(0.5f),
        Spawn::create(MoveTo::create(1.0f, Vec2(visibleSize.width / 2, visibleSize.height / 2)),
                      ScaleTo::create(1.0f, 1.0f), RotateBy::create(0.9f, 360.0f))));

    // The 5 s count from this call and include the entrance, so an undisturbed card rests in the
    // middle for about 3.5 s.
    runAction(Sequence::create(DelayTime::create(kAutoCloseDelay), CallFunc::create([this]() {
                                   canClose = false;
                                   hideMene();
                               })));

    for (int i = 0; i < kTickCount; ++i) {
        if (!sIngredientVector[index][i])
            continue;
        Sprite* tick = Sprite::create(kMenuFolder + "tick.png");
        // Rows run downwards in the frame, 60 apart: tick 0 is at y 580, tick 3 at 400 and tick 9
        // at 40. Each one starts to fade in at 1.0 s, while the card is still growing.
        tick->setPosition(70, 580 - 60 * i);
        tick->setScale(0.2f);
        tick->setOpacity(0);
        menuFrame->addChild(tick);
        tick->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(0.2f),
                                         EaseBackOut::create(ScaleTo::create(0.5f, 1.0f))));
    }
    return true;
}

void MenuLayer::hideMene()
{
    // An exit under way keeps its time: restarting it on every release, or
    // at the timer, would keep the dimmed card up as long as a child taps.
    if (menuFrame->getActionByTag(kExitActionTag))
        return;
    // A release during the entrance must not leave the card still flying to
    // the middle and growing while it goes back.
    menuFrame->stopAllActions();
    menuFrame->runAction(ScaleTo::create(0.5f, 0.2f));
    Vec2 corner = BWVisibleRect::getPosition(50, 200, BorderType::LEFT, BorderType::TOP);
    // The shrinking takes 0.5 s and the move 1.0 s, so the removal hangs on the longer one.
    // removeFromParent stays last because it may release this layer, after which no member may be
    // touched.
    Action* exit = Sequence::create(MoveTo::create(1.0f, corner), CallFunc::create([this]() {
                                        setVisible(false);
                                        removeFromParent();
                                    }));
    exit->setTag(kExitActionTag);
    menuFrame->runAction(exit);
}
