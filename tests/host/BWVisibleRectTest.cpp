/*
 * Checks how BWVisibleRect maps a 640 x 960 layout onto screens of other shapes. The fixture puts
 * up a headless screen, runs setupVisibleRect on it and prepares one scaled node; the
 * parameterised tests then run once per Screen value and take their expected figures from it. The
 * last test uses the plain HostTest fixture and its own node.
 */
#include <gtest/gtest.h>

#include "BWVisibleRect.h"
#include "HostTest.h"
#include "kiln/node/Node.h"

using kiln::Node;
using kiln::Size;
using kiln::Vec2;

namespace {

// Screen pixels go in and expected figures come out: scale is the smaller of w / 640 and h / 960,
// design is the screen divided by scale, and offset is half of what design has beyond 640 x 960.
struct Screen {
    const char* name;
    float w, h;
    float scale;
    Size design;
    Vec2 offset;
};

// A wide screen (letterboxed left and right) and a tall one (top and bottom).
const Screen kWide{"wide", 2048, 1536, 1.6f, Size(1280, 960), Vec2(320, 0)};
// 1080 / 640 = 1.6875 is below 2340 / 960 = 2.4375, so the width sets the scale. The height is
// then 2340 / 1.6875 = 1386.6667, and (1386.6667 - 960) / 2 = 213.3333.
const Screen kTall{"tall", 1080, 2340, 1.6875f, Size(640, 1386.6667f), Vec2(0, 213.3333f)};

class BWVisibleRectTest : public HostTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The view has to be in place first, because setupVisibleRect derives its scale from the
        // current screen.
        useScreen(GetParam().w, GetParam().h);
        BWVisibleRect::setupVisibleRect(640, 960);
        node = Node::create();
        // The node joins no scene, so this reference, dropped in TearDown, holds it through the
        // test.
        node->retain();
        node->setContentSize(Size(100, 40));
        node->setAnchorPoint(Vec2(0.25f, 0.75f));
        node->setScale(3.0f);  // must not count
    }
    void TearDown() override
    {
        node->release();
        HostTest::TearDown();
    }
    Node* node = nullptr;
};

constexpr float kEps = 1e-3f;

// As a macro it reports a failure at the line of the calling test. It evaluates v twice, so pass
// only expressions that can be repeated.
#define EXPECT_VEC(v, ex, ey)          \
    do {                               \
        EXPECT_NEAR((v).x, (ex), kEps); \
        EXPECT_NEAR((v).y, (ey), kEps); \
    } while (0)

TEST_P(BWVisibleRectTest, SetUpMakesTheWholeScreenTheDesignSpace)
{
    const Screen& s = GetParam();
    EXPECT_NEAR(BWVisibleRect::getScale(), s.scale, 1e-5f);
    EXPECT_NEAR(BWVisibleRect::getRealDesignSize().width, s.design.width, kEps);
    EXPECT_NEAR(BWVisibleRect::getRealDesignSize().height, s.design.height, kEps);
    EXPECT_VEC(BWVisibleRect::getDesignOffset(), s.offset.x, s.offset.y);
    Size visible = director()->getVisibleSize();
    EXPECT_NEAR(visible.width, s.design.width, kEps);
    EXPECT_NEAR(visible.height, s.design.height, kEps);
    EXPECT_EQ(BWVisibleRect::getFrameSize(), Size(s.w, s.h));
}

TEST_P(BWVisibleRectTest, AdaptedPointsFollowTheirEdge)
{
    Vec2 off = GetParam().offset;
    const float x = 50, y = 800;
    // On the wide screen off.x is 320: x = 50 stays 50 at the left, becomes 370 in the centre and
    // 690 at the right, where all 640 of the extra width lies before it. NONE counts as CENTER
    // here.
    struct Case {
        int fx, fy;
        float ex, ey;
    } cases[] = {
        {BorderType::CENTER, BorderType::CENTER, x + off.x, y + off.y},
        {BorderType::LEFT, BorderType::TOP, x, y + 2 * off.y},
        {BorderType::RIGHT, BorderType::BOTTOM, x + 2 * off.x, y},
        {BorderType::NONE, BorderType::NONE, x + off.x, y + off.y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fx << "/" << c.fy);
        EXPECT_VEC(BWVisibleRect::getPositionAdapted(Vec2(x, y), c.fx, c.fy), c.ex, c.ey);
        // The node's size and anchor play no part in this setter, unlike in setPosition.
        BWVisibleRect::setPositionAdapted(node, x, y, c.fx, c.fy);
        EXPECT_VEC(node->getPosition(), c.ex, c.ey);
    }
    // A layout point on the top edge stays on the screen's top edge.
    EXPECT_NEAR(BWVisibleRect::getPositionAdapted(Vec2(0, 960), 1, BorderType::TOP).y,
                director()->getVisibleSize().height, kEps);
}

// The distances run from the screen's edge to the node's near side, so the anchor's share of the
// size is added: left 10 + 0.25 x 100 = 35, right 10 + 0.75 x 100 = 85, top 20 + 0.25 x 40 = 30,
// bottom 20 + 0.75 x 40 = 50. CENTER and NONE ignore the size.
TEST_P(BWVisibleRectTest, EdgeDistancesUseUnscaledSizeAndAnchor)
{
    Vec2 off = GetParam().offset;
    Size vis = director()->getVisibleSize();
    // Content 100 x 40, anchor (0.25, 0.75).
    struct Case {
        int fx, fy;
        float ex, ey;
    } cases[] = {
        {BorderType::LEFT, BorderType::TOP, 10 + 25, vis.height - 20 - 10},
        {BorderType::RIGHT, BorderType::BOTTOM, vis.width - 10 - 75, 20 + 30},
        {BorderType::CENTER, BorderType::CENTER, 10 + off.x, 20 + off.y},
        {BorderType::NONE, BorderType::NONE, 10, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.fx << "/" << c.fy);
        BWVisibleRect::setPosition(node, 10, 20, c.fx, c.fy);
        EXPECT_VEC(node->getPosition(), c.ex, c.ey);
    }
}

TEST_P(BWVisibleRectTest, PlainPointsCountFromRightAndTop)
{
    Vec2 off = GetParam().offset;
    Size vis = director()->getVisibleSize();
    EXPECT_VEC(BWVisibleRect::getPosition(50, 200, BorderType::LEFT, BorderType::TOP), 50, vis.height - 200);
    EXPECT_VEC(BWVisibleRect::getPosition(50, 200, BorderType::RIGHT, BorderType::BOTTOM), vis.width - 50, 200);
    EXPECT_VEC(BWVisibleRect::getPosition(450, 350, BorderType::CENTER, BorderType::CENTER), 450 + off.x,
               350 + off.y);
    EXPECT_VEC(BWVisibleRect::getPosition(450, 350, BorderType::NONE, BorderType::NONE), 450, 350);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Screens, BWVisibleRectTest, ::testing::Values(kWide, kTall),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

TEST_F(HostTest, LayerIgnoringItsAnchorIsPlacedByItsCorner)
{
    BWVisibleRect::setupVisibleRect(640, 960);
    Node* layer = Node::create();
    layer->setContentSize(Size(200, 100));
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setIgnoreAnchorPointForPosition(true);
    BWVisibleRect::setPosition(layer, 10, 10, BorderType::RIGHT, BorderType::TOP);
    // With the anchor ignored, the position is the lower-left corner and the full size comes off:
    // (430, 850). Counting the 0.5 anchor would give (530, 900).
    EXPECT_VEC(layer->getPosition(), 640 - 10 - 200, 960 - 10 - 100);
}

}  // namespace
