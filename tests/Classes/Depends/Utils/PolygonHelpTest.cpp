/*
 * Checks how outlines stored as point strings in a property list become shapes on a physics body,
 * and how points are tested against an outline or moved between a node's space and the world. The
 * loading tests write a file, load it and then add one named entry to a fresh body, judging the
 * result by its shapes and the log. The order matters, since addShapesWithFile works from what the
 * last loadFile left behind. The geometry tests at the end need no file and pass their points
 * directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Depends/Utils/PolygonHelp.h"
#include "../../GameServiceTest.h"
#include "kiln/node/Node.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapePolygon.h"

using kiln::PhysicsBody;
using kiln::PhysicsShape;
using kiln::PhysicsShapePolygon;
using kiln::Value;
using kiln::ValueMap;
using kiln::ValueVector;
using kiln::Vec2;

namespace {

// The points stay text, so the code under test does the parsing and a test can slip in entries
// that are not points.
ValueVector outline(const std::vector<std::string>& points)
{
    ValueVector strings;
    for (const std::string& point : points)
        strings.emplace_back(point);
    return strings;
}

// A regular polygon of n points on a circle of radius 50, as point strings.
ValueVector regular(int n)
{
    std::vector<std::string> points;
    for (int i = 0; i < n; ++i) {
        // The angles are evenly spaced, so each point is a true corner. std::to_string writes
        // fixed decimals, so a cosine that is almost zero comes out as 0.000000 and not with an
        // exponent.
        double a = 2 * M_PI * i / n;
        points.push_back("{" + std::to_string(50 * std::cos(a)) + ", " +
                         std::to_string(50 * std::sin(a)) + "}");
    }
    return outline(points);
}

// Area 100, and set away from the origin, so that a bad point read as (0, 0) would enlarge it.
const ValueVector kSquare = outline({"{10, 10}", "{20, 10}", "{20, 20}", "{10, 20}"});
const ValueVector kTriangle = outline({"{0,0}", "{10,0}", "{0,10}"});

class PolygonHelpTest : public GameServiceTest {
protected:
    void SetUp() override
    {
        GameServiceTest::SetUp();
        // A new body for each test, so shape counts start at none.
        body = PhysicsBody::create();
    }
    std::vector<float> areas() const
    {
        std::vector<float> result;
        for (PhysicsShape* shape : body->getShapes())
            result.push_back(shape->getArea());
        return result;
    }

    PolygonHelp polygons;
    PhysicsBody* body = nullptr;
};

TEST_F(PolygonHelpTest, EveryPolygonOfTheNameBecomesAShapeInFileOrder)
{
    writePlist("config/polygon.plist",
               ValueMap{{"jug", ValueVector{kSquare, kTriangle}}, {"lid", ValueVector{kSquare}}});
    polygons.loadFile("config/polygon.plist");
    polygons.addShapesWithFile("jug", body, -5, 3);

    EXPECT_EQ(areas(), (std::vector<float>{100, 50}));
    for (PhysicsShape* shape : body->getShapes()) {
        EXPECT_EQ(shape->getMaterial(), kiln::PhysicsMaterial(0, 0, 0));
        EXPECT_EQ(shape->getOffset(), Vec2(-5, 3));
    }
    auto* square = static_cast<PhysicsShapePolygon*>(body->getShapes()[0]);
    // The offset is already part of the points: {10, 10} moved by (-5, 3) is (5, 13). It is
    // searched for because the shape's first corner need not be the file's.
    EXPECT_NE(std::find(square->getPoints().begin(), square->getPoints().end(), Vec2(5, 13)),
              square->getPoints().end());
    // Four points of the square and three of the triangle. The lid's four are not logged, as only
    // the entry asked for is parsed.
    EXPECT_EQ(countLogged("======="), 7);  // each point string

    polygons.addShapesWithFile("cup", body, 0, 0);
    EXPECT_EQ(body->getShapes().size(), 2u);
}

TEST_F(PolygonHelpTest, LoadingReplacesTheEarlierOutlines)
{
    writePlist("config/a.plist", ValueMap{{"jug", ValueVector{kSquare}}});
    writePlist("config/b.plist", ValueMap{{"lid", ValueVector{kTriangle}}});
    polygons.loadFile("config/a.plist");
    polygons.loadFile("config/b.plist");
    EXPECT_FALSE(polygons.getPolygons().contains("jug"));
    polygons.addShapesWithFile("jug", body, 0, 0);
    EXPECT_TRUE(body->getShapes().empty());
    polygons.addShapesWithFile("lid", body, 0, 0);
    EXPECT_EQ(body->getShapes().size(), 1u);

    // A load that fails empties the outlines too and does not keep those of b.plist.
    polygons.loadFile("config/missing.plist");
    EXPECT_TRUE(polygons.getPolygons().empty());
}

TEST_F(PolygonHelpTest, OutlinesLongerThanTheBufferAreRefused)
{
    // The outline that is too long comes first, to show that refusing it does not stop the next.
    // Exactly 100 points still fit.
    writePlist("config/polygon.plist",
               ValueMap{{"round", ValueVector{regular(101), regular(100)}}});
    polygons.loadFile("config/polygon.plist");
    polygons.addShapesWithFile("round", body, 0, 0);
    ASSERT_EQ(body->getShapes().size(), 1u);
    EXPECT_EQ(static_cast<PhysicsShapePolygon*>(body->getShapes()[0])->getPointsCount(), 100);
    EXPECT_TRUE(wasLogged("more than 100"));
}

TEST_F(PolygonHelpTest, PointsInAnotherFormAddNothing)
{
    ValueVector broken = kSquare;
    broken.emplace_back("oops");
    broken.emplace_back("{3; 4}");
    broken.emplace_back(7);
    // Without "x" two points remain, too few for a polygon, so this outline adds no shape.
    ValueVector tooFew = outline({"{0,0}", "{5,5}", "x"});
    writePlist("config/polygon.plist", ValueMap{{"odd", ValueVector{broken, tooFew, Value(3)}}});
    polygons.loadFile("config/polygon.plist");
    polygons.addShapesWithFile("odd", body, 0, 0);
    // Read as the origin, the broken entries would have grown the square.
    EXPECT_EQ(areas(), (std::vector<float>{100}));
    // Three bad entries in the first outline and "x" in the second. The 3 standing in place of an
    // outline is not counted.
    EXPECT_EQ(countLogged("is not a point"), 4);
}

TEST_F(PolygonHelpTest, AMissingBodyIsLoggedNotFollowed)
{
    writePlist("config/polygon.plist", ValueMap{{"jug", ValueVector{kSquare}}});
    polygons.loadFile("config/polygon.plist");
    polygons.addShapesWithFile("jug", nullptr, 0, 0);
    EXPECT_TRUE(wasLogged("no body"));
}

struct InsideCase {
    Vec2 point;
    bool inside;
};

TEST_F(PolygonHelpTest, PointsInsideFollowTheEvenOddRule)
{
    // A U shape: the notch between the arms is outside.
    const std::vector<Vec2> u = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10},
                                 {10, 10}, {10, 30}, {0, 30}};
    // From (15, 20) a line to the right crosses the edges at x = 20 and x = 30, an even number, so
    // the point is outside. From (5, 25) it crosses those at 10, 20 and 30, so that one is inside.
    const InsideCase cases[] = {
        {{5, 5}, true},   {{5, 25}, true},    {{25, 25}, true}, {{15, 20}, false},
        {{15, 5}, true},  {{-1, 5}, false},   {{31, 5}, false}, {{15, -1}, false},
        {{15, 31}, false}, {{5, 35}, false},
    };
    for (const InsideCase& c : cases)
        EXPECT_EQ(polygons.isPointInPolygon(c.point, u), c.inside)
            << c.point.x << ", " << c.point.y;
    EXPECT_FALSE(polygons.isPointInPolygon({0, 0}, {}));

    // Only the points count, not the edges between them: the line from (8, 8) to (25, 28) passes
    // through the notch and the answer is still true.
    EXPECT_TRUE(polygons.isPolygonInPolygon({{2, 2}, {8, 8}, {25, 28}}, u));
    EXPECT_FALSE(polygons.isPolygonInPolygon({{2, 2}, {15, 20}}, u));
}

TEST_F(PolygonHelpTest, PointsAboutANodesCentreMoveIntoItsSpaceAndTheWorld)
{
    EXPECT_TRUE(polygons.convertoNodePoints(nullptr, {{1, 1}}).empty());
    EXPECT_TRUE(polygons.convertoWordPoints(nullptr, {{1, 1}}).empty());

    kiln::Node* parent = kiln::Node::create();
    kiln::Node* node = kiln::Node::create();
    parent->addChild(node);
    parent->setPosition(100, 200);
    node->setContentSize({40, 20});
    node->setAnchorPoint({0, 0});
    node->setPosition(10, 0);
    // The points are measured from the middle of the 40 x 20 node, which is (20, 10) in its own
    // space, so (-20, 10) becomes (0, 20).
    EXPECT_EQ(polygons.convertoNodePoints(node, {{0, 0}, {-20, 10}}),
              (std::vector<Vec2>{{20, 10}, {0, 20}}));
    // The parent's position counts as well: 100 + 10 + 20 = 130 and 200 + 0 + 10 = 210.
    EXPECT_EQ(polygons.convertoWordPoints(node, {{0, 0}}), (std::vector<Vec2>{{130, 210}}));
}

}  // namespace
