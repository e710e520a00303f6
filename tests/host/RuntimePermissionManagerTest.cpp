/*
 * Drives RuntimePermissionManager from a request to its delayed answer. A test sets a delegate,
 * asks with a code and a mask, then steps frames; the answer goes to the delegate, or to the
 * callback in the test that sets one. The fixture's Trace listener collects the permission events
 * sent along the way.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "HostTest.h"
#include "RuntimePermissionDelegate.h"
#include "RuntimePermissionManager.h"
#include "kiln/base/Trace.h"
#include "kiln/node/Layer.h"

namespace {

// Being both layer and delegate, it lets a test read the manager's hold on the delegate from the
// layer's reference count.
class AskingScreen : public kiln::Layer, public RuntimePermissionDelegate {
public:
    static AskingScreen* make()
    {
        auto* s = new AskingScreen();
        s->init();
        s->autorelease();
        return s;
    }
    void onPermissionGrantedResult(int requestCode, bool granted) override { answers.emplace_back(requestCode, granted); }
    std::vector<std::pair<int, bool>> answers;
};

class RuntimePermissionManagerTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        traceId = kiln::Trace::getInstance()->addListener([this](const nlohmann::json& e) {
            if (e["ev"] == "permission")
                traced.push_back(e);
        });
    }
    void TearDown() override
    {
        // The listener captures this, so it must be gone before the fixture is destroyed.
        kiln::Trace::getInstance()->removeListener(traceId);
        HostTest::TearDown();
    }
    RuntimePermissionManager* manager() { return RuntimePermissionManager::getInstance(); }
    int traceId = 0;
    std::vector<nlohmann::json> traced;
};

TEST_F(RuntimePermissionManagerTest, AnswersOnTheNextFrameGrantedThenRefused)
{
    AskingScreen* screen = AskingScreen::make();
    // The pool's reference may go while frames run, so the test holds its own for as long as it
    // reads answers.
    screen->retain();
    manager()->setDelegate(screen);
    stepFrames(1);

    manager()->requestRuntimePermissions(1, 0x800000);
    EXPECT_TRUE(screen->answers.empty());  // never inside the request
    stepFrames(1);
    ASSERT_EQ(screen->answers.size(), 1u);
    EXPECT_EQ(screen->answers[0], std::make_pair(1, true));
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["code"], 1);
    EXPECT_EQ(traced[0]["granted"], true);

    manager()->setAnswer(false);
    manager()->requestRuntimePermissions(7, 0x800000);
    // Three frames, yet only one more answer below: a request is answered once.
    stepFrames(3);
    ASSERT_EQ(screen->answers.size(), 2u);
    EXPECT_EQ(screen->answers[1], std::make_pair(7, false));
    EXPECT_EQ(manager()->getRequests().size(), 2u);
    EXPECT_EQ(manager()->getRequests()[1].mask, 0x800000u);
    screen->release();
}

TEST_F(RuntimePermissionManagerTest, CallbackTakesTheAnswerAndKeepsTheScreenAlive)
{
    // The screen's only reference is its pool's; the request keeps it alive.
    AskingScreen* screen = AskingScreen::make();
    screen->retain();
    manager()->setDelegate(screen);
    std::vector<std::pair<int, bool>> viaCallback;
    manager()->setPermissionCallback([&](int code, bool granted) { viaCallback.emplace_back(code, granted); });
    manager()->requestRuntimePermissions(1, 0x800000);
    screen->release();
    EXPECT_EQ(screen->getReferenceCount(), 2u);  // pool + pending answer
    stepFrames(1);
    // Only the local list is read from here on, as the screen's remaining references may have gone
    // with the frame.
    EXPECT_EQ(viaCallback, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(RuntimePermissionManagerTest, AQuestionLeftOpenIsNeverAnsweredAndKeepsNothing)
{
    AskingScreen* screen = AskingScreen::make();
    screen->retain();
    manager()->setDelegate(screen);
    manager()->setAnswering(false);
    manager()->requestRuntimePermissions(1, 0x800000);
    // A pending answer would hold a third reference; with answering off, the request takes none.
    EXPECT_EQ(screen->getReferenceCount(), 2u);  // pool + the test
    stepFrames(5);
    EXPECT_TRUE(screen->answers.empty());
    EXPECT_TRUE(traced.empty());
    // The request is still recorded, though it gets neither an answer nor a trace event.
    EXPECT_EQ(manager()->getRequests().size(), 1u);

    manager()->reset();
    manager()->setDelegate(screen);
    manager()->requestRuntimePermissions(1, 0x800000);
    stepFrames(1);
    EXPECT_EQ(screen->answers.size(), 1u) << "reset answers again";
    screen->release();
}

}  // namespace
