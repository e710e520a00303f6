/*
 * Builds a pop-up from a dimming mask, a panel, two labels and a button menu, and runs it from the
 * first tap to its removal. A tap goes through onClick to closeThen, which shrinks the panel and
 * then calls dismiss or onBack; these run the caller's callback and take the dialog off its
 * parent. Size and type must be known before init, because the layout and the choice of buttons
 * come from them. Once tapped, a dialog is finished: its menu is not enabled again.
 */
#include "Dialog.h"

#include "Depends/Utils/AudioHelp.h"
#include "GameDefine.h"
#include "kiln/action/CallFunc.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/label/Label.h"
#include "kiln/menu/Menu.h"
#include "kiln/menu/MenuItemSprite.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

constexpr float kButtonPadding = 30.0f;
constexpr float kShrinkTime = 0.3f;
constexpr float kShrunkScale = 0.001f;
constexpr float kInset = 10.0f;

}  // namespace

Dialog* Dialog::create(Size size, void* userData, int type)
{
    Dialog* dialog = new (std::nothrow) Dialog();
    if (!dialog)
        return nullptr;
    dialog->autorelease();
    // Set before init, which sizes the panel and both labels from panelSize and picks the buttons
    // by dialogType.
    dialog->dialogType = type;
    dialog->panelSize = size;
    dialog->userData = userData;
    // The result is not checked: after a failed init the caller still gets a dialog, with its part
    // pointers null. That is why the setters test them.
    dialog->init();
    return dialog;
}

namespace {

Dialog* showOnRunningScene(kiln::Size size, const std::string& text, int type)
{
    kiln::Scene* running = kiln::Director::getInstance()->getRunningScene();
    if (!running)
        return nullptr;
    // No user data is passed, so callbacks set on such a dialog receive null.
    Dialog* dialog = Dialog::create(size, nullptr, type);
    if (!dialog)
        return nullptr;
    dialog->setContentText(text);
    // The first constant is the z-order, the second the tag by which
    // ExtensionScene::onKeyBackClicked finds the pop-up.
    running->addChild(dialog, Dialog::kPopupTag, Dialog::kPopupTag);
    dialog->setPosition(kiln::Director::getInstance()->getVisibleOrigin());
    return dialog;
}

}  // namespace

Dialog* Dialog::showQuestion(kiln::Size size, const std::string& text) { return showOnRunningScene(size, text, 2); }

Dialog* Dialog::showMessage(kiln::Size size, const std::string& text) { return showOnRunningScene(size, text, 1); }

Dialog::~Dialog()
{
    // Balances the retain in keepNegativeButton.
    if (hiddenNegativeButton)
        hiddenNegativeButton->release();
}

bool Dialog::init()
{
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 0))) {
        AudioHelp::getInstance()->playEffect("popup_show.mp3");
        return false;
    }
    // The dialog's own colour is fully transparent; the dimming comes from this child, which also
    // carries the panel.
    maskLayer = LayerColor::create(Color4B(0, 0, 0, 160));
    addChild(maskLayer);

    // Both start empty, so callers assign them on the dialog they get back from create,
    // showQuestion or showMessage.
    negativeCallback = nullptr;
    positiveCallback = nullptr;

    const Size maskSize = maskLayer->getContentSize();
    dialogPanel = Scale9Sprite::create("dialog/popup_bg.png");
    dialogPanel->setPreferredSize(panelSize);
    dialogPanel->setContentSize(panelSize);
    dialogPanel->setInsetLeft(kInset);
    dialogPanel->setInsetRight(kInset);
    dialogPanel->setInsetTop(kInset);
    dialogPanel->setInsetBottom(kInset);
    dialogPanel->setPosition(maskSize.width / 2, maskSize.height / 2);
    maskLayer->addChild(dialogPanel);

    titleLabel = Label::createWithTTF("", defaultFontName, 50,
                                      Size(panelSize.width * 0.8f, panelSize.height * 0.4f),
                                      TextHAlignment::Center, TextVAlignment::Center);
    // Centred on the panel (the title is laid out on the panel, not the window).
    titleLabel->setPosition(panelSize.width / 2, panelSize.height * 0.75f);
    dialogPanel->addChild(titleLabel);

    // Gets its place from refreshPosition further down, not here.
    contentLabel = Label::createWithTTF("", defaultFontName, 40,
                                        Size(panelSize.width * 0.7f, panelSize.height * 0.5f),
                                        TextHAlignment::Center, TextVAlignment::Center);
    contentLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    contentLabel->setTextColor(Color4B::WHITE);
    dialogPanel->addChild(contentLabel);

    MenuItemSprite* positive =
        makeButton(dialogType == 1 ? "dialog/btn_ok.png" : "dialog/btn_yes.png", kPositiveMarker, positiveLabel);
    // Built for an ok-only dialog as well, so that negativeLabel points to a real label whatever
    // the type.
    MenuItemSprite* negative = makeButton("dialog/btn_no.png", kNegativeMarker, negativeLabel);

    if (dialogType == 1) {
        buttonMenu = Menu::create(positive);
        // The button has no parent in this case, so only this hold keeps it and its caption alive.
        keepNegativeButton(negative);
    } else {
        buttonMenu = Menu::create(positive, negative);
    }
    buttonMenu->alignItemsHorizontallyWithPadding(kButtonPadding);
    buttonMenu->setPosition(panelSize.width / 2, panelSize.height * 0.2f);
    dialogPanel->addChild(buttonMenu);

    refreshPosition();

    // Claims and swallows every touch: nothing under the dialog hears one.
    // The buttons lie above it and are asked first.
    EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// caption refers to one of the label members, so building a button also redirects the matching
// text setter to the new label. That label starts empty.
MenuItemSprite* Dialog::makeButton(const std::string& picture, int marker, Label*& caption)
{
    MenuItemSprite* button =
        MenuItemSprite::create(Sprite::create(picture), Sprite::create(picture), [this](Ref* sender) { onClick(sender); });
    // onClick tells the buttons apart by this tag alone.
    button->setTag(marker);
    button->setAnchorPoint(Vec2(0.5f, 0.5f));
    const Size size = button->getContentSize();
    caption = Label::createWithTTF("", defaultFontName, 30, size, TextHAlignment::Center, TextVAlignment::Center);
    caption->setPosition(size.width / 2, size.height / 2);
    caption->setTextColor(Color4B(250, 110, 2, 255));
    button->addChild(caption);
    return button;
}

// Holds at most one button: the earlier one is released first, and null just gives up the hold.
void Dialog::keepNegativeButton(MenuItemSprite* button)
{
    if (hiddenNegativeButton)
        hiddenNegativeButton->release();
    hiddenNegativeButton = button;
    if (button)
        button->retain();
}

void Dialog::setContentText(const std::string& text)
{
    if (!contentLabel)
        return;
    contentLabel->setString(text);
    refreshPosition();
}

void Dialog::setPositiveBtnText(const std::string& text)
{
    if (positiveLabel)
        positiveLabel->setString(text);
}

void Dialog::setNegativeBtnText(const std::string& text)
{
    if (negativeLabel)
        negativeLabel->setString(text);
}

void Dialog::setSelectBtn(const std::string& positiveName, const std::string& negativeName)
{
    if (!buttonMenu)
        return;
    // The old captions go with their buttons. The label members are stale until the makeButton
    // calls below replace them, so nothing may use them in between.
    buttonMenu->removeAllChildren();
    keepNegativeButton(nullptr);
    // The new captions are blank: button texts have to be set after this call, as earlier ones are
    // lost. dialogType keeps its value.
    buttonMenu->addChild(makeButton("dialog/" + positiveName, kPositiveMarker, positiveLabel));
    buttonMenu->addChild(makeButton("dialog/" + negativeName, kNegativeMarker, negativeLabel));
    buttonMenu->alignItemsHorizontallyWithPadding(kButtonPadding);
}

void Dialog::setTitleText(const std::string& text)
{
    if (titleLabel)
        titleLabel->setString(text);
}

void Dialog::refreshPosition()
{
    // On a 504 x 360 panel this is (252, 216), between the title's centre at 270 and the buttons'
    // at 72.
    if (contentLabel)
        contentLabel->setPosition(panelSize.width / 2, panelSize.height * 0.6f);
}

void Dialog::onClick(Ref* sender)
{
    if (buttonMenu) {
        // A further tap during the shrink ends here; otherwise the callback could run twice.
        if (!buttonMenu->isEnabled())
            return;
        buttonMenu->setEnabled(false);
    }
    Node* button = dynamic_cast<Node*>(sender);
    // Whatever does not carry the negative marker, a null sender included, counts as yes.
    bool negative = button && button->getTag() == kNegativeMarker;
    closeThen(negative ? &Dialog::dismiss : &Dialog::onBack);
}

void Dialog::closeThen(void (Dialog::*next)())
{
    // With no panel to animate, the closing step runs at once.
    if (!dialogPanel) {
        (this->*next)();
        return;
    }
    dialogPanel->runAction(Sequence::create(ScaleTo::create(kShrinkTime, kShrunkScale),
                                            CallFunc::create([this, next]() { (this->*next)(); })));
}

void Dialog::dismiss()
{
    AudioHelp::getInstance()->playEffect("popup_dismiss.mp3");
    // The callback comes before the removal, which may drop the last reference to the dialog: no
    // member may be touched after it.
    if (negativeCallback)
        negativeCallback(userData);
    removeFromParentAndCleanup(true);
}

void Dialog::onBack()
{
    // Same order as in dismiss, for the same reason.
    if (positiveCallback)
        positiveCallback(userData);
    removeFromParentAndCleanup(true);
}
