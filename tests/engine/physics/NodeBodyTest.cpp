// Bodies carried by nodes in a scene that runs a physics world: the body
// stands at its node's anchor in world space, a dynamic body writes its
// place back into its node after each frame's step, a static one follows its
// node, and a body is in the world exactly while its node is on the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Node.h"
#include "kiln/node/Scene.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapeBox.h"
#include "kiln/physics/PhysicsWorld.h"

using namespace kiln;

namespace {

class NodeBodyTest : public EngineTest {
protected:
    // A physics scene on the stage, with its world's gravity.
    Scene* physicsScene(Vec2 gravity = Vec2(0, -500))
    {
        Scene* scene = Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity(gravity);
        runScene(scene);
        return scene;
    }
    // A node of the given size carrying a body, added to `parent`.
    Node* carrier(Node* parent, PhysicsBody* body, Vec2 position, Size size = Size())
    {
        Node* node = Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setPosition(position);
        node->setPhysicsBody(body);
        parent->addChild(node);
        return node;
    }
    PhysicsBody* ball(float radius = 10)
    {
        return PhysicsBody::createCircle(radius, PhysicsMaterial(1, 0, 0.5f));
    }
    // A static box whose top is at `top`, centred on x.
    Node* ledge(Node* parent, float x, float top, float width = 400)
    {
        PhysicsBody* body = PhysicsBody::createBox(Size(width, 20), PhysicsMaterial(1, 0, 0.5f));
        body->setDynamic(false);
        return carrier(parent, body, Vec2(x, top - 10), Size(width, 20));
    }
};

TEST_F(NodeBodyTest, APlainSceneHasNoWorldAndItsBodiesStayInertWithTheirKicks)
{
    Scene* scene = Scene::create();
    runScene(scene);
    EXPECT_EQ(scene->getPhysicsWorld(), nullptr);
    PhysicsBody* body = ball();
    Node* node = carrier(scene, body, Vec2(100, 500));
    body->applyImpulse(Vec2(0, 50));
    stepFrames(30);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(node->getPosition(), Vec2(100, 500));
    EXPECT_NEAR(body->getVelocity().y, 50 / body->getMass(), 1e-3);

    // A physics scene keeps the world's own gravity until told otherwise.
    Scene* other = Scene::createWithPhysics();
    ASSERT_NE(other->getPhysicsWorld(), nullptr);
    EXPECT_EQ(other->getPhysicsWorld()->getGravity(), Vec2(0, PhysicsWorld::kDefaultGravityY));
}

TEST_F(NodeBodyTest, ACircleDroppedOverAStaticBoxComesToRestOnIt)
{
    Scene* scene = physicsScene();
    ledge(scene, 320, 200);
    PhysicsBody* body = ball(10);
    Node* node = carrier(scene, body, Vec2(320, 400));
    EXPECT_EQ(body->getPosition(), Vec2(320, 400));
    stepFrames(10);
    EXPECT_LT(node->getPositionY(), 400);  // the frames move the node
    stepFrames(170);
    EXPECT_NEAR(node->getPositionY(), 210, 1.0);
    EXPECT_NEAR(node->getPositionX(), 320, 0.5);
    EXPECT_NEAR(body->getVelocity().y, 0, 1.0);
}

TEST_F(NodeBodyTest, ANestedBodyCollidesWhereItIsDrawnAndComesBackInItsParentsSpace)
{
    Scene* scene = physicsScene();
    ledge(scene, 320, 200, 600);
    // Moved, doubled and turned a quarter clockwise: the parent's x axis
    // points down the screen.
    Node* parent = Node::create();
    parent->setPosition(300, 300);
    parent->setScale(2);
    parent->setRotation(90);
    scene->addChild(parent);
    PhysicsBody* body = ball(10);
    Node* node = carrier(parent, body, Vec2(20, 10));
    // (20, 10) in the parent: 40 down and 20 right of (300, 300).
    EXPECT_NEAR(body->getPosition().x, 320, 1e-3);
    EXPECT_NEAR(body->getPosition().y, 260, 1e-3);
    EXPECT_NEAR(body->getRotation(), 90, 1e-3);

    stepFrames(180);
    // The world sees an unscaled radius of 10 resting on the ledge at 200.
    Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
    EXPECT_NEAR(world.y, 210, 1.0);
    EXPECT_NEAR(world.x, 320, 1.0);
    EXPECT_NEAR(body->getPosition().y, 210, 1.0);
    // Written back in the parent's space: 90 points down is 45 along its x.
    EXPECT_NEAR(node->getPositionX(), 45, 0.5);
    EXPECT_NEAR(node->getPositionY(), 10, 0.5);
    // The node keeps its own turn relative to the parent's.
    EXPECT_NEAR(node->getRotation(), body->getRotation() - 90, 1e-3);
}

TEST_F(NodeBodyTest, AHiddenNodesBodyStillCollides)
{
    Scene* scene = physicsScene();
    ledge(scene, 320, 200);
    Node* hidden = carrier(scene, ball(10), Vec2(320, 215));
    hidden->setVisible(false);
    Node* falling = carrier(scene, ball(10), Vec2(320, 400));
    stepFrames(180);
    // The falling ball rests on the hidden one, which rests on the ledge.
    EXPECT_NEAR(hidden->getPositionY(), 210, 1.0);
    EXPECT_NEAR(falling->getPositionY(), 230, 1.5);
}

TEST_F(NodeBodyTest, AStaticBodyFollowsItsNodeAndItsParent)
{
    Scene* scene = physicsScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    Node* shelf = ledge(holder, 320, 200);
    PhysicsBody* shelfBody = shelf->getPhysicsBody();

    shelf->setPosition(100, 300);
    EXPECT_EQ(shelfBody->getPosition(), Vec2(100, 300));  // at once, by code
    holder->setPosition(0, -100);                          // an ancestor: at the next step
    stepFrames(1);
    EXPECT_EQ(shelfBody->getPosition(), Vec2(100, 200));
    EXPECT_EQ(shelf->getPosition(), Vec2(100, 300));  // a static body writes nothing back

    // A ball dropped where the shelf now is lands on it.
    Node* falling = carrier(scene, ball(10), Vec2(100, 400));
    stepFrames(180);
    EXPECT_NEAR(falling->getPositionY(), 220, 1.0);
}

TEST_F(NodeBodyTest, ABodyIsInTheWorldOnlyWhileItsNodeIsOnTheStage)
{
    Scene* scene = physicsScene();
    PhysicsWorld* world = scene->getPhysicsWorld();
    RefPtr<PhysicsBody> kept = ball();
    PhysicsBody* body = kept.get();
    Node* node = Node::create();
    node->setPosition(320, 600);
    node->setPhysicsBody(body);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(node->getPhysicsBody(), body);
    EXPECT_EQ(body->getOwner(), node);

    node->retain();
    scene->addChild(node);
    EXPECT_EQ(body->getWorld(), world);
    stepFrames(20);
    float fallen = node->getPositionY();
    EXPECT_LT(fallen, 600);

    node->removeFromParent();
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world->getBodies().empty());
    stepFrames(20);
    EXPECT_EQ(node->getPositionY(), fallen);
    node->release();

    // Replacing the body takes the old one out; none takes it off.
    Node* other = carrier(scene, body, Vec2(100, 600));
    ASSERT_EQ(body->getWorld(), world);
    PhysicsBody* second = ball();
    other->setPhysicsBody(second);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_EQ(body->getOwner(), nullptr);
    EXPECT_EQ(second->getWorld(), world);
    other->setPhysicsBody(nullptr);
    EXPECT_TRUE(world->getBodies().empty());

    // A body carried by one node is refused by another.
    Node* first = carrier(scene, second, Vec2(50, 600));
    Node* thief = carrier(scene, nullptr, Vec2(60, 600));
    thief->setPhysicsBody(second);
    EXPECT_EQ(thief->getPhysicsBody(), nullptr);
    EXPECT_EQ(first->getPhysicsBody(), second);
}

TEST_F(NodeBodyTest, TwoRunsWithTheSameInputGiveTheSamePositions)
{
    auto run = [this](bool first) {
        Scene* scene = Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity(Vec2(0, -500));
        if (first) {
            runScene(scene);
        } else {
            director()->replaceScene(scene);
            stepFrames(1);
        }
        ledge(scene, 320, 100);
        std::vector<Node*> balls;
        for (int i = 0; i < 6; ++i) {
            balls.push_back(carrier(scene, ball(8 + i), Vec2(300 + 7 * i, 300 + 25 * i)));
            balls.back()->getPhysicsBody()->applyImpulse(Vec2(300 * (i % 3) - 300, 0));
        }
        stepFrames(120);
        std::vector<Vec2> positions;
        for (Node* n : balls)
            positions.push_back(n->getPosition());
        return positions;
    };
    std::vector<Vec2> first = run(true);
    std::vector<Vec2> second = run(false);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "ball " << i;
}

}  // namespace
