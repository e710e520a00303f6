// Hit tests count the edges: a point on the border is inside, and rectangles
// that only touch overlap.
#include <gtest/gtest.h>

#include "kiln/math/Rect.h"

using namespace kiln;

TEST(RectTest, EdgesAndCornersCountAsInside)
{
    const Rect r(10, 20, 100, 50);
    struct Case {
        Vec2 p;
        bool inside;
    };
    for (Case c : {Case{{10, 20}, true}, Case{{110, 70}, true}, Case{{10, 45}, true}, Case{{60, 70}, true},
                   Case{{60, 45}, true}, Case{{9.99f, 45}, false}, Case{{110.01f, 45}, false},
                   Case{{60, 19.99f}, false}, Case{{60, 70.01f}, false}}) {
        SCOPED_TRACE(testing::Message() << c.p.x << "," << c.p.y);
        EXPECT_EQ(r.containsPoint(c.p), c.inside);
    }
    // A rectangle of no size still holds its own origin.
    EXPECT_TRUE(Rect(5, 5, 0, 0).containsPoint(Vec2(5, 5)));
}

TEST(RectTest, TouchingRectanglesOverlap)
{
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.intersectsRect(Rect(10, 0, 5, 5)));    // shares the right edge
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));   // shares a corner
    EXPECT_TRUE(r.intersectsRect(Rect(-5, -5, 30, 30)));  // holds it
    EXPECT_FALSE(r.intersectsRect(Rect(10.01f, 0, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(0, -5.01f, 5, 5)));
}
