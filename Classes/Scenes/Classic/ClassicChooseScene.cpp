/*
 * Lays out the flavours as tappable cookies and turns the first tap into the food kind for the
 * screens that follow. init sets the picture folder and calls addItem for each index; addItem
 * hides the item's touch until its entrance is over and stores the index as its tag.
 * _onItemCallback reads that tag back, saves it in GameDataManager, sends the other items off the
 * sides and, after a short show, switches to ClassicMixScene.
 */
#include "Scenes/Classic/ClassicChooseScene.h"

#include <string>

#include "ActionHelper.h"
#include "Analytics.h"
#include "BWVisibleRect.h"
#include "Depends/Utils/AudioHelp.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "SceneManager.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "ScreenFactory.h"
#include "Unit/LockItem.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/EaseElasticIn.h"
#include "kiln/action/EaseElasticInOut.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/MoveTo.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/base/Log.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Item i goes to column i % 2 and row i / 2, rows running downwards: item 0 is at (130, 690) and
// item 3 at (468, 335). The middle item's point below is the centre of those four places, rounded.
constexpr float kColumnStep = 338.0f;
constexpr float kFirstX = 130.0f;
constexpr float kRowStep = 355.0f;
constexpr float kFirstY = 690.0f;
// Chocolate chips sit in the middle of the grid.
const Vec2 kMiddleItem(299.0f, 513.0f);
constexpr float kStartScale = 0.3f;
constexpr float kEntranceDelay = 0.5f;
constexpr float kGrowTime = 1.0f;
constexpr float kGrowPeriod = 0.3f;
// Items from this index on sparkle once they are tappable.
constexpr int kFirstSparkling = 2;
constexpr int kSparkleZOrder = 20;
// Sorts the plate below the sparkle, which uses 20.
constexpr int kPlateZOrder = -10;
constexpr float kShowOffWait = 1.0f;
constexpr float kToCentreTime = 1.0f;
constexpr float kBeforeSwitch = 2.0f;
constexpr float kLeaveTime = 1.0f;
constexpr float kLeavePeriod = 0.6f;

// A particle system at the node's origin, or a log line when the file does
// not load.
void addParticle(Node* parent, const std::string& file, int zOrder)
{
    ParticleSystemQuad* particle = ParticleSystemQuad::create(file);
    if (!particle) {
        log("ClassicChooseScene: no particle \"%s\"", file.c_str());
        return;
    }
    particle->setPosition(Vec2::ZERO);
    parent->addChild(particle, zOrder);
}

}  // namespace

Scene* ClassicChooseScene::scene() { return ScreenFactory::scene<ClassicChooseScene>(); }

ClassicChooseScene* ClassicChooseScene::create() { return ScreenFactory::create<ClassicChooseScene>(); }

bool ClassicChooseScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Sets the folder that localPath uses, so it comes before the first picture.
    _initData();

    background = Sprite::create(localPath("bg1.jpg"));
    background->setPosition(Vec2(visibleSize.width / 2, visibleSize.height / 2));
    addChildToBGLayer(background);

    for (int i = 0; i < kItemCount; ++i)
        addItem(i);

    AudioHelp::getInstance()->playEffect("vo_choose_flavor.mp3");
    uiLayoutLayer->showNormalLayout(true);
    return true;
}

void ClassicChooseScene::addItem(int i)
{
    LockItem* item = LockItem::create();
    // A flavour that cannot be made is left out and the rest go on. The list may then be shorter
    // than kItemCount, so a place in it is not a food kind; the tag is.
    if (!item || !item->initWithName(localPath("cookie" + std::to_string(i) + ".png"))) {
        log("ClassicChooseScene: flavour item %d could not be made", i);
        return;
    }
    addChildToContentLayer(item);
    item->setScale(kStartScale);
    BWVisibleRect::setPositionAdapted(item, static_cast<float>(i % 2) * kColumnStep + kFirstX,
                                      kFirstY - static_cast<float>(i / 2) * kRowStep, BorderType::CENTER,
                                      BorderType::CENTER);
    // The grid formula would put index 4 in a third row, at (130, -20), so its place is
    // overwritten.
    if (i == 4)
        BWVisibleRect::setPositionAdapted(item, kMiddleItem.x, kMiddleItem.y, BorderType::CENTER,
                                          BorderType::CENTER);
    item->itemCallback = [this](LockItem* tapped) { _onItemCallback(tapped); };
    item->setItemTouchEnable(false);
    // All items enter together: half a second of waiting, one second of growing, then the wobble.
    // Touch comes on at the very end, so a tap cannot start the chosen item's animation while this
    // one still scales it.
    item->runAction(Sequence::create(DelayTime::create(kEntranceDelay),
                                     EaseElasticInOut::create(ScaleTo::create(kGrowTime, 1.0f), kGrowPeriod),
                                     ActionHelper::getJellyAction(), CallFunc::create([item, i]() {
                                         if (i >= kFirstSparkling)
                                             addParticle(item, "particle/dec.plist", kSparkleZOrder);
                                         item->setItemTouchEnable(true);
                                     })));

    Sprite* plate = Sprite::create(localPath("plate" + std::to_string(i) + ".png"));
    plate->setPosition(Vec2::ZERO);
    item->addChild(plate, kPlateZOrder);

    // The tag is the food kind that a tap will save.
    item->setTag(i);
    items.push_back(item);
}

void ClassicChooseScene::_initData() { setExPath("content/make/classic/choose/"); }

void ClassicChooseScene::onEnter()
{
    ExtensionScene::onEnter();
    Analytics::sendScreenEvent("food0.0_bakewise_classiccookie");
}

void ClassicChooseScene::_onItemCallback(LockItem* item)
{
    // The screen stays up for more than four seconds after the choice; the flag keeps further taps
    // from changing the kind or starting a second switch.
    if (chosen || !item)
        return;
    const int kind = item->getTag();
    chosen = true;
    AudioHelp::getInstance()->playSelectedEffect();
    AudioHelp::getInstance()->playBackGroundMusic("music_home.mp3");
    // Saved before the animation starts, so the kind is in place long before the next screen is
    // built. ClassicBakeScene later reads the same field.
    GameDataManager::getInstance()->foodType = kind;

    // After the wobble the item waits 1 s, takes 1 s to reach the centre and stays 2 s with its
    // particles before the screen changes.
    item->runAction(Sequence::create(
        ActionHelper::getJellyAction(), DelayTime::create(kShowOffWait),
        MoveTo::create(kToCentreTime, Vec2(visibleSize.width / 2, visibleSize.height / 2)),
        CallFunc::create([item]() {
            AudioHelp::getInstance()->playEffect("all_star.mp3");
            addParticle(item, "particle/win.plist", 0);
        }),
        DelayTime::create(kBeforeSwitch),
        CallFunc::create([]() { SceneManager::replaceTheScene<ClassicMixScene>(true, -1); })));

    for (const RefPtr<LockItem>& other : items) {
        if (other.get() == item)
            continue;
        // Each item leaves by the nearer side and travels a whole screen width. On a screen 640
        // wide, an item at x 130 ends at -510 and one at 468 ends at 1108, both out of sight. An
        // item exactly in the middle goes right.
        const float side = other->getPositionX() < visibleSize.width / 2 ? -1.0f : 1.0f;
        other->runAction(
            EaseElasticIn::create(MoveBy::create(kLeaveTime, Vec2(side * visibleSize.width, 0)), kLeavePeriod));
    }
}
