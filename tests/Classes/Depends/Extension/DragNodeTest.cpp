// The draggable prop under a finger: claiming, following, clamping, the
// 10-point rule, flying home, and staying with one finger at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// 100 x 100 points.
const char* kPicture = "content/common/button/btn_home.png";
// 340 x 340 points.
const char* kBigPicture = "content/make/common/menu/menu_hotdog.png";

// One callback call of a node, kept in the order the calls came.
struct Report {
    std::string kind;
    Vec2 point;
};

// Puts one layer on a running scene and gathers the callbacks of the nodes made by addNode in a
// single list. The list does not say which node reported, so a test with two nodes has to give one
// of them its own callback.
class DragNodeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // The position is in the parent's space. It is set before setOrgPositionDefault(), because
    // that call makes the current position the home that back() returns to.
    DragNode* addNode(Vec2 position, Node* parent = nullptr)
    {
        DragNode* node = DragNode::create(kPicture);
        node->setPosition(position);
        node->setOrgPositionDefault();
        node->touchBeganCallback = [this](DragNode*, Vec2 p) { reports.push_back({"began", p}); };
        node->touchMovedCallback = [this](DragNode*, Vec2 p) { reports.push_back({"moved", p}); };
        node->touchEndedCallback = [this](DragNode*, Vec2 p) { reports.push_back({"ended", p}); };
        node->clickedCallback = [this](DragNode*, Vec2 p) { reports.push_back({"clicked", p}); };
        (parent ? parent : layer)->addChild(node);
        stepFrames(1);
        return node;
    }

    int count(const std::string& kind) const
    {
        int n = 0;
        for (const Report& r : reports)
            if (r.kind == kind)
                ++n;
        return n;
    }

    // Finger `id` down at `from`, through each point of `path`, up at the last.
    void drag(int id, Vec2 from, const std::vector<Vec2>& path)
    {
        // A frame follows each event so that down, moves and up are handled one at a time. An
        // empty path gives a plain tap at the starting point.
        touchDown(id, from.x, from.y);
        stepFrames(1);
        Vec2 at = from;
        for (const Vec2& p : path) {
            at = p;
            touchMove(id, at.x, at.y);
            stepFrames(1);
        }
        touchUp(id, at.x, at.y);
        stepFrames(1);
    }

    Layer* layer = nullptr;
    std::vector<Report> reports;
};

struct TravelCase {
    const char* name;
    // Each offset counts from the start, not from the point before: {11, 0}, {0, 0} goes out 11
    // points and comes back.
    std::vector<Vec2> path;  // finger offsets from the start
    const char* end;
};

TEST_F(DragNodeTest, TravelOfMoreThanTenPointsMakesADragEndAndStaysForTheTouch)
{
    // The limit holds for each axis by itself and must be exceeded: 9.5 both ways is about 13.4
    // points in a straight line, yet still a click.
    const TravelCase cases[] = {
        {"exactly 10 to the right", {{10, 0}}, "clicked"},
        {"exactly 10 down", {{0, -10}}, "clicked"},
        {"9.5 both ways", {{9.5f, 9.5f}}, "clicked"},
        {"11 and back to the start", {{11, 0}, {0, 0}}, "ended"},
        {"11 up", {{0, 11}}, "ended"},
    };
    for (const TravelCase& c : cases) {
        // All cases share one fixture, so old reports have to go, and the node is removed at the
        // end so that it cannot take the next case's touch.
        reports.clear();
        DragNode* node = addNode(Vec2(300, 400));
        std::vector<Vec2> path;
        for (const Vec2& p : c.path)
            path.push_back(Vec2(300, 400) + p);
        drag(0, Vec2(300, 400), path);
        EXPECT_EQ(count("began"), 1) << c.name;
        EXPECT_EQ(count(c.end), 1) << c.name;
        // The sum shows that the touch ended in one way only, never with both reports.
        EXPECT_EQ(count("ended") + count("clicked"), 1) << c.name;
        node->removeFromParent();
    }
}

// isMoving() is already true at exactly 10 points and turns false again at 5, while the choice
// between click and drag end needs more than 10 at some time in the touch. This touch never passes
// 10, so it ends as a click.
TEST_F(DragNodeTest, MovingHoldsAtTenPointsAndIsRecomputedOnEveryMove)
{
    DragNode* node = addNode(Vec2(300, 400));
    touchDown(0, 300, 400);
    stepFrames(1);
    touchMove(0, 310, 400);
    stepFrames(1);
    EXPECT_TRUE(node->isMoving());
    touchMove(0, 305, 400);
    stepFrames(1);
    EXPECT_FALSE(node->isMoving());
    EXPECT_EQ(node->getPosition(), Vec2(305, 400)) << "it follows by the finger's movement";
    touchUp(0, 305, 400);
    stepFrames(1);
    EXPECT_EQ(count("clicked"), 1);
}

TEST_F(DragNodeTest, CallbacksGetTheActionPointInWorldSpace)
{
    Node* parent = Node::create();
    parent->setPosition(40, 30);
    layer->addChild(parent);
    DragNode* node = addNode(Vec2(200, 300), parent);
    drag(0, Vec2(240, 330), {Vec2(260, 350)});
    ASSERT_EQ(reports.size(), 3u);
    // The node at (200, 300) in a parent at (40, 30) is at (240, 330) in the world. The finger
    // moves by (20, 20), so the report says (260, 350) while the node's own position becomes (220,
    // 320).
    EXPECT_EQ(reports[0].point, Vec2(240, 330));
    EXPECT_EQ(reports[1].point, Vec2(260, 350));
    EXPECT_EQ(reports[2].kind, "ended");
    EXPECT_EQ(node->getPosition(), Vec2(220, 320));
}

// The finger travels 200 points, far past the limit, and the release is still a click because the
// node may not move.
TEST_F(DragNodeTest, AnUnmovableNodeStaysAndEveryTouchIsAClick)
{
    DragNode* node = addNode(Vec2(300, 400));
    node->setMovable(false);
    drag(0, Vec2(300, 400), {Vec2(400, 400), Vec2(500, 600)});
    EXPECT_EQ(node->getPosition(), Vec2(300, 400));
    EXPECT_EQ(count("moved"), 0);
    EXPECT_EQ(count("clicked"), 1);
    EXPECT_EQ(count("ended"), 0);
}

TEST_F(DragNodeTest, ADragPastTheLeftEdgeHoldsXWhileYFollows)
{
    DragNode* node = addNode(Vec2(200, 300));
    node->setLimitRect(Rect(100, 90, 400, 800));
    drag(0, Vec2(200, 300), {Vec2(50, 320)});
    // The finger's 150 points to the left would put x at 50, which is held at the limit's left
    // edge of 100; y = 320 lies inside 90 to 890 and passes unchanged.
    EXPECT_EQ(node->getPosition(), Vec2(100, 320));
    EXPECT_EQ(count("moved"), 1) << "the moved report still comes";
    EXPECT_EQ(node->getOffset(), Vec2(-150, 20)) << "the offset is the finger's, not the node's";
    node->resetOffset();
    EXPECT_EQ(node->getOffset(), Vec2::ZERO);
}

TEST_F(DragNodeTest, AZeroSizedLimitPinsTheNodeButTheZeroRectangleIsNoLimit)
{
    DragNode* pinned = addNode(Vec2(200, 300));
    // With no width or height the only place allowed is (250, 250), so the node goes there
    // whatever the finger does. Rect::ZERO below is a special value that switches the limit off.
    pinned->setLimitRect(Rect(250, 250, 0, 0));
    drag(0, Vec2(200, 300), {Vec2(205, 305), Vec2(400, 100)});
    EXPECT_EQ(pinned->getPosition(), Vec2(250, 250));
    pinned->removeFromParent();

    DragNode* free = addNode(Vec2(200, 300));
    free->setLimitRect(Rect::ZERO);
    drag(0, Vec2(200, 300), {Vec2(-100, 2000)});
    EXPECT_EQ(free->getPosition(), Vec2(-100, 2000));
}

// The limit is in world coordinates while the node's position is in its parent's. The starts are
// (500, 450) under the moved parent and (200, 200) under the scaled one; 600 points to the left
// gives x = -100 and -400, both held at 0. Both y values lie between 90 and 1050, so they stay.
TEST_F(DragNodeTest, ClampingUnderAMovedOrScaledParentKeepsTheNodeOnTheWorldEdge)
{
    struct ParentCase {
        const char* name;
        Vec2 position;
        float scale;
    };
    const ParentCase cases[] = {
        {"moved parent", Vec2(100, 50), 1.0f},
        {"scaled parent", Vec2(0, 0), 0.5f},
    };
    for (const ParentCase& c : cases) {
        Node* parent = Node::create();
        parent->setPosition(c.position);
        parent->setScale(c.scale);
        layer->addChild(parent);
        DragNode* node = addNode(Vec2(400, 400), parent);
        node->setLimitRect(Rect(0, 90, 640, 960));
        // Touches are given in world coordinates, so the node's local position has to be converted
        // first.
        Vec2 start = parent->convertToWorldSpace(node->getPosition());
        drag(0, start, {Vec2(start.x - 600, start.y)});
        Vec2 world = parent->convertToWorldSpace(node->getPosition());
        EXPECT_FLOAT_EQ(world.x, 0) << c.name;
        EXPECT_FLOAT_EQ(world.y, start.y) << c.name;
        parent->removeFromParent();
    }
}

// The first return is cut off after half a second. Its own end would have fallen within the next
// 0.9 seconds, so a count of 0 for it shows that it was dropped and not merely late.
TEST_F(DragNodeTest, BackTwiceRunsOnlyTheSecondCompletion)
{
    DragNode* node = addNode(Vec2(200, 300));
    node->setPosition(500, 700);
    int first = 0, second = 0;
    node->back(3, [&]() { ++first; });
    runFor(0.5f);
    Vec2 halfway = node->getPosition();
    EXPECT_NE(halfway, Vec2(500, 700));
    node->back(7, [&]() { ++second; });
    runFor(0.9f);
    EXPECT_EQ(second, 0) << "the second return takes its full second";
    runFor(0.2f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
    EXPECT_EQ(node->getLocalZOrder(), 7);
    // The node is already home, but the call must still apply its z-order, and must cope with
    // having no completion to run.
    node->back(2);  // no completion
    runFor(1.1f);
    EXPECT_EQ(node->getLocalZOrder(), 2);
}

TEST_F(DragNodeTest, ABiggerDragSpriteGrowsTheHitBoxAndKeepsTheActionPoint)
{
    DragNode* node = addNode(Vec2(300, 400));
    Vec2 actionPoint = node->getActionPoint();
    // The finger is 140 points right of the centre: outside the small picture, which reaches 50,
    // but inside the big one, which reaches 170.
    drag(0, Vec2(440, 400), {});
    EXPECT_EQ(count("began"), 0) << "outside the small picture";

    Sprite* big = Sprite::create(kBigPicture);
    node->setDragSprite(big);
    EXPECT_EQ(node->getDragSprite(), big);
    EXPECT_EQ(big->getLocalZOrder(), -1);
    EXPECT_EQ(node->getContentSize(), Size(340, 340));
    EXPECT_EQ(node->getActionPoint(), actionPoint);
    drag(0, Vec2(440, 400), {});
    EXPECT_EQ(count("began"), 1);
    EXPECT_EQ(count("clicked"), 1);

    // Handing the node its own sprite again keeps it (the node is its only
    // owner, so taking it out first would free it).
    node->setDragSprite(node->getDragSprite());
    EXPECT_EQ(node->getDragSprite(), big);
    EXPECT_EQ(big->getParent(), node);
    EXPECT_EQ(big->getLocalZOrder(), -1);
    EXPECT_EQ(node->getContentSize(), Size(340, 340));
}

// The picture is 100 points wide, so a scale of 2 counted twice gives 100 * 2 * 2 = 400. The
// finger at 480 is 180 from the centre, beyond the drawn half-width of 100 but within the hit
// box's 200.
TEST_F(DragNodeTest, TheNodesOwnScaleCountsTwiceInTheHitBox)
{
    DragNode* node = addNode(Vec2(300, 400));
    node->setScale(2);
    // Drawn 200 wide; the hit box is 400 wide about the same centre.
    Rect box = node->getTouchRect();
    EXPECT_FLOAT_EQ(box.size.width, 400);
    EXPECT_FLOAT_EQ(box.getMidX(), 300);
    drag(0, Vec2(480, 400), {});
    EXPECT_EQ(count("began"), 1);
}

TEST_F(DragNodeTest, SwitchedOffMidTouchReportsNoEndAndACancelIsAnEnd)
{
    DragNode* node = addNode(Vec2(300, 400));
    touchDown(0, 300, 400);
    stepFrames(1);
    // Switched off with the finger still down: the later move and release must neither move the
    // node nor report anything.
    node->setTouchEnabled(false);
    touchMove(0, 350, 400);
    stepFrames(1);
    touchUp(0, 350, 400);
    stepFrames(1);
    EXPECT_EQ(count("began"), 1);
    EXPECT_EQ(count("moved"), 0);
    EXPECT_EQ(count("ended") + count("clicked"), 0);
    EXPECT_EQ(node->getPosition(), Vec2(300, 400));

    node->setTouchEnabled(true);
    reports.clear();
    touchDown(0, 300, 400);
    stepFrames(1);
    touchMove(0, 330, 400);
    stepFrames(1);
    // A cancel follows the same rule as a release: after 30 points of travel it is a drag end, and
    // without travel, as in the touch after this one, a click.
    touchCancel(0, 330, 400);
    stepFrames(1);
    EXPECT_EQ(count("ended"), 1);

    reports.clear();
    // The touch before left the node at x = 330, so the new one starts there.
    touchDown(0, 330, 400);
    stepFrames(1);
    touchCancel(0, 330, 400);
    stepFrames(1);
    EXPECT_EQ(count("clicked"), 1);
}

TEST_F(DragNodeTest, ASecondFingerElsewhereDoesNotTurnTheDragIntoAClick)
{
    DragNode* node = addNode(Vec2(300, 400));
    touchDown(0, 300, 400);
    stepFrames(1);
    touchMove(0, 340, 400);
    stepFrames(1);
    // This finger comes down and up far from the node; the first finger's 40 points of travel must
    // survive it.
    touchDown(1, 100, 800);
    stepFrames(1);
    touchUp(1, 100, 800);
    stepFrames(1);
    touchUp(0, 340, 400);
    stepFrames(1);
    EXPECT_EQ(count("ended"), 1);
    EXPECT_EQ(count("clicked"), 0);
    EXPECT_EQ(node->getPosition(), Vec2(340, 400));
}

TEST_F(DragNodeTest, ASecondFingerOnTheSameNodeIsNotClaimed)
{
    DragNode* node = addNode(Vec2(300, 400));
    touchDown(0, 300, 400);
    stepFrames(1);
    touchDown(1, 310, 410);
    stepFrames(1);
    // Both fingers move 20 points to the right in the same frame. If both counted, the node would
    // end at 340 instead of 320.
    touchMove(0, 320, 400);
    touchMove(1, 330, 410);
    stepFrames(1);
    EXPECT_EQ(count("began"), 1);
    EXPECT_EQ(node->getPosition(), Vec2(320, 400)) << "only the first finger moves it";
    // The finger that was not claimed lifts first, and its release must not end the first finger's
    // drag.
    touchUp(1, 330, 410);
    touchUp(0, 320, 400);
    stepFrames(1);
    EXPECT_EQ(count("ended"), 1);
    EXPECT_EQ(count("ended") + count("clicked"), 1);
    // Free again for the next touch.
    drag(1, Vec2(320, 400), {});
    // The reports were not cleared, so 2 means one more claim, this time by finger 1: the node is
    // not tied to the finger that held it before.
    EXPECT_EQ(count("began"), 2);
}

TEST_F(DragNodeTest, TheTopmostNodeSwallowsAndANodeOffTheStageHearsNothing)
{
    DragNode* below = addNode(Vec2(300, 400));
    int belowBegan = 0;
    below->touchBeganCallback = [&](DragNode*, Vec2) { ++belowBegan; };
    DragNode* above = addNode(Vec2(320, 400));
    // The point (310, 400) lies in both nodes, which span 250 to 350 and 270 to 370 in x. The one
    // added later is on top and takes the touch.
    drag(0, Vec2(310, 400), {});
    EXPECT_EQ(count("began"), 1);
    EXPECT_EQ(belowBegan, 0);

    // With the upper node gone, the same tap reaches the one below.
    above->removeFromParent();
    drag(0, Vec2(310, 400), {});
    EXPECT_EQ(belowBegan, 1);
}

}  // namespace
