#include "Scenes/Start/Phone.h"

#include <cmath>
#include <string>
#include <vector>

#include "Depends/Extension/ExpandScrollView.h"
#include "../../ScreenTest.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using kiln::Node;
using kiln::Size;
using kiln::Sprite;
using kiln::Vec2;

namespace {

const std::string kFolder = "content/animation/";

// Slides are moves over several frames, so places may be off by rounding.
::testing::AssertionResult near(const Vec2& actual, const Vec2& expected)
{
    if (std::abs(actual.x - expected.x) < 0.01f && std::abs(actual.y - expected.y) < 0.01f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x
                                         << ", " << expected.y << ")";
}

}  // namespace

// A running scene holding one phone; the clock starts when it enters.
class PhoneTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        kiln::Scene* scene = kiln::Scene::create();
        phone = Phone::create();
        ASSERT_NE(phone, nullptr);
        scene->addChild(phone);
        runScene(scene);
    }

    void runTo(float t)
    {
        runFor(t - _now);
        _now = t;
    }

    Node* chat() const { return phone->scrollView->getInnerContainer(); }
    // The chat's children come in pairs, head first.
    Sprite* head(size_t message) const { return static_cast<Sprite*>(chat()->getChildren().at(2 * message)); }
    Sprite* bubble(size_t message) const { return phone->bubbles.at(message); }

    Phone* phone = nullptr;

private:
    float _now = 0;
};

TEST_F(PhoneTest, FrameHoldsTheVerticalChatArea)
{
    ExpandScrollView* view = phone->scrollView;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getParent(), phone->frameSprite);
    EXPECT_EQ(view->getPosition(), Vec2(110, 183));
    EXPECT_EQ(view->getContentSize(), Size(340, 423));
    EXPECT_EQ(view->getInnerContainerSize(), Size(340, 423));
    EXPECT_EQ(view->getDirection(), kiln::ui::ScrollView::Direction::VERTICAL);
    // The frame picture is big enough to hold the chat area.
    const Size frame = phone->frameSprite->getContentSize();
    EXPECT_GE(frame.width, 110 + 340);
    EXPECT_GE(frame.height, 183 + 423);
    EXPECT_TRUE(phone->bubbles.empty());
}

// The story's chat: six messages 2 s apart, the first and the last outgoing.
// Heads are 80 wide, bubbles 90 high, the chat area 340 x 423.
TEST_F(PhoneTest, SixMessagesGoDownTheLeftAndSlideUpNearTheBottom)
{
    // The callback (the story plays the message's voice there) runs as the
    // bubble is added.
    int called = 0;
    for (int i = 0; i < 6; ++i) {
        const std::string headPicture = kFolder + (i == 0 || i == 5 ? "1" : std::to_string(i % 3 + 2)) + ".png";
        const std::string bubblePicture = kFolder + "chat" + std::to_string(i + 1) + ".png";
        auto callback = [this, &called, i]() {
            ++called;
            EXPECT_EQ(phone->bubbles.size(), static_cast<size_t>(i + 1));
        };
        if (i == 0 || i == 5)
            phone->sendMessage(headPicture, bubblePicture, 2.0f * i, callback);
        else
            phone->receiveMessage(headPicture, bubblePicture, 2.0f * i, callback);
    }

    struct Expected {
        Vec2 bubble;
        Vec2 anchor;
        Vec2 head;
        float firstBubbleY;  // the first bubble, moved by every slide so far
    };
    // Seen 1 s after each message, when its slide (if any) is over.
    const Expected expected[] = {
        {Vec2(250, 403), Vec2(1, 1), Vec2(300, 373), 403},
        {Vec2(90, 293), Vec2(0, 1), Vec2(40, 263), 403},
        {Vec2(90, 183), Vec2(0, 1), Vec2(40, 153), 403},
        // 73 - 90 - 10 < 0: everything slides up by 47, the bottom ends at 30.
        {Vec2(90, 120), Vec2(0, 1), Vec2(40, 90), 450},
        // Placed at 10, then slid by 110.
        {Vec2(90, 120), Vec2(0, 1), Vec2(40, 90), 560},
        // An outgoing message sits at the top whatever came before.
        {Vec2(250, 403), Vec2(1, 1), Vec2(300, 373), 560},
    };
    for (size_t i = 0; i < 6; ++i) {
        const float added = 2.0f * static_cast<float>(i);
        if (i > 0) {
            runTo(added - 0.05f);
            EXPECT_EQ(phone->bubbles.size(), i) << i;
        }
        runTo(added + 0.05f);
        ASSERT_EQ(phone->bubbles.size(), i + 1) << i;
        EXPECT_EQ(called, static_cast<int>(i + 1)) << i;
        EXPECT_LT(bubble(i)->getScaleX(), 0.3f) << i;
        runTo(added + 1.0f);
        EXPECT_TRUE(near(bubble(i)->getPosition(), expected[i].bubble)) << i;
        EXPECT_EQ(bubble(i)->getAnchorPoint(), expected[i].anchor) << i;
        EXPECT_TRUE(near(head(i)->getPosition(), expected[i].head)) << i;
        EXPECT_FLOAT_EQ(bubble(i)->getScaleX(), 1.0f) << i;
        EXPECT_NEAR(bubble(0)->getPositionY(), expected[i].firstBubbleY, 0.01f) << i;
    }
    EXPECT_EQ(chat()->getChildrenCount(), 12u);
}

TEST_F(PhoneTest, SlideMovesEveryChildAndEndsThirtyAboveTheBottom)
{
    phone->sendMessage(kFolder + "1.png", kFolder + "chat1.png", 0, nullptr);
    runTo(0.1f);
    // Bring the bubble low by hand: 60 - 90 - 10 = -40, a slide of 60.
    bubble(0)->setPositionY(60);
    const float headY = head(0)->getPositionY();
    phone->updatePosition();
    runTo(0.25f);
    EXPECT_GT(bubble(0)->getPositionY(), 60);
    EXPECT_LT(bubble(0)->getPositionY(), 120);
    runTo(0.5f);
    EXPECT_NEAR(bubble(0)->getPositionY() - bubble(0)->getContentSize().height, 30, 0.01f);
    EXPECT_NEAR(head(0)->getPositionY(), headY + 60, 0.01f);
}

// With no bubble before it, an incoming message starts at the top of the
// chat area, like an outgoing one (the chat never begins this way in the
// story, but the phone must not read a bubble that is not there).
TEST_F(PhoneTest, FirstIncomingMessageStartsAtTheTop)
{
    phone->receiveMessage(kFolder + "2.png", kFolder + "chat2.png", 0.5f, nullptr);
    runTo(1.0f);
    ASSERT_EQ(phone->bubbles.size(), 1u);
    EXPECT_EQ(bubble(0)->getPosition(), Vec2(90, 403));
    EXPECT_EQ(bubble(0)->getAnchorPoint(), Vec2(0, 1));
    EXPECT_EQ(head(0)->getPosition(), Vec2(40, 373));
}

TEST_F(PhoneTest, IncomingMessageShakesTheFrameAsItsBubbleAppears)
{
    Sprite* frame = phone->frameSprite;
    const Vec2 rest = frame->getPosition();
    phone->receiveMessage(kFolder + "2.png", kFolder + "chat2.png", 1.0f, nullptr);
    runTo(0.95f);
    EXPECT_EQ(frame->getPosition(), rest);
    EXPECT_TRUE(phone->bubbles.empty());
    runTo(1.04f);
    EXPECT_LT(frame->getPositionX(), rest.x);
    EXPECT_EQ(phone->bubbles.size(), 1u);
    runTo(1.4f);
    EXPECT_TRUE(near(frame->getPosition(), rest));

    // An outgoing message does not shake.
    phone->sendMessage(kFolder + "1.png", kFolder + "chat1.png", 0, nullptr);
    runTo(1.45f);
    EXPECT_TRUE(near(frame->getPosition(), rest));
}

TEST_F(PhoneTest, StoppingThePhoneCancelsPendingMessages)
{
    int added = 0;
    for (int i = 0; i < 3; ++i)
        phone->sendMessage(kFolder + "1.png", kFolder + "chat1.png", 1.0f * i, [&added]() { ++added; });
    runTo(0.5f);
    EXPECT_EQ(added, 1);
    phone->stopAllActions();
    runTo(3.0f);
    EXPECT_EQ(added, 1);
    EXPECT_EQ(phone->bubbles.size(), 1u);
}
