/*
 * Presents the finished plate and offers the eat and serve buttons. init sets the resource folder,
 * starts a timed sequence that brings in the plate and later the two buttons, and lets presses
 * through by setting buttonsEnabled. onButtonCallback handles those two buttons itself by pushing
 * another screen and leaves the rest to the base class, with the flag keeping a second press out
 * meanwhile.
 */
#include "Scenes/Caramel/CaramelDisplayScene.h"

#include "ActionHelper.h"
#include "BWVisibleRect.h"
#include "BorderType.h"
#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "SceneManager.h"
#include "Scenes/Decorate/SaleScene.h"
#include "Scenes/Decorate/ShareScene.h"
#include "ScreenFactory.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Started at 0.5 s, a flight of this length ends at 1.15 s, before the eat and serve buttons
// appear at 1.5 s. A value above 1.0 would let it run on past them.
constexpr float kFlightTime = 0.65f;
// How long an eat or serve press blocks every button: the push's fade.
constexpr float kPressBlock = 1.0f;

}  // namespace

kiln::Scene* CaramelDisplayScene::scene() { return ScreenFactory::scene<CaramelDisplayScene>(); }

CaramelDisplayScene* CaramelDisplayScene::create() { return ScreenFactory::create<CaramelDisplayScene>(); }

bool CaramelDisplayScene::init()
{
    if (!ExtensionScene::init())
        return false;
    // Must come before the first localPath call, which _showCookie makes for its pictures. The
    // background below is named by its full path because it lies in another folder.
    _initData();

    // The decorating screen's background: the caramel line has none of its own.
    bgSprite = Sprite::create("content/make/classic/dec/bg.jpg");
    bgSprite->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    addChildToBGLayer(bgSprite);

    runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([this]() { _showCookie(); }),
                               DelayTime::create(1.0f), CallFunc::create([this]() {
                                   uiLayoutLayer->showSaleLayout(true);
                                   uiLayoutLayer->showEatLayout(true);
                                   AudioHelp::getInstance()->playEffect("vo_eat_serve.mp3");
                               })));

    buttonsEnabled = true;
    uiLayoutLayer->showNormalLayout(true);
    AudioHelp::getInstance()->playBackGroundMusic("music_make.mp3");
    return true;
}

void CaramelDisplayScene::_initData() { setExPath("content/make/caramel/dec/"); }

void CaramelDisplayScene::_showCookie()
{
    Sprite* plate = Sprite::create(localPath("plate.png"));
    addChildToContentLayer(plate);
    BWVisibleRect::setPositionAdapted(plate, 320, 440, BorderType::CENTER, BorderType::CENTER);
    // Added after the plate at the same point, so the cookies are drawn on top of it. Both then
    // get the same target and flight time to arrive together.
    Sprite* cookies = Sprite::create(localPath("cookie1.png"));
    addChildToContentLayer(cookies);
    BWVisibleRect::setPositionAdapted(cookies, 320, 440, BorderType::CENTER, BorderType::CENTER);

    ActionHelper::showBezier(plate, plate->getPosition(), 1, 0, nullptr, kFlightTime);
    ActionHelper::showBezier(cookies, cookies->getPosition(), 1, 0, nullptr, kFlightTime);
}

void CaramelDisplayScene::onButtonCallback(ui::Button* button)
{
    if (!buttonsEnabled || !button)
        return;
    // Cleared before the base class runs, so a press arriving from inside that handling is
    // dropped. For these other buttons it is set again at once, without the 1 s block.
    buttonsEnabled = false;
    const int tag = button->getTag();
    if (tag != GameUILayoutLayer::kTagServe && tag != GameUILayoutLayer::kTagEat) {
        ExtensionScene::onButtonCallback(button);
        buttonsEnabled = true;
        return;
    }
    button->setEnabled(false);
    // The action belongs to the screen but keeps a plain pointer to the button, so the button must
    // stay alive until it has run. Both locks are released together.
    runAction(Sequence::create(DelayTime::create(kPressBlock), CallFunc::create([this, button]() {
                                   button->setEnabled(true);
                                   buttonsEnabled = true;
                               })));
    if (tag == GameUILayoutLayer::kTagServe)
        SceneManager::pushTheScene<SaleScene>(0);
    else
        SceneManager::pushTheScene<ShareScene>(0);
}
