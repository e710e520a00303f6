// The node: tree order, look-ups, transforms, removal and clean-up.
#include <gtest/gtest.h>

#include <cmath>

#include "CoreTestUtil.h"
#include "EngineTest.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Layer.h"
#include "kiln/node/LayerColor.h"
#include "kiln/scheduler/Scheduler.h"

using namespace kiln;
using coretest::CountingAction;

namespace {

// Builds small trees and compares child order, matrices, reference counts and logged callbacks
// with values worked out by hand. namesOf() turns the order of the children into a list of names,
// named() makes nodes for it, and expectNear() compares points with room for rounding. Many nodes
// here never join a scene: they live on the autorelease pool's reference, which lasts until the
// frame ends or the pool is drained, so a test that steps frames must hold its loose nodes itself.
std::vector<std::string> namesOf(const Node* parent)
{
    std::vector<std::string> names;
    for (const Node* c : parent->getChildren())
        names.push_back(c->getName());
    return names;
}

Node* named(const char* name)
{
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// Rotated points pass through sine and cosine, so an exact comparison would fail on float
// rounding.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

}  // namespace

class NodeTest : public EngineTest {
protected:
    // Outlives the nodes that write to it (the fixture tears down first).
    std::vector<std::string> log;
};

TEST_F(NodeTest, DefaultsOfPlainNodeLayerAndColourLayer)
{
    Node* n = Node::create();
    EXPECT_EQ(n->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(n->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(n->getContentSize(), Size(0, 0));
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getOpacity(), 255);

    Layer* layer = Layer::create();
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // Without a size of its own a layer takes the window's, 640 by 960; the same goes for the
    // first colour layer below.
    EXPECT_EQ(layer->getContentSize(), Size(640, 960));
    // Placed by its lower-left corner whatever the anchor.
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 640, 960));

    LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 160));
    EXPECT_EQ(dim->getColor4B(), Color4B(0, 0, 0, 160));
    EXPECT_EQ(dim->getContentSize(), Size(640, 960));
    LayerColor* box = LayerColor::create(Color4B(255, 125, 1, 255), 100, 50);
    EXPECT_EQ(box->getContentSize(), Size(100, 50));
    EXPECT_EQ(box->getColor(), Color3B(255, 125, 1));
}

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival)
{
    Node* parent = Node::create();
    parent->addChild(named("a"));
    parent->addChild(named("b"), -1);
    parent->addChild(named("c"));
    parent->addChild(named("d"), 5);
    parent->addChild(named("e"), -1);
    // Lowest z-order first, and arrival settles ties: b and e at -1, a and c at 0, d at 5.
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "a", "c", "d"}));

    // A new z-order is a new arrival: "a" now draws above "c".
    parent->getChildByName("a")->setLocalZOrder(0);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"b", "e", "c", "a", "d"}));
    parent->reorderChild(parent->getChildByName("d"), -2);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "b", "e", "c", "a"}));

    // Adding again (after removal) is a new arrival too.
    RefPtr<Node> b(parent->getChildByName("b"));
    // The reference in `b` keeps the node alive between leaving the parent and coming back.
    b->removeFromParentAndCleanup(false);
    parent->addChild(b.get(), -1);
    EXPECT_EQ(namesOf(parent), (std::vector<std::string>{"d", "e", "b", "c", "a"}));
}

TEST_F(NodeTest, LookUpsReturnTheFirstMatch)
{
    Node* parent = Node::create();
    Node* first = named("stream");
    Node* second = named("stream");
    parent->addChild(first, 0, 7);
    parent->addChild(second, 0, 7);
    EXPECT_EQ(parent->getChildByName("stream"), first);
    EXPECT_EQ(parent->getChildByTag(7), first);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    // Removes one match only, so the second node of that name is what the next look-up finds.
    parent->removeChildByName("stream");
    EXPECT_EQ(parent->getChildByName("stream"), second);
    // Only direct children are searched.
    Node* grandchild = named("deep");
    second->addChild(grandchild);
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
}

TEST_F(NodeTest, TransformsRotateClockwiseAboutTheAnchor)
{
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint(Vec2(0.5f, 0.5f));
    n->setPosition(200, 300);
    // The anchor sits on the position.
    expectNear(n->convertToWorldSpace(Vec2(50, 25)), Vec2(200, 300));
    // The lower-left corner is the position minus the anchor in points: 200 - 0.5 * 100 = 150 and
    // 300 - 0.5 * 50 = 275.
    EXPECT_EQ(n->getBoundingBox(), Rect(150, 275, 100, 50));

    // Clockwise with y up: the right-hand middle goes below the anchor.
    n->setRotation(90);
    // The point lies 50 to the right of the anchor. A quarter turn clockwise makes that 50 below
    // it: (200, 300 - 50).
    expectNear(n->convertToWorldSpace(Vec2(100, 25)), Vec2(200, 250));
    Rect box = n->getBoundingBox();
    // The sides swap, so the box is 50 wide and 100 high around the same centre: 200 - 25 = 175,
    // 300 - 50 = 250.
    EXPECT_NEAR(box.origin.x, 175, 1e-3);
    EXPECT_NEAR(box.origin.y, 250, 1e-3);
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);

    // Negative scale mirrors about the anchor.
    n->setRotation(0);
    n->setScale(-2, 1);
    // The offset (50, 0) times -2 is (-100, 0), which takes 200 to 100.
    expectNear(n->convertToWorldSpace(Vec2(100, 25)), Vec2(100, 300));
}

TEST_F(NodeTest, NodeToParentIsTranslateRotateSkewScaleThenMinusAnchor)
{
    Node* n = Node::create();
    n->setContentSize(Size(40, 20));
    n->setAnchorPoint(Vec2(0.25f, 0.5f));
    n->setPosition(5, 6);
    n->setRotation(30);
    n->setSkewX(10);
    n->setSkewY(5);
    n->setScale(2, 3);
    const float rad = 3.14159265f / 180;
    float r = 30 * rad;
    // The minus sign stands on the second entry because a positive angle turns clockwise with y
    // up.
    AffineTransform rotate(std::cos(r), -std::sin(r), std::sin(r), std::cos(r), 0, 0);
    AffineTransform skew(1, std::tan(5 * rad), std::tan(10 * rad), 1, 0, 0);
    // The rightmost matrix acts on a point first. That is the shift by the anchor in points, 0.25
    // * 40 = 10 and 0.5 * 20 = 10; the position comes last, untouched by rotation, skew or scale.
    AffineTransform expected = AffineTransform(1, 0, 0, 1, 5, 6)
                                   .concat(rotate)
                                   .concat(skew)
                                   .concat(AffineTransform(2, 0, 0, 3, 0, 0))
                                   .concat(AffineTransform(1, 0, 0, 1, -10, -10));
    AffineTransform m = n->getNodeToParentAffineTransform();
    for (auto [x, e] : {std::pair{m.a, expected.a}, {m.b, expected.b}, {m.c, expected.c}, {m.d, expected.d},
                        {m.tx, expected.tx}, {m.ty, expected.ty}})
        EXPECT_NEAR(x, e, 1e-4);
    // Ignoring the anchor for the position moves the box by the anchor.
    n->setIgnoreAnchorPointForPosition(true);
    // The 10 is added to the position, outside rotation and scale, so tx and ty grow by exactly
    // that much.
    EXPECT_NEAR(n->getNodeToParentAffineTransform().tx, expected.tx + 10, 1e-4);
    EXPECT_NEAR(n->getNodeToParentAffineTransform().ty, expected.ty + 10, 1e-4);
}

TEST_F(NodeTest, ConversionsGoBothWaysThroughTheTree)
{
    Node* root = Node::create();
    root->setPosition(10, 20);
    root->setScale(2);
    Node* child = Node::create();
    child->setContentSize(Size(40, 40));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(30, 40);
    child->setRotation(30);
    child->setSkewX(10);
    root->addChild(child);

    Vec2 p(7, -3);
    Vec2 world = child->convertToWorldSpace(p);
    expectNear(child->convertToNodeSpace(world), p);
    // The AR forms measure from the anchor, so the zero vector is the child's own position, (30,
    // 40) in root. The child's rotation and skew leave that point alone; root doubles it and adds
    // (10, 20), giving (70, 100).
    expectNear(child->convertToWorldSpaceAR(Vec2()), Vec2(10 + 2 * 30, 20 + 2 * 40));
    expectNear(child->convertToNodeSpaceAR(Vec2(70, 100)), Vec2());
    // The parent's transform is applied after the child's own.
    AffineTransform expected = root->getNodeToParentAffineTransform().concat(child->getNodeToParentAffineTransform());
    AffineTransform actual = child->getNodeToWorldAffineTransform();
    EXPECT_NEAR(actual.a, expected.a, 1e-5);
    EXPECT_NEAR(actual.tx, expected.tx, 1e-4);
}

TEST_F(NodeTest, ThreeDimensionalRotationIsDataAndForeshortening)
{
    Node* n = Node::create();
    n->setContentSize(Size(100, 100));
    n->setRotation3D(Vec3(60, 0, 15));
    EXPECT_EQ(n->getRotation3D(), Vec3(60, 0, 15));
    // The plain rotation is the z part of the three, so setting it to 0 below leaves the 60
    // degrees about x in place.
    EXPECT_EQ(n->getRotation(), 15);
    n->setRotation(0);
    // Turned 60 degrees about x: half as tall.
    EXPECT_NEAR(n->getBoundingBox().size.height, 50, 1e-3);
    // cos 60 = 0.5 shortens the height from 100 to 50; a turn about x does not touch the width.
    EXPECT_NEAR(n->getBoundingBox().size.width, 100, 1e-3);
}

TEST_F(NodeTest, DisplayedOpacityAndColourCascadeOnlyWhenAsked)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor(Color3B(255, 0, 0));
    child->setOpacity(128);
    // Until the parent cascades, the child shows its own values only.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), Color3B::WHITE);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    // The two opacities multiply as fractions of 255: 128 * 128 / 255 is about 64. In the same way
    // white times red gives red.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(255, 0, 0));
}

TEST_F(NodeTest, RemovalWithCleanupStopsTheSubtreeWithoutKeepsIt)
{
    Scene* scene = Scene::create();
    runScene(scene);
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    // Held here so the counters can still be read after the node has dropped the action.
    RefPtr<CountingAction> action(CountingAction::create(10));
    child->runAction(action.get());
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    stepFrames(2);
    EXPECT_EQ(ticks, 2);

    // Without clean-up: off the stage everything stands still, and carries
    // on once back.
    RefPtr<Node> keep(parent);
    parent->removeFromParentAndCleanup(false);
    EXPECT_FALSE(child->isRunning());
    stepFrames(3);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(action->frames.size(), 2u);
    scene->addChild(parent);
    stepFrames(1);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(action->frames.size(), 3u);
    // Still one start: the action went on from its third frame and did not begin anew.
    EXPECT_EQ(action->starts, 1);

    // With clean-up: the child's action and timer are gone.
    parent->removeFromParent();
    // The clean-up was asked of the parent, yet it reaches down to the child's action and timer.
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(action->stops, 1);
    // Kept alive by `keep`, a node can be put back and works again.
    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
}

TEST_F(NodeTest, ParentDropsOnlyItsOwnReference)
{
    Node* parent = Node::create();
    parent->retain();
    Node* orphan = Node::create();
    orphan->retain();  // held by the test
    // Drops the pool's references, leaving one on each node, so the counts below come from the
    // test and the parent alone.
    AutoreleasePool::getInstance()->drain();
    parent->retain();
    parent->addChild(orphan);
    EXPECT_EQ(orphan->getReferenceCount(), 2u);
    // The count falls from 2 to 1 and nothing happens; the second release destroys the parent.
    // That must clear the orphan's parent pointer and take back one reference, not two.
    parent->release();
    parent->release();
    EXPECT_EQ(orphan->getParent(), nullptr);
    EXPECT_EQ(orphan->getReferenceCount(), 1u);
    Node* other = Node::create();
    other->addChild(orphan);
    EXPECT_EQ(orphan->getParent(), other);
    // Gives up the test's reference, which leaves `other` as the sole owner.
    orphan->release();
}

TEST_F(NodeTest, ObjectsNeverAddedAreFreedAtTheEndOfTheFrame)
{
    // The result is not kept, so the pool holds the only reference and the end of the frame frees
    // the node.
    coretest::ProbeNode::create("loose", &log);
    EXPECT_TRUE(log.empty());
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"loose:dtor"}));
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtreeOnce)
{
    Scene* scene = Scene::create();
    runScene(scene);
    auto* parent = coretest::ProbeNode::create("p", &log);
    // Joined while both are off the stage, so adding the parent alone must bring the child in as
    // well.
    parent->addChild(coretest::ProbeNode::create("c", &log));
    scene->addChild(parent);
    // Entering runs child before parent, and the whole subtree finishes one phase before the next
    // begins.
    EXPECT_EQ(log, (std::vector<std::string>{"c:enter@1", "p:enter@1", "c:didFinish@1", "p:didFinish@1"}));
    log.clear();
    parent->removeFromParent();
    // Leaving runs the other way, parent before child. No destructor is logged yet, since the pool
    // still holds the parent until the frame ends.
    EXPECT_EQ(log, (std::vector<std::string>{"p:willExit@1", "c:willExit@1", "p:exit@1", "c:exit@1"}));
}
