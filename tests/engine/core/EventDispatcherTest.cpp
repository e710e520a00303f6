// Touch and key dispatch: drawing-order priority, claiming and swallowing,
// listeners that hear only on the stage, changes made during a dispatch.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "EngineTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/event/EventCustom.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerCustom.h"
#include "kiln/event/EventListenerKeyboard.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;
using Log = std::vector<std::string>;

// Sends touches, keys and app-state changes through the director's dispatcher and compares what
// the listeners write down with the expected order. SetUp puts an empty scene on the stage,
// child() hangs nodes in the tree, and listen() ties a logging listener to a node, so a test
// builds a tree, plays input with the fixture's helpers and reads the log back. The log keeps
// growing over the taps of one test: either clear it between steps or expect the earlier entries
// too.
class EventDispatcherTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        runScene(scene);
    }
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A listener for `node` that logs its phases and claims when `claims`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims = false, bool swallow = false)
    {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallow);
        // The handlers run long after listen() has returned, so name and claims are captured by
        // value; a reference would dangle.
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            // Logged before the answer is given, so a listener that declines the touch still shows
            // that it was asked.
            log.push_back(name);
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* child(Node* parent, int z = 0)
    {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene = nullptr;
    Log log;
};

TEST_F(EventDispatcherTest, TopmostInDrawingOrderIsAskedFirst)
{
    Layer* content = Layer::create();
    Layer* ui = Layer::create();
    scene->addChild(ui, 200);
    scene->addChild(content, 100);
    Node* dialog = child(ui);
    Node* button = child(child(dialog));  // a grandchild
    Node* under = child(dialog, -1);      // drawn below its parent
    Node* hidden = child(ui);             // drawn after the dialog, though hidden
    hidden->setVisible(false);
    Node* drag = child(content);
    // Neither this order of registering nor its reverse matches the expected log, so only the tree
    // can explain the result.
    listen(content, "content");
    listen(drag, "drag");
    listen(under, "under");
    listen(dialog, "dialog");
    listen(button, "button");
    listen(hidden, "hidden");
    listen(ui, "ui");

    // All seven decline, so the touch passes through the whole list. Drawing goes content, drag,
    // ui, under, dialog, button, hidden; the log is exactly the reverse.
    tap(1, 1);
    EXPECT_EQ(log, (Log{"hidden", "button", "dialog", "under", "ui", "drag", "content"}));

    // Global z-order goes before the tree; a new z-order re-ranks at once.
    log.clear();
    // A global z-order of 1 beats the 0 of all the others, although drag sits deep in content. The
    // local 300 then lifts content over ui (200), so content comes second.
    drag->setGlobalZOrder(1);
    content->setLocalZOrder(300);
    tap(1, 1);
    EXPECT_EQ(log, (Log{"drag", "content", "hidden", "button", "dialog", "under", "ui"}));
}

TEST_F(EventDispatcherTest, SwallowingStopsTheTouchClaimersHearTheRestInOrder)
{
    // With equal z-orders the later sibling is drawn on top, so the order of asking is top, mid,
    // low.
    Node* low = child(scene);
    Node* mid = child(scene);
    Node* top = child(scene);
    listen(low, "low", true);
    listen(mid, "mid", false);
    listen(top, "top", true);
    touchDown(0, 5, 5);
    touchMove(0, 6, 6);
    touchUp(0, 7, 7);
    stepFrames(1);
    // Both claimers hear the moves and the end; the one that declined does not.
    EXPECT_EQ(log, (Log{"top", "mid", "low", "top:moved", "low:moved", "top:ended", "low:ended"}));

    log.clear();
    Node* cover = child(scene);
    // Added last, cover is asked first. Because it claims and swallows, none of the three nodes
    // below hears even the start of this touch.
    listen(cover, "cover", true, true);
    touchDown(0, 5, 5);
    touchCancel(0, 5, 5);
    stepFrames(1);
    EXPECT_EQ(log, (Log{"cover", "cover:cancelled"}));
}

TEST_F(EventDispatcherTest, ListenersHearOnlyWhileTheirNodeIsOnTheStageAndNotPaused)
{
    // The extra reference keeps the node alive while it has no parent, both here and after its
    // removal at the end.
    RefPtr<Node> keep(Node::create());
    Node* n = keep.get();
    listen(n, "early");  // registered before the node is on the stage
    // The nodes said to hear are the ones that do: once each, touch only,
    // enabled listeners only.
    Node* off = child(scene);
    listen(off, "off")->setEnabled(false);
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [](KeyCode, Event*) {};
    dispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    using Nodes = std::vector<Node*>;
    // Three listeners are registered and none counts: the first has its node off the stage, the
    // second is disabled, the third hears keys only.
    EXPECT_EQ(dispatcher()->getTouchListenerNodes(), Nodes{});
    tap(1, 1);
    EXPECT_TRUE(log.empty());
    scene->addChild(n);
    listen(n, "second");
    // Two listeners now sit on n, yet it is reported once, while a tap reaches both in the order
    // they were added.
    EXPECT_EQ(dispatcher()->getTouchListenerNodes(), Nodes{n});
    tap(1, 1);
    EXPECT_EQ(log, (Log{"early", "second"}));
    n->pause();
    EXPECT_EQ(dispatcher()->getTouchListenerNodes(), Nodes{});
    tap(1, 1);
    EXPECT_EQ(log.size(), 2u);
    // Resumed before the removal, so that being off the stage is the only thing left to silence
    // the node.
    n->resume();
    n->removeFromParentAndCleanup(false);
    EXPECT_EQ(dispatcher()->getTouchListenerNodes(), Nodes{});
    tap(1, 1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(EventDispatcherTest, FixedPrioritiesGoAroundTheSceneGraph)
{
    listen(child(scene), "graph");
    auto fixed = [this](int priority, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, name](Touch*, Event*) {
            log.push_back(name);
            // Declining lets the touch travel on, so one tap shows the complete order.
            return false;
        };
        dispatcher()->addEventListenerWithFixedPriority(l, priority);
        return l;
    };
    fixed(5, "+5");
    fixed(-1, "-1");
    fixed(1, "+1");
    fixed(-7, "-7");
    // Zero is refused for a fixed priority, the place between the negative and positive numbers
    // being that of the scene graph. The listener stays unregistered, and "zero" is missing from
    // the log below.
    EXPECT_FALSE(fixed(0, "zero")->isRegistered());
    tap(1, 1);
    EXPECT_EQ(log, (Log{"-7", "-1", "graph", "+1", "+5"}));
}

TEST_F(EventDispatcherTest, ChangesDuringADispatchTakeEffectSafely)
{
    Node* top = child(scene);
    // The z-orders 0, -1 and -2 settle the order of asking as top, second, third, whatever the
    // order of registering.
    Node* second = child(scene, -1);
    Node* third = child(scene, -2);
    listen(third, "third");
    EventListenerTouchOneByOne* secondListener = listen(second, "second");
    // The topmost handler adds a listener (which hears only the next touch),
    // removes the next listener, and removes (and frees) its own node.
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        log.push_back("top");
        // At z-order 10 the new node is drawn above all the others, yet it is missing from the
        // first log and leads the second.
        listen(child(scene, 10), "added");
        dispatcher()->removeEventListener(secondListener);
        top->removeFromParent();
        // Claimed but not swallowed, so third is still asked; second is not, as its listener went
        // before its turn came.
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, top);
    tap(1, 1);
    EXPECT_EQ(log, (Log{"top", "third"}));
    log.clear();
    tap(1, 1);
    EXPECT_EQ(log, (Log{"added", "third"}));

    log.clear();
    // Only the listeners go. The node stays on the stage, so its silence cannot come from having
    // left the tree.
    dispatcher()->removeEventListenersForTarget(third);
    tap(1, 1);
    EXPECT_EQ(log, (Log{"added"}));
}

TEST_F(EventDispatcherTest, TouchesCarryTheirIdAndLocations)
{
    struct Seen {
        int id;
        Vec2 location, previous, start, delta;
    };
    std::vector<Seen> seen;
    auto* l = EventListenerTouchOneByOne::create();
    // Copies the values out during the call, because the later checks compare successive states of
    // the same finger.
    auto note = [&](Touch* t) {
        seen.push_back({t->getId(), t->getLocation(), t->getPreviousLocation(), t->getStartLocation(),
                        t->getDelta()});
    };
    l->onTouchBegan = [&](Touch* t, Event*) {
        note(t);
        return true;
    };
    l->onTouchMoved = [&](Touch* t, Event*) { note(t); };
    l->onTouchEnded = [&](Touch* t, Event*) { note(t); };
    dispatcher()->addEventListenerWithSceneGraphPriority(l, scene);

    touchDown(3, 10, 20);
    touchDown(4, 100, 100);
    touchMove(3, 15, 22);
    touchMove(9, 0, 0);  // a finger that is not down: ignored
    touchUp(3, 18, 30);
    stepFrames(1);
    // Down 3, down 4, move 3 and up 3 make four entries. This must be an ASSERT, since the lines
    // below index into the vector.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].id, 3);
    EXPECT_EQ(seen[1].id, 4);
    EXPECT_EQ(seen[2].location, Vec2(15, 22));
    EXPECT_EQ(seen[2].previous, Vec2(10, 20));
    // The delta runs from the previous location, not the start: (15, 22) - (10, 20) = (5, 2), and
    // at the end (18, 30) - (15, 22) = (3, 8), while the start remains (10, 20).
    EXPECT_EQ(seen[2].delta, Vec2(5, 2));
    EXPECT_EQ(seen[3].start, Vec2(10, 20));
    EXPECT_EQ(seen[3].delta, Vec2(3, 8));
}

TEST_F(EventDispatcherTest, BackKeyAndCustomEvents)
{
    Log keys;
    auto* keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](KeyCode key, Event*) {
        keys.push_back(key == KeyCode::BACK ? "back-released" : "other");
    };
    keyboard->onKeyPressed = [&](KeyCode key, Event*) { keys.push_back(key == KeyCode::BACK ? "back-pressed" : "x"); };
    // Any fixed priority except 0 would do here; 0 would leave the listener unregistered.
    dispatcher()->addEventListenerWithFixedPriority(keyboard, 1);
    backKey();
    EXPECT_EQ(keys, (Log{"back-pressed", "back-released"}));

    Log custom;
    EventListenerCustom* bg = dispatcher()->addCustomEventListener(
        EVENT_COME_TO_BACKGROUND, [&](EventCustom* e) { custom.push_back(e->getEventName()); });
    dispatcher()->addCustomEventListener(EVENT_COME_TO_FOREGROUND,
                                         [&](EventCustom* e) { custom.push_back(e->getEventName()); });
    enterBackground();
    enterForeground();
    // From here a second trip to the background must add nothing, which is why the final log holds
    // two names and not three.
    dispatcher()->removeEventListener(bg);
    enterBackground();
    EXPECT_EQ(custom, (Log{"event_come_to_background", "event_come_to_foreground"}));
}

TEST_F(EventDispatcherTest, LayerTouchModeCallsItsVirtuals)
{
    struct TouchLayer : Layer {
        Log* log = nullptr;
        bool onTouchBegan(Touch*, Event*) override
        {
            log->push_back("began");
            return true;
        }
        void onTouchEnded(Touch*, Event*) override { log->push_back("ended"); }
    };
    // This local type has no create() of its own, and Layer::create() would build a plain Layer.
    // So the steps are done by hand: construct, init, then autorelease, which leaves the reference
    // from new to the pool.
    auto* layer = new TouchLayer();
    layer->init();
    layer->autorelease();
    // Must be set before the first touch arrives, as the overrides use the pointer without a
    // check.
    layer->log = &log;
    layer->setSwallowsTouches(true);
    layer->setTouchEnabled(true);
    listen(child(scene, -1), "below");
    scene->addChild(layer);
    tap(1, 1);
    EXPECT_EQ(log, (Log{"began", "ended"}));
    // With touch mode off the layer neither hears nor swallows, so the same tap now reaches the
    // node beneath it.
    layer->setTouchEnabled(false);
    tap(1, 1);
    EXPECT_EQ(log, (Log{"began", "ended", "below"}));
}
