/*
 * Turns each message request into a delayed action and, once it fires, adds a head and a bubble to
 * the chat. sendMessage and receiveMessage both end in _addMessage, whose action calls addBubble;
 * that places the pair, runs the callback and has updatePosition slide the chat if room runs
 * short. The last entry of `bubbles` decides where the next incoming bubble goes and how far the
 * chat must move.
 */
#include "Scenes/Start/Phone.h"

#include <new>

#include "ActionHelper.h"
#include "Depends/Extension/ExpandScrollView.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kFramePicture = "content/animation/phone_frame.png";
constexpr float kShakeDistance = 5.0f;
constexpr float kShakeStep = 0.05f;
constexpr float kBubbleStartScale = 0.1f;
constexpr float kBubbleGrowTime = 0.5f;
constexpr float kSideGap = 10.0f;
constexpr float kBubbleDrop = 20.0f;
constexpr float kHeadDrop = 50.0f;
constexpr float kBottomMargin = 10.0f;
constexpr float kSlideTime = 0.3f;
constexpr float kSlideLift = 20.0f;

}  // namespace

Phone* Phone::create()
{
    Phone* phone = new (std::nothrow) Phone();
    if (phone && phone->init()) {
        phone->autorelease();
        return phone;
    }
    delete phone;
    return nullptr;
}

bool Phone::init()
{
    if (!Node::init())
        return false;
    frameSprite = Sprite::create(kFramePicture);
    addChild(frameSprite);

    scrollView = ExpandScrollView::create();
    scrollView->setContentSize(Size(kChatWidth, kChatHeight));
    frameSprite->addChild(scrollView);
    scrollView->setPosition(kChatX, kChatY);

    scrollView->setInnerContainerSize(scrollView->getContentSize());
    scrollView->setDirection(ui::ScrollView::Direction::VERTICAL);
    return true;
}

void Phone::sendMessage(const std::string& head, const std::string& bubble, float delay,
                        const MessageCallback& callback)
{
    _addMessage(kOutgoing, head, bubble, callback, delay);
}

// The shake runs on the frame, not on the phone node, so stopping the phone's actions leaves it
// pending.
void Phone::receiveMessage(const std::string& head, const std::string& bubble, float delay,
                           const MessageCallback& callback)
{
    // Both wait the same delay, so the phone shakes as the bubble appears.
    frameSprite->runAction(
        Sequence::create(DelayTime::create(delay), ActionHelper::createShakeAction(kShakeDistance, kShakeStep)));
    _addMessage(kIncoming, head, bubble, callback, delay);
}

void Phone::_addMessage(int side, const std::string& head, const std::string& bubble, const MessageCallback& callback,
                        float delay)
{
    // The strings and the callback are captured by value, since the caller's arguments may be gone
    // when the delay is over.
    runAction(Sequence::create(DelayTime::create(delay), CallFunc::create([this, side, head, bubble, callback]() {
                                   addBubble(side, head, bubble, callback);
                               })));
}

void Phone::addBubble(int side, const std::string& head, const std::string& bubble, const MessageCallback& callback)
{
    Node* chat = scrollView->getInnerContainer();
    const Size area = scrollView->getInnerContainerSize();
    // Under the newest bubble; with none yet, an incoming message starts at
    // the top of the chat like an outgoing one.
    float below = area.height;
    if (!bubbles.empty()) {
        const Sprite* last = bubbles.back();
        // The anchor is at the top, so position minus height is the bubble's bottom; the content
        // size counts in full even while the bubble is still growing. In the 423 high chat a first
        // incoming bubble 100 high has its top at 403, so the next one starts from 303 and has its
        // top at 283.
        below = last->getPositionY() - last->getContentSize().height;
    }

    Sprite* headSprite = Sprite::create(head);
    chat->addChild(headSprite);
    Sprite* bubbleSprite = Sprite::create(bubble);
    chat->addChild(bubbleSprite);
    bubbles.push_back(bubbleSprite);

    bubbleSprite->setScale(kBubbleStartScale);
    bubbleSprite->runAction(ScaleTo::create(kBubbleGrowTime, 1.0f));

    const Size headSize = headSprite->getContentSize();
    if (side == kOutgoing) {
        bubbleSprite->setAnchorPoint(Vec2(1, 1));
        // Measured from the top of the area, not from `below`; a head 80 wide puts the bubble's
        // right edge at 340 - 80 - 10 = 250.
        bubbleSprite->setPosition(area.width - headSize.width - kSideGap, area.height - kBubbleDrop);
        headSprite->setPosition(area.width - headSize.width / 2, area.height - kHeadDrop);
    } else {
        bubbleSprite->setAnchorPoint(Vec2(0, 1));
        bubbleSprite->setPosition(headSize.width + kSideGap, below - kBubbleDrop);
        headSprite->setPosition(headSize.width / 2, below - kHeadDrop);
    }

    if (callback)
        callback();
    updatePosition();
}

void Phone::updatePosition()
{
    if (bubbles.empty())
        return;
    const Sprite* last = bubbles.back();
    // A bubble with its top at 90 and a height of 100 ends at -10: room is -20, the slide is 20 +
    // 20 = 40 and the bottom comes to 30.
    const float room = last->getPositionY() - last->getContentSize().height - kBottomMargin;
    if (room >= 0)
        return;
    // An action drives one node, so each child gets its own.
    for (Node* child : scrollView->getInnerContainer()->getChildren())
        child->runAction(MoveBy::create(kSlideTime, Vec2(0, kSlideLift - room)));
}
