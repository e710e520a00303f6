/*
 * Pins down how shapes derive area, mass and moment, how a body sums them, and how impulses,
 * forces and collision filters act on the result. Expected values are worked out by hand from
 * geometry times density, so a failure points at a formula rather than at the simulation. Apart
 * from one force check that steps a local world once, the tests read results straight from shapes
 * and bodies. The fixture captures log lines so that rejected input can be counted, and drains the
 * autorelease pool after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapeBox.h"
#include "kiln/physics/PhysicsShapeCircle.h"
#include "kiln/physics/PhysicsShapePolygon.h"
#include "kiln/physics/PhysicsWorld.h"

using namespace kiln;

namespace {

constexpr float kPi = 3.14159265358979f;

class PhysicsBodyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // setLogSink hands back the sink it replaces, which must be kept so TearDown can put it
        // back. The lambda captures this fixture, so it must not stay installed after the test
        // ends.
        oldSink = setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        // Draining comes before the sink is restored, so anything logged while objects are
        // released still lands in this test's list.
        AutoreleasePool::getInstance()->drain();
        setLogSink(oldSink);
    }
    std::vector<std::string> logged;
    LogSink oldSink;
};

// Returns n points counter-clockwise around the origin, starting at (radius, 0). They are the
// corners of a convex shape, so a hull built from them has no point to drop.
std::vector<Vec2> regularPolygon(int n, float radius)
{
    std::vector<Vec2> points;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        points.emplace_back(radius * std::cos(a), radius * std::sin(a));
    }
    return points;
}

// One row of expected values. The moment is taken about the body's origin, not the shape's own
// centre, which is why the offset rows carry an extra term.
struct ShapeCase {
    const char* name;
    PhysicsShape* shape;
    float area, mass, moment;
};

TEST_F(PhysicsBodyTest, ShapesKnowTheirAreaMassAndMoment)
{
    const PhysicsMaterial dense(3, 0.2f, 0.4f);
    // A right triangle (given clockwise) about the right angle: m/6 (|a|² + |b|²).
    const Vec2 triangle[] = {{0, 0}, {0, 3}, {3, 0}};
    const Vec2 square[] = {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}};
    std::vector<Vec2> hundred = regularPolygon(100, 10);
    // The polygon is 100 triangles meeting at the centre, each r²/2 · sin(2π/100) in area; with r
    // = 10 the r²/2 is the 50 here.
    float hundredArea = 50 * 100 * std::sin(2 * kPi / 100);

    // The box rows follow m (w² + h²) / 12: 4 by 2 at density 3 weighs 24, and 24 · 20 / 12 = 40.
    // The offset (1, 2) has d² = 5, which adds 120. The circles use m r² / 2, so radius 2 gives a
    // factor of 2, and an offset of 3 adds 9 to it.
    const ShapeCase cases[] = {
        {"box", PhysicsShapeBox::create(Size(4, 2), dense), 8, 24, 24 * 20 / 12.0f},
        // Parallel axes: + m d² for an offset of (1, 2).
        {"offset box", PhysicsShapeBox::create(Size(4, 2), dense, Vec2(1, 2)), 8, 24,
         40 + 24 * 5},
        {"square polygon", PhysicsShapePolygon::create(square, 4, dense), 8, 24, 40},
        {"triangle", PhysicsShapePolygon::create(triangle, 3, PhysicsMaterial(2, 0, 0)), 4.5f, 9,
         9 / 6.0f * 18},
        {"circle", PhysicsShapeCircle::create(2, PhysicsMaterial(0.5f, 0, 0)), 4 * kPi, 2 * kPi,
         2 * kPi * 2},
        {"offset circle", PhysicsShapeCircle::create(2, PhysicsMaterial(0.5f, 0, 0), Vec2(3, 0)),
         4 * kPi, 2 * kPi, 2 * kPi * (2 + 9)},
        {"100 points", PhysicsShapePolygon::create(hundred.data(), 100, PhysicsMaterial(1, 0, 0)),
         hundredArea, hundredArea, hundredArea * 100 / 2},  // about a disc's m r² / 2
        {"default material", PhysicsShapeBox::create(Size(4, 2)), 8, 0, 0},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.shape, nullptr) << c.name;
        EXPECT_NEAR(c.shape->getArea(), c.area, 1e-3f * c.area) << c.name;
        // The added 1e-6 keeps a nonzero tolerance for the default material row, whose expected
        // mass and moment are 0.
        EXPECT_NEAR(c.shape->getMass(), c.mass, 1e-3f * c.mass + 1e-6f) << c.name;
        // The expected moment of the 100 points is that of a disc, not of the polygon itself, so
        // this row gets 1% instead of 0.1%.
        float tolerance = std::string(c.name) == "100 points" ? 0.01f : 1e-3f;
        EXPECT_NEAR(c.shape->getMoment(), c.moment, tolerance * c.moment + 1e-6f) << c.name;
    }
    // These checks pick rows by position: 6 is the 100 points and 7 the default material. A row
    // inserted before them shifts both indexes, and the cast below relies on row 6 being a
    // polygon.
    EXPECT_EQ(cases[6].shape->getType(), PhysicsShape::Type::Polygon);
    EXPECT_EQ(static_cast<PhysicsShapePolygon*>(cases[6].shape)->getPointsCount(), 100);
    EXPECT_EQ(cases[7].shape->getMaterial(), PhysicsMaterial(0, 0, 0));
}

TEST_F(PhysicsBodyTest, PolygonsKeepTheirHullAndRejectWhatHasNoArea)
{
    // An inner point is dropped; the offset moves every point.
    const Vec2 withInner[] = {{0, 0}, {4, 0}, {1, 1}, {4, 4}, {0, 4}};
    PhysicsShapePolygon* hull = PhysicsShapePolygon::create(withInner, 5, PhysicsMaterial(),
                                                            Vec2(10, 0));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->getPointsCount(), 4);
    EXPECT_FLOAT_EQ(hull->getArea(), 16);
    for (const Vec2& p : hull->getPoints())
        EXPECT_GE(p.x, 10);

    // Three points on one line enclose nothing, so having enough points is not sufficient.
    const Vec2 line[] = {{0, 0}, {1, 1}, {2, 2}};
    EXPECT_EQ(PhysicsShapePolygon::create(line, 3), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(line, 2), nullptr);
    EXPECT_EQ(PhysicsShapePolygon::create(nullptr, 4), nullptr);
    EXPECT_EQ(PhysicsShapeBox::create(Size(0, 3)), nullptr);
    EXPECT_EQ(PhysicsShapeCircle::create(-1), nullptr);
    // One line for each of the five refused shapes above; the valid hull must have logged nothing.
    // The count is taken before addShape(nullptr), so it says nothing about logging there.
    EXPECT_EQ(logged.size(), 5u);

    PhysicsBody* body = PhysicsBody::create();
    EXPECT_EQ(body->addShape(nullptr), nullptr);
    EXPECT_TRUE(body->getShapes().empty());
}

TEST_F(PhysicsBodyTest, ABodySumsTheMassAndMomentOfItsShapes)
{
    PhysicsBody* body = PhysicsBody::create();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isDynamic());
    EXPECT_TRUE(body->isGravityEnabled());
    EXPECT_TRUE(body->isRotationEnabled());

    PhysicsShape* box = PhysicsShapeBox::create(Size(4, 2), PhysicsMaterial(3, 0, 0));
    PhysicsShape* circle = PhysicsShapeCircle::create(1, PhysicsMaterial(1, 0, 0), Vec2(5, 0));
    // With a density of 100 this circle would add about 314 to the mass, so counting it by mistake
    // could not go unnoticed.
    PhysicsShape* uncounted = PhysicsShapeCircle::create(1, PhysicsMaterial(100, 0, 0));
    EXPECT_EQ(body->addShape(box), box);
    body->addShape(circle);
    body->addShape(uncounted, false);
    body->addMass(20);

    EXPECT_NEAR(body->getMass(), 24 + kPi + 20, 1e-4f);
    // The added mass of 20 does not enter the moment. The circle gives π · 0.5 about its own
    // centre plus π · 25 for sitting 5 away from the origin.
    EXPECT_NEAR(body->getMoment(), 40 + kPi * (0.5f + 25), 1e-3f);
    EXPECT_EQ(body->getShapes(), (std::vector<PhysicsShape*>{box, circle, uncounted}));
    EXPECT_EQ(body->getFirstShape(), box);
    EXPECT_EQ(box->getBody(), body);

    // A new material on the first shape moves the body's sums with it.
    box->setMaterial(PhysicsMaterial(0.5f, 0, 0.8f));
    // Density drops from 3 to 0.5, so the box goes from 24 to 4 and its moment from 40 to 40 / 6.
    // The circle and the added mass keep their share.
    EXPECT_NEAR(body->getMass(), 4 + kPi + 20, 1e-4f);
    EXPECT_NEAR(body->getMoment(), 40 / 6.0f + kPi * 25.5f, 1e-3f);
    EXPECT_FLOAT_EQ(box->getFriction(), 0.8f);
    uncounted->setDensity(5);  // not counted, so no change
    EXPECT_NEAR(body->getMass(), 4 + kPi + 20, 1e-4f);

    body->removeShape(circle);
    // What remains is the box's 4 plus the 20 from addMass, which removing a shape leaves alone.
    EXPECT_NEAR(body->getMass(), 24, 1e-4f);
    EXPECT_EQ(circle->getBody(), nullptr);

    // A shape belongs to one body.
    PhysicsBody* other = PhysicsBody::create();
    // The box still sits on the first body, so the second refuses it and returns null rather than
    // taking it over.
    EXPECT_EQ(other->addShape(box), nullptr);
    EXPECT_TRUE(other->getShapes().empty());
}

TEST_F(PhysicsBodyTest, ShortcutsBuildOneShapeBodies)
{
    PhysicsBody* box = PhysicsBody::createBox(Size(10, 20), PhysicsMaterial(0.1f, 0.5f, 0.5f));
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getShapes().size(), 1u);
    EXPECT_EQ(box->getFirstShape()->getType(), PhysicsShape::Type::Box);
    EXPECT_NEAR(box->getMass(), 20, 1e-4f);
    EXPECT_FLOAT_EQ(box->getFirstShape()->getRestitution(), 0.5f);

    PhysicsBody* disc = PhysicsBody::createCircle(3, PhysicsMaterial(1, 0, 0), Vec2(1, 1));
    ASSERT_EQ(disc->getShapes().size(), 1u);
    EXPECT_NEAR(disc->getMass(), 9 * kPi, 1e-3f);
    EXPECT_EQ(disc->getFirstShape()->getOffset(), Vec2(1, 1));
}

TEST_F(PhysicsBodyTest, AnImpulseAtTheCentreChangesVelocityByImpulseOverMass)
{
    PhysicsBody* body = PhysicsBody::createCircle(10, PhysicsMaterial(1, 0, 0));
    body->addMass(20);
    float mass = body->getMass();
    // The velocity changes at once, without a world or a step. The mass is 100π + 20, about 334,
    // so the kick gives roughly (-29.9, 107.7).
    body->applyImpulse(Vec2(-10000, 36000));
    EXPECT_NEAR(body->getVelocity().x, -10000 / mass, 1e-3f);
    EXPECT_NEAR(body->getVelocity().y, 36000 / mass, 1e-3f);
    EXPECT_FLOAT_EQ(body->getAngularVelocity(), 0);

    body->applyImpulse(Vec2(0, 100), Vec2(10, 0));  // off centre: it spins
    EXPECT_NE(body->getAngularVelocity(), 0);

    // A turned body is kicked, and pushed, along the world's axes.
    PhysicsBody* turned = PhysicsBody::createCircle(10, PhysicsMaterial(1, 0, 0));
    // If the impulse were taken in the body's own axes, the 40 degree turn would mix x and y in
    // the velocities below.
    turned->setRotation(-40);
    float turnedMass = turned->getMass();
    turned->applyImpulse(Vec2(5000, 20000));
    EXPECT_NEAR(turned->getVelocity().x, 5000 / turnedMass, 1e-3f);
    EXPECT_NEAR(turned->getVelocity().y, 20000 / turnedMass, 1e-3f);
    PhysicsWorld world;
    world.setGravity(Vec2::ZERO);
    // Clears the speed left by the impulse; with gravity off as well, the force alone decides the
    // velocity after the step.
    turned->setVelocity(Vec2::ZERO);
    world.addBody(turned);
    // Unlike an impulse, a force works over the step: mass · 60 for 1/60 s changes the velocity by
    // exactly 1.
    turned->applyForce(Vec2(0, turnedMass * 60));
    world.step(1.0f / 60);
    EXPECT_NEAR(turned->getVelocity().x, 0, 1e-3f);
    EXPECT_NEAR(turned->getVelocity().y, 1, 1e-3f);
    // Takes the body out while the local world still exists; the pool is not drained until
    // TearDown.
    world.removeAllBodies();

    PhysicsBody* fixed = PhysicsBody::createBox(Size(10, 10), PhysicsMaterial(1, 0, 0));
    fixed->setDynamic(false);
    fixed->applyImpulse(Vec2(5000, 25000));
    EXPECT_EQ(fixed->getVelocity(), Vec2::ZERO);

    // A weightless body still moves, as if it weighed 1.
    PhysicsBody* weightless = PhysicsBody::createCircle(1);
    weightless->applyImpulse(Vec2(3, 0));
    EXPECT_FLOAT_EQ(weightless->getVelocity().x, 3);
}

TEST_F(PhysicsBodyTest, ShapeFilteringFollowsGroupsAndMasks)
{
    // Builds a circle with the given filter values. A mask of -1 has every bit set and so matches
    // any nonzero mask.
    auto shape = [](int group, int category, int collision) {
        PhysicsShape* s = PhysicsShapeCircle::create(1);
        s->setGroup(group);
        s->setCategoryBitmask(category);
        s->setCollisionBitmask(collision);
        return s;
    };
    // Two shapes sharing a nonzero group are settled by its sign alone. Otherwise each one's
    // category must meet the other's collision mask: in "one way only", 2 & 2 matches but 1 & 4
    // does not, so the pair passes through.
    struct Case {
        const char* name;
        PhysicsShape *a, *b;
        bool collide;
    } cases[] = {
        {"defaults", shape(0, -1, -1), shape(0, -1, -1), true},
        {"masks meet both ways", shape(0, 1, 2), shape(0, 2, 1), true},
        {"one way only", shape(0, 1, 2), shape(0, 2, 4), false},
        {"same negative group", shape(-3, -1, -1), shape(-3, -1, -1), false},
        {"same positive group beats masks", shape(3, 1, 0), shape(3, 1, 0), true},
        {"different groups use masks", shape(3, 1, 0), shape(-3, 1, 1), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PhysicsShape::canCollide(*c.a, *c.b), c.collide) << c.name;
}

}  // namespace
