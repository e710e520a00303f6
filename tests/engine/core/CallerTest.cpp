// Who is running: the node of the action, timer, update or listener being
// called, none outside those callbacks, and the scene that node hangs in.
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "kiln/action/CallFunc.h"
#include "kiln/action/DelayTime.h"
#include "kiln/action/Sequence.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/Caller.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

// Builds scene, parent and child as a chain, so a test can tell the node being called from its
// ancestors.
class CallerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        parent = Node::create();
        child = Node::create();
        scene->addChild(parent);
        parent->addChild(child);
        runScene(scene);
    }
    // Stores the current node and its scene as a pair: the same index in both lists belongs to the
    // same callback.
    void note()
    {
        seen.push_back(Caller::current());
        scenes.push_back(Caller::currentScene());
    }

    Scene* scene = nullptr;
    Node* parent = nullptr;
    Node* child = nullptr;
    std::vector<Node*> seen;
    std::vector<Scene*> scenes;
};

TEST_F(CallerTest, NoneOutsideCallbacks)
{
    EXPECT_EQ(Caller::current(), nullptr);
    EXPECT_EQ(Caller::currentScene(), nullptr);
    {
        Caller::Scope outer(parent);
        {
            // Scopes nest like a stack. Leaving the inner one must bring back the outer node, not
            // clear the caller, or a callback inside another would lose track of who is running.
            Caller::Scope inner(child);
            EXPECT_EQ(Caller::current(), child);
        }
        EXPECT_EQ(Caller::current(), parent);
        // The scene is found from the current node, here one level up.
        EXPECT_EQ(Caller::currentScene(), scene);
    }
    EXPECT_EQ(Caller::current(), nullptr);
}

TEST_F(CallerTest, ActionsTimersAndListenersRunOnBehalfOfTheirNode)
{
    // The times set the order of the notes: the child's action after 0.1 s, the parent's timer
    // after 0.2 s, both within the 0.3 s run. The touch comes last, which gives child, parent,
    // child.
    child->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([this] { note(); }), nullptr));
    parent->scheduleOnce([this](float) { note(); }, 0.2f, "later");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch*, Event*) {
        note();
        return true;
    };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    runFor(0.3f);
    touchDown(0, 10, 10);
    stepFrames(1);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], child);
    EXPECT_EQ(seen[1], parent);
    EXPECT_EQ(seen[2], child);
    // One scene for all three notes, also for the child, which hangs two levels below it.
    EXPECT_EQ(scenes, std::vector<Scene*>(3, scene));
    EXPECT_EQ(Caller::current(), nullptr);
}

// A node taken out of its scene hangs in no scene.
TEST_F(CallerTest, ADetachedNodeHasNoScene)
{
    Node* loose = Node::create();
    // A node without a parent is still a valid caller; only the scene look-up has nothing to find.
    Caller::Scope scope(loose);
    EXPECT_EQ(Caller::current(), loose);
    EXPECT_EQ(Caller::currentScene(), nullptr);
}

}  // namespace
