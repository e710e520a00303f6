/*
 * Builds, places and animates the buttons of a screen and passes their presses on to it. The show
 * methods get a button through ensureButton, which makes it on first use, or through
 * prepareButton, which also clears what an earlier show or hide left behind. They then place it
 * and may start an animation. Touches come back through _onButtonCallback, which lets releases
 * through to buttonCallback. The fields hold plain pointers to children of this node and stay null
 * until the first show, so code that reads them must check first.
 */
#include "GameUILayoutLayer.h"

#include <new>

#include "BWVisibleRect.h"
#include "VKXMoreGameButton.h"
#include "VKXMoreGameManager.h"
#include "kiln/action/Actions.h"
#include "kiln/director/Director.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;
using kiln::ui::Button;
using kiln::ui::Widget;

namespace {

const std::string kStartPicture = "content/start/btn_start.png";
const std::string kRatePicture = "content/start/btn_rate.png";
const std::string kPrivacyPicture = "content/start/btn_pp.png";
const std::string kBackPicture = "content/common/button/btn_back.png";
const std::string kNextPicture = "content/common/button/btn_next.png";
const std::string kResetPicture = "content/common/button/btn_reset.png";
const std::string kPhotoPicture = "content/common/button/btn_photo.png";
const std::string kHomePicture = "content/common/button/btn_home.png";
const std::string kEatAgainPicture = "content/common/button/btn_eatagain.png";
const std::string kSaleAgainPicture = "content/common/button/btn_saleagain.png";
const std::string kEatPicture = "content/common/button/btn_eat.png";
const std::string kServePicture = "content/common/button/btn_serve.png";
const std::string kMenuPicture = "content/common/button/btn_menu.png";
const std::string kCoinPicture = "content/common/icon.png";

float visibleHeight() { return Director::getInstance()->getVisibleSize().height; }

// Grows a little and settles, then rests: the "tap me" beat of most buttons.
Action* pulse()
{
    // One beat takes 3 seconds: 0.5 growing, 0.5 shrinking, 2 resting. The scales are absolute, so
    // rounds do not add up, but a button that is meant to rest at another scale would end up at
    // 1.0.
    return RepeatForever::create(Sequence::create(EaseBounceIn::create(ScaleTo::create(0.5f, 1.1f)),
                                                  ScaleTo::create(0.5f, 1.0f), DelayTime::create(2.0f)));
}

Action* slowPulse()
{
    // Here the second of rest falls while the button is large, between growing and shrinking, so
    // the next round starts straight after the return to 1.0.
    return RepeatForever::create(Sequence::create(EaseBounceIn::create(ScaleTo::create(1.0f, 1.1f)),
                                                  DelayTime::create(1.0f), ScaleTo::create(1.0f, 1.0f)));
}

// A jump in place, so the button ends where it started.
ActionInterval* landingJump() { return EaseBackOut::create(JumpBy::create(1.0f, Vec2::ZERO, 50, 1)); }

Action* hop()
{
    // A round lasts 8 seconds, 3 for a hop of 10 points and 5 standing still. The jump has no net
    // offset, so the button does not drift.
    return RepeatForever::create(
        Sequence::create(EaseBounceIn::create(JumpBy::create(3.0f, Vec2::ZERO, 10, 1)), DelayTime::create(5.0f)));
}

// The landing jump, then the pulse.
void landAndPulse(Button* button)
{
    // The pulse has no end, so it cannot be a step of the sequence; the last step starts it as an
    // action of its own on the same button.
    button->runAction(Sequence::create(landingJump(), CallFunc::create([button] { button->runAction(pulse()); })));
}

}  // namespace

GameUILayoutLayer* GameUILayoutLayer::create()
{
    // Construction and init are separate steps, so a failed init can be reported as null. The
    // layer handed back is autoreleased: the caller has to add it to a parent or retain it to keep
    // it.
    GameUILayoutLayer* layer = new (std::nothrow) GameUILayoutLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The pointer is either null after a failed allocation, which delete accepts, or a layer whose
    // init returned false.
    delete layer;
    return nullptr;
}

bool GameUILayoutLayer::init() { return Node::init(); }

Button* GameUILayoutLayer::_createButton(const std::string& picture)
{
    // One look for every state: a disabled button is not greyed.
    Button* button = Button::create(picture, picture, picture);
    // The listener gets every touch phase and leaves the filtering to _onButtonCallback. It holds
    // a plain pointer to this bar, which ensureButton makes the parent of the button.
    button->addTouchEventListener([this](Ref* sender, Widget::TouchEventType type) { _onButtonCallback(sender, type); });
    return button;
}

void GameUILayoutLayer::_onButtonCallback(Ref* sender, Widget::TouchEventType type)
{
    // Only a touch released on the button is a press.
    if (type != Widget::TouchEventType::ENDED)
        return;
    // The callback is optional: without one a press is dropped, since calling an empty
    // std::function would throw.
    if (buttonCallback)
        buttonCallback(dynamic_cast<Button*>(sender));
}

// The field is passed by reference so that the new widget is stored in the member itself. The
// picture counts only on the first call, while the tag is set on each one. Visibility, enabled
// state and running actions of an existing button are left alone.
Button* GameUILayoutLayer::ensureButton(Button*& field, const std::string& picture, int tag)
{
    if (!field) {
        field = _createButton(picture);
        addChild(field, 0);
    }
    field->setTag(tag);
    return field;
}

Button* GameUILayoutLayer::prepareButton(Button*& field, const std::string& picture, int tag)
{
    Button* button = ensureButton(field, picture, tag);
    button->setVisible(true);
    button->setEnabled(true);
    // Hiding a button does not end its pulse, so without this a second show would stack another
    // pulse on the first. It also has to come before the caller places the button, or a jump still
    // under way would go on moving it afterwards.
    button->stopAllActions();
    button->setRotation(0);
    return button;
}

// The fade starts from the opacity the button has now, so the caller sets it to 0 first. With a
// delay and a duration of 0.5 each, the button is enabled after 1 second.
void GameUILayoutLayer::_showHomeButtonAnimation(Button* button, float duration, float delay)
{
    button->runAction(Sequence::create(DelayTime::create(delay), EaseBounceOut::create(FadeIn::create(duration)),
                                       CallFunc::create([button] { button->setEnabled(true); })));
}

void GameUILayoutLayer::showHomeUILayout(bool animate)
{
    ensureButton(startButton, kStartPicture, kTagStart);
    ensureButton(rateButton, kRatePicture, kTagRate);
    ensureButton(privacyButton, kPrivacyPicture, kTagPrivacy);

    BWVisibleRect::setPosition(privacyButton, 15, 15, BorderType::LEFT, BorderType::TOP);
    BWVisibleRect::setPosition(rateButton, 15, 15, BorderType::RIGHT, BorderType::TOP);
    if (!animate) {
        // Without the entrance the buttons simply stand where it would end.
        BWVisibleRect::setPositionAdapted(startButton, 320, 300, BorderType::CENTER, BorderType::CENTER);
        return;
    }
    // Starts 1000 points below its place: -700 plus the later move of 1000 gives 300, the same
    // height as without the entrance.
    BWVisibleRect::setPositionAdapted(startButton, 320, -700, BorderType::CENTER, BorderType::CENTER);

    // Start and rate take no tap until they have come in; privacy does, even
    // while it is still transparent.
    startButton->setEnabled(false);
    rateButton->setEnabled(false);
    startButton->setOpacity(0);
    rateButton->setOpacity(0);
    privacyButton->setOpacity(0);

    _showHomeButtonAnimation(rateButton, 0.5f, 0.5f);
    _showHomeButtonAnimation(privacyButton, 0.5f, 0.5f);

    Button* start = startButton;
    auto idle = [start] {
        start->setEnabled(true);
        // The moves cancel out (10 - 20 + 20 - 10 = 0) and the turn is a full circle, so the
        // button keeps its place however often the 4.4 second round repeats.
        start->runAction(RepeatForever::create(Sequence::create(
            RotateBy::create(1.0f, 360), MoveBy::create(0.35f, Vec2(0, 10)), MoveBy::create(0.35f, Vec2(0, -20)),
            MoveBy::create(0.35f, Vec2(0, 20)), MoveBy::create(0.35f, Vec2(0, -10)), DelayTime::create(2.0f))));
    };
    // The wait, the fade and the rise take 0.5 + 0.2 + 1.0 seconds, so the start button accepts
    // its first tap after 1.7 seconds.
    start->runAction(Sequence::create(DelayTime::create(0.5f), FadeIn::create(0.2f),
                                      EaseBackInOut::create(MoveBy::create(1.0f, Vec2(0, 1000))),
                                      CallFunc::create(idle)));
}

void GameUILayoutLayer::showNormalLayout(bool /*animate*/)
{
    ensureButton(homeButton, kHomePicture, kTagHome);
    BWVisibleRect::setPosition(homeButton, 10, 10, BorderType::LEFT, BorderType::TOP);
    showVKXMore();
    showMenuUILayout(true);
}

void GameUILayoutLayer::showMenuUILayout(bool /*animate*/)
{
    ensureButton(menuButton, kMenuPicture, kTagMenu);
    menuButton->setScale(0.8f);
    // Placed with the unscaled size, so it stands a little off the edges.
    BWVisibleRect::setPosition(menuButton, 10, 100, BorderType::LEFT, BorderType::TOP);
}

void GameUILayoutLayer::showVKXMore()
{
    if (moreGameButton)
        return;
    moreGameButton = VKXMoreGameButton::create(true);
    // This press goes to the manager directly and not through buttonCallback, so the screen does
    // not have to handle it.
    moreGameButton->setClickCall([] { VKXMoreGameManager::getInstance()->show(2); });
    moreGameButton->showButton(this, false);
    BWVisibleRect::setPosition(moreGameButton, 160, 60, BorderType::LEFT, BorderType::TOP);
}

void GameUILayoutLayer::showNextLayout(bool animate, bool top)
{
    Button* button = prepareButton(nextButton, kNextPicture, kTagNext);
    BWVisibleRect::setPosition(button, 10, top ? 10 : 110, BorderType::RIGHT, top ? BorderType::TOP : BorderType::BOTTOM);
    if (animate)
        button->runAction(pulse());
}

void GameUILayoutLayer::showNextLayout2(bool animate, bool top)
{
    // Uses the same widget as showNextLayout, 100 points further from the chosen edge: 110 instead
    // of 10 at the top, 210 instead of 110 at the bottom. Whichever of the two runs last decides
    // the place.
    Button* button = prepareButton(nextButton, kNextPicture, kTagNext);
    BWVisibleRect::setPosition(button, 10, top ? 110 : 210, BorderType::RIGHT, top ? BorderType::TOP : BorderType::BOTTOM);
    if (animate)
        button->runAction(pulse());
}

void GameUILayoutLayer::showBackLayout(bool animate, bool top)
{
    Button* button = prepareButton(backButton, kBackPicture, kTagBack);
    BWVisibleRect::setPosition(button, 10, top ? 10 : 110, BorderType::LEFT, top ? BorderType::TOP : BorderType::BOTTOM);
    if (animate)
        button->runAction(pulse());
}

void GameUILayoutLayer::showBackLayout2(bool animate, bool top)
{
    // Shares backButton with showBackLayout in the same way, so calling both gives one button at
    // the later place.
    Button* button = prepareButton(backButton, kBackPicture, kTagBack);
    BWVisibleRect::setPosition(button, 10, top ? 110 : 210, BorderType::LEFT, top ? BorderType::TOP : BorderType::BOTTOM);
    if (animate)
        button->runAction(pulse());
}

void GameUILayoutLayer::showResetLayout(bool animate, bool top)
{
    Button* button = prepareButton(resetButton, kResetPicture, kTagReset);
    if (top)
        BWVisibleRect::setPosition(button, 10, 200, BorderType::RIGHT, BorderType::TOP);
    else
        // The hop rises 10 points; standing still, the button keeps higher.
        BWVisibleRect::setPosition(button, 10, animate ? 300 : 400, BorderType::RIGHT, BorderType::BOTTOM);
    if (animate)
        button->runAction(hop());
}

void GameUILayoutLayer::showEatLayout(bool animate)
{
    // Unlike the again buttons, this one can be tapped during its landing jump, because
    // prepareButton has already enabled it.
    Button* button = prepareButton(eatButton, kEatPicture, kTagEat);
    BWVisibleRect::setPosition(button, 10, 220, BorderType::LEFT, BorderType::TOP);
    if (animate)
        landAndPulse(button);
}

void GameUILayoutLayer::showSaleLayout(bool animate)
{
    Button* button = prepareButton(serveButton, kServePicture, kTagServe);
    BWVisibleRect::setPosition(button, 10, 260, BorderType::RIGHT, BorderType::BOTTOM);
    if (animate)
        landAndPulse(button);
}

void GameUILayoutLayer::showAgainButton(Button*& field, const std::string& picture, float restY, bool animate,
                                        const Vec2& still)
{
    // Both again buttons carry the same tag, so a screen that treats them differently has to
    // compare the widget with the fields.
    Button* button = prepareButton(field, picture, kTagEatAgain);
    if (!animate) {
        BWVisibleRect::setPositionAdapted(button, still.x, still.y, BorderType::CENTER, BorderType::CENTER);
        return;
    }
    // It drops in from above the screen by the visible height, to `restY`
    // in layout points, and takes no tap until it lands.
    button->setEnabled(false);
    float height = visibleHeight();
    // With a visible height of 960 and a restY of 600 the button starts at 1560, and the move of
    // -960 brings it to 600.
    BWVisibleRect::setPositionAdapted(button, 320, height + restY, BorderType::CENTER, BorderType::CENTER);
    button->runAction(Sequence::create(EaseBackOut::create(MoveBy::create(2.0f, Vec2(0, -height))),
                                       CallFunc::create([button] {
                                           // Runs when the 2 second drop is over. The pulse waits
                                           // until now too, so the button falls at a steady size.
                                           button->setEnabled(true);
                                           button->runAction(slowPulse());
                                       })));
}

void GameUILayoutLayer::showEatAgainLayout(bool /*flag*/, bool animate)
{
    // The two cases end in different places: animated it rests at layout point (320, 600),
    // otherwise it stands at (480, 420).
    showAgainButton(eatAgainButton, kEatAgainPicture, 600, animate, Vec2(480, 420));
}

void GameUILayoutLayer::showSaleAgainLayout(bool /*flag*/, bool animate)
{
    // Here both cases share the layout point (320, 500).
    showAgainButton(saleAgainButton, kSaleAgainPicture, 500, animate, Vec2(320, 500));
}

void GameUILayoutLayer::showShareUILayout(bool /*animate*/)
{
    ensureButton(photoButton, kPhotoPicture, kTagPhoto);
    ensureButton(homeButton, kHomePicture, kTagHome);
    // The home button is placed by showNormalLayout, which the callers run next.
    BWVisibleRect::setPosition(photoButton, 10, 10, BorderType::RIGHT, BorderType::TOP);
}

void GameUILayoutLayer::showServeUILayout(bool /*animate*/)
{
    ensureButton(photoButton, kPhotoPicture, kTagPhoto);
    ensureButton(homeButton, kHomePicture, kTagHome);
    BWVisibleRect::setPosition(photoButton, 10, 90, BorderType::RIGHT, BorderType::TOP);
    // Home stands above the photo button on the right. showNormalLayout places the same widget on
    // the left, so the order of the two calls matters.
    BWVisibleRect::setPosition(homeButton, 10, 30, BorderType::RIGHT, BorderType::TOP);
}

void GameUILayoutLayer::showMakeUILayout(bool animate)
{
    // The top corners belong to the home and menu buttons.
    showNextLayout(animate, false);
    showBackLayout(animate, false);
}

void GameUILayoutLayer::showDecorateUILayout(bool /*animate*/) {}

void GameUILayoutLayer::showCointLayout(bool animate)
{
    if (!coinIcon) {
        coinIcon = Sprite::create(kCoinPicture);
        addChild(coinIcon, 0);
    }
    coinIcon->setVisible(true);
    coinIcon->setTag(kTagCoin);
    // This is the resting size; the last step of updateCoint returns to the same 0.8, so the two
    // values must change together.
    coinIcon->setScale(0.8f);
    if (!animate) {
        BWVisibleRect::setPosition(coinIcon, 10, 15, BorderType::CENTER, BorderType::TOP);
        return;
    }
    // 1400 lies above the 960 point layout, and the fall of 500 ends at 900.
    BWVisibleRect::setPositionAdapted(coinIcon, 320, 1400, BorderType::CENTER, BorderType::TOP);
    coinIcon->runAction(EaseBounceOut::create(MoveBy::create(1.0f, Vec2(0, -500))));
}

void GameUILayoutLayer::updateCoint()
{
    if (!coinIcon)
        return;
    // The jump and the swelling are separate actions that run side by side for 1 second. Both end
    // where they began, so each payment can replay them.
    coinIcon->runAction(JumpBy::create(1.0f, Vec2::ZERO, 5, 1));
    coinIcon->runAction(Sequence::create(ScaleTo::create(0.5f, 1.0f), EaseBackOut::create(ScaleTo::create(0.5f, 0.8f))));
}

void GameUILayoutLayer::hideNext()
{
    if (!nextButton)
        return;
    // The widget stays a child for reuse, and prepareButton undoes both settings on the next show.
    nextButton->setVisible(false);
    nextButton->setEnabled(false);
}

void GameUILayoutLayer::hideReset()
{
    if (!resetButton)
        return;
    resetButton->setVisible(false);
    resetButton->setEnabled(false);
}

// Hidden buttons are still children and are found too. The coin icon has a tag as well, which is
// why the result is a plain Node.
Node* GameUILayoutLayer::getButton(int tag) const { return getChildByTag(tag); }

// False until the button is first made, but true from the start of its drop, when it does not take
// taps yet.
bool GameUILayoutLayer::eatAgainIsShow() const { return eatAgainButton && eatAgainButton->isVisible(); }
