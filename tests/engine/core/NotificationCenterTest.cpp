/*
 * Checks how the notification center matches observers to posts, through the singleton that
 * center() returns. An observer is keyed by a target pointer and a name and may be narrowed to one
 * sender. Callbacks append to a log, so comparing the log shows both who was called and in what
 * order.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "kiln/base/StringRef.h"
#include "kiln/event/NotificationCenter.h"
#include "kiln/node/Node.h"

using namespace kiln;
using Log = std::vector<std::string>;

class NotificationCenterTest : public EngineTest {
protected:
    NotificationCenter* center() { return NotificationCenter::getInstance(); }
    Log log;
};

TEST_F(NotificationCenterTest, ObserversByTargetAndNameWithOptionalSender)
{
    // The ints are never read; their addresses serve as distinct target keys.
    int a = 0, b = 0;
    Node* sender = Node::create();
    Node* stranger = Node::create();
    center()->addObserver(&a, [&](Ref* o) { log.push_back(o == sender ? "a:sender" : "a:other"); }, "ShotScreenEvent");
    center()->addObserver(&a, [&](Ref*) { log.push_back("a:dup"); }, "ShotScreenEvent");  // ignored
    center()->addObserver(&b, [&](Ref*) { log.push_back("b"); }, "ShotScreenEvent", sender);
    center()->addObserver(&b, [&](Ref*) { log.push_back("b:other-name"); }, "Other");
    // The first post reaches a and b in registration order. The second comes from stranger, which
    // b's sender filter rejects, so the log gains a:other alone.
    center()->postNotification("ShotScreenEvent", sender);
    center()->postNotification("ShotScreenEvent", stranger);
    EXPECT_EQ(log, (Log{"a:sender", "b", "a:other"}));

    log.clear();
    center()->removeObserver(&a, "ShotScreenEvent");
    EXPECT_FALSE(center()->hasObserver(&a, "ShotScreenEvent"));
    // b is registered under two names, and the return value counts both.
    EXPECT_EQ(center()->removeAllObservers(&b), 2);
    center()->postNotification("ShotScreenEvent", sender);
    center()->postNotification("Other");
    EXPECT_TRUE(log.empty());
}

TEST_F(NotificationCenterTest, RemovalAndAdditionWhilePosting)
{
    int a = 0, b = 0, c = 0;
    center()->addObserver(&a, [&](Ref*) {
        log.push_back("a");
        center()->removeAllObservers(&b);
        center()->addObserver(&c, [&](Ref*) { log.push_back("c"); }, "n");
    }, "n");
    center()->addObserver(&b, [&](Ref*) { log.push_back("b"); }, "n");
    // During this post a's callback takes b out and adds c: b is skipped although it was
    // registered when the post began, and c waits for the next one.
    center()->postNotification("n");
    EXPECT_EQ(log, (Log{"a"}));
    center()->postNotification("n");
    EXPECT_EQ(log, (Log{"a", "a", "c"}));
}

// A string payload arrives as it was posted; anything else, or nothing, reads
// as no string.
TEST_F(NotificationCenterTest, AStringPayloadIsReadBackByItsType)
{
    int target = 0;
    center()->addObserver(&target, [&](Ref* o) {
        auto* text = dynamic_cast<StringRef*>(o);
        log.push_back(text ? text->getString() : "(no string)");
    }, "ShotScreenEvent");
    center()->postNotification("ShotScreenEvent", StringRef::create("Yes"));
    center()->postNotification("ShotScreenEvent", StringRef::create("No"));
    center()->postNotification("ShotScreenEvent", Node::create());
    center()->postNotification("ShotScreenEvent");
    EXPECT_EQ(log, (Log{"Yes", "No", "(no string)", "(no string)"}));
    center()->removeAllObservers(&target);
}
