/*
 * Steps a small world at 60 frames a second and compares where bodies end up with hand-worked
 * motion under a gravity of 100. Helpers put balls and a floor straight into the fixture's world,
 * the tests adjust them, and run() then advances the time. Falling, contact filtering, limits and
 * damping, weightless bodies, and joining or leaving a world are covered. Teardown empties the
 * world before draining the pool.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/RefPtr.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapeBox.h"
#include "kiln/physics/PhysicsShapeCircle.h"
#include "kiln/physics/PhysicsWorld.h"

using namespace kiln;

namespace {

class PhysicsWorldTest : public ::testing::Test {
protected:
    void SetUp() override { world.setGravity(Vec2(0, -100)); }
    void TearDown() override
    {
        world.removeAllBodies();
        AutoreleasePool::getInstance()->drain();
    }
    // Rounds to the nearest whole number of steps, so a product just under an integer does not
    // lose one; run(0.5f) makes 30 steps.
    void run(float seconds)
    {
        for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i)
            world.step(1.0f / 60);
    }
    // The body is already in the world when this returns, so whatever a test sets on it afterwards
    // must come before the next run().
    PhysicsBody* ball(const Vec2& at, float radius = 5)
    {
        PhysicsBody* body = PhysicsBody::createCircle(radius, PhysicsMaterial(1, 0, 0.5f));
        body->setPosition(at);
        world.addBody(body);
        return body;
    }
    // A static floor whose top is at y = 0.
    PhysicsBody* floor()
    {
        PhysicsBody* body = PhysicsBody::createBox(Size(1000, 20), PhysicsMaterial(1, 0, 0.5f));
        body->setDynamic(false);
        body->setPosition(Vec2(0, -10));
        world.addBody(body);
        return body;
    }

    PhysicsWorld world;
};

TEST_F(PhysicsWorldTest, ABodyFallsUnderGravityAndReportsItsTransform)
{
    PhysicsBody* falling = ball(Vec2(0, 100));
    PhysicsBody* floating = ball(Vec2(50, 100));
    floating->setGravityEnabled(false);
    int owner = 0;
    falling->setOwner(&owner);
    int reports = 0;
    Vec2 reported;
    // The position is read inside the callback, so the final comparison shows that the listener
    // runs after the body has moved.
    falling->setTransformListener([&](PhysicsBody* b) {
        ++reports;
        reported = b->getPosition();
        EXPECT_EQ(b->getOwner(), &owner);
    });

    run(1.0f);
    // y = 100 - g t² / 2, within the error of stepping.
    EXPECT_NEAR(falling->getPosition().y, 50, 2);
    EXPECT_NEAR(falling->getVelocity().y, -100, 1);
    // One report per step: run(1.0f) makes 60 steps.
    EXPECT_EQ(reports, 60);
    EXPECT_EQ(reported, falling->getPosition());
    EXPECT_EQ(floating->getPosition(), Vec2(50, 100));

    // One long frame is cut into short steps and lands about the same.
    PhysicsWorld other;
    other.setGravity(Vec2(0, -100));
    RefPtr<PhysicsBody> b = PhysicsBody::createCircle(5, PhysicsMaterial(1, 0, 0));
    b->setPosition(Vec2(0, 100));
    other.addBody(b.get());
    other.step(1.0f);
    EXPECT_NEAR(b->getPosition().y, 50, 2);
}

TEST_F(PhysicsWorldTest, StaticBodiesStopFallingOnesAccordingToTheirMasks)
{
    PhysicsBody* ground = floor();
    ground->getFirstShape()->setCategoryBitmask(1);
    ground->getFirstShape()->setContactTestBitmask(2);
    std::vector<PhysicsShape*> contacts;
    world.setContactListener([&](PhysicsShape* a, PhysicsShape* b) {
        // The pair may arrive in either order, so this records whichever shape is not the
        // ground's.
        contacts.push_back(a == ground->getFirstShape() ? b : a);
    });

    PhysicsBody* lands = ball(Vec2(0, 50));
    lands->getFirstShape()->setCategoryBitmask(2);
    PhysicsBody* passes = ball(Vec2(100, 50));
    // The ground's category is 1 and 1 & 2 is 0, so this ball falls through even though nothing
    // changes on the ground's side.
    passes->getFirstShape()->setCollisionBitmask(2);  // ignores category 1
    PhysicsBody* sameGroup = ball(Vec2(200, 50));
    sameGroup->getFirstShape()->setGroup(-1);
    // Only the ball in group -1 is affected. The other two do not share the group, so their masks
    // still decide.
    ground->getFirstShape()->setGroup(-1);

    run(3.0f);
    EXPECT_NEAR(lands->getPosition().y, 5, 1);
    EXPECT_LT(passes->getPosition().y, -100);
    EXPECT_LT(sameGroup->getPosition().y, -100);
    EXPECT_EQ(ground->getPosition(), Vec2(0, -10));
    // A single entry: the landed ball is reported when it touches down, not again on every step it
    // rests, and the two balls that pass through are not reported.
    EXPECT_EQ(contacts, (std::vector<PhysicsShape*>{lands->getFirstShape()}));
}

TEST_F(PhysicsWorldTest, LimitsAndDampingSlowBodiesDown)
{
    PhysicsBody* free = ball(Vec2(0, 1000));
    PhysicsBody* limited = ball(Vec2(100, 1000));
    limited->setVelocityLimit(30);
    PhysicsBody* damped = ball(Vec2(200, 1000));
    damped->setLinearDamping(2);
    PhysicsBody* spinning = ball(Vec2(300, 1000));
    spinning->setGravityEnabled(false);
    spinning->setAngularVelocity(720);
    // The limit cuts 720 to 90, and damping of 0.5 over 2 s leaves about 90 · e^-1 = 33, just
    // above the lower bound checked below. Without the limit it would still be near 265.
    spinning->setAngularVelocityLimit(90);
    spinning->setAngularDamping(0.5f);
    PhysicsBody* upright = ball(Vec2(400, 1000));
    upright->setRotationEnabled(false);
    // This off-centre kick would set the ball spinning if its rotation were enabled.
    upright->applyImpulse(Vec2(0, 1000), Vec2(5, 0));

    run(2.0f);
    EXPECT_NEAR(free->getVelocity().y, -200, 2);
    EXPECT_NEAR(limited->getVelocity().length(), 30, 0.01f);
    // Terminal speed under damping k is g / k.
    EXPECT_NEAR(damped->getVelocity().y, -50 * (1 - std::exp(-4.0f)), 2);
    EXPECT_LT(spinning->getAngularVelocity(), 90);
    EXPECT_GT(spinning->getAngularVelocity(), 30);
    EXPECT_FLOAT_EQ(upright->getAngularVelocity(), 0);
    EXPECT_FLOAT_EQ(upright->getRotation(), 0);
}

TEST_F(PhysicsWorldTest, WeightlessBodiesAndKicksStayFinite)
{
    floor();
    // Like ice cubes of a weightless material with added mass, kicked hard.
    std::vector<PhysicsBody*> cubes;
    for (int i = 0; i < 5; ++i) {
        // All five start on the same spot, so their centres coincide and there is no direction in
        // which to push them apart; dividing by that zero distance would give NaN.
        PhysicsBody* cube = ball(Vec2(0, 20));
        cube->getFirstShape()->setDensity(0);
        // Cubes 1 and 3 weigh 20 and the others 0, so the pile mixes both kinds.
        if (i % 2)
            cube->addMass(20);
        cubes.push_back(cube);
    }
    for (PhysicsBody* cube : cubes)
        cube->applyImpulse(Vec2(-5000, 36000));
    run(2.0f);
    for (PhysicsBody* cube : cubes) {
        Vec2 p = cube->getPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_TRUE(std::isfinite(cube->getRotation()));
    }
}

TEST_F(PhysicsWorldTest, TheWorldHoldsItsBodiesUntilTheyAreRemoved)
{
    // The reference held here keeps the body alive once the world lets go of it further down.
    RefPtr<PhysicsBody> body = ball(Vec2(0, 100));
    unsigned held = body->getReferenceCount();
    PhysicsWorld* other = new PhysicsWorld();
    // The refusal must leave the body with its first world, even after the second one is deleted.
    other->addBody(body.get());  // already in a world: refused
    EXPECT_EQ(body->getWorld(), &world);
    delete other;

    world.removeBody(body.get());
    EXPECT_EQ(body->getReferenceCount(), held - 1);
    EXPECT_EQ(body->getWorld(), nullptr);
    EXPECT_TRUE(world.getBodies().empty());
    Vec2 before = body->getPosition();
    run(0.5f);
    EXPECT_EQ(body->getPosition(), before);

    // Shapes added while in a world take part at once.
    PhysicsBody* ground = floor();
    world.addBody(body.get());
    // The floor keeps its place with no shapes and a mass of 0. The box added next has the same
    // size, so its top is at 0 again.
    ground->removeAllShapes();
    EXPECT_EQ(ground->getMass(), 0);
    ground->addShape(PhysicsShapeBox::create(Size(1000, 20)));
    // Time enough to land: falling 95 under a gravity of 100 takes about 1.4 s.
    run(2.0f);
    EXPECT_NEAR(body->getPosition().y, 5, 1);

    // A body may change kind while in the world.
    ground->setDynamic(true);
    run(0.5f);
    float y = ground->getPosition().y;
    // Half a second of free fall takes it from -10 to about -22.5, well past this bound.
    EXPECT_LT(y, -15);
    ground->setDynamic(false);
    run(0.5f);
    // The comparison is exact because a body made static must stop where it is, whatever speed it
    // had gained.
    EXPECT_EQ(ground->getPosition().y, y);
}

}  // namespace
