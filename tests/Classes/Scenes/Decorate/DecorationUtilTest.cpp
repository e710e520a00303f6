// The framed decoration under a finger: its frame and handles, moving inside
// its limit, zooming and turning by the handle, the frame hiding after a
// touch, and the close button.
#include "Scenes/Decorate/DecorationUtil.h"

#include <cmath>
#include <vector>

#include "../../ScreenTest.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// 100 x 100 points.
const char* kPicture = "content/common/button/btn_home.png";
constexpr float kPi = 3.14159265f;

// Each test starts with a running scene that holds one bare layer, so a decoration added to it is
// on the stage at once. The `layer` pointer owns nothing; it stays valid because the scene holds
// the layer as its child.
class DecorationUtilTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // A decoration of the item picture, framed as the decorating screen does
    // (picture + 50), at `position`, on the stage.
    DecorationUtil* place(const Vec2& position, const Size& size = Size(150, 150))
    {
        DecorationUtil* util = DecorationUtil::createDefault(size);
        util->addChild(Sprite::create(kPicture));
        util->setPosition(position);
        layer->addChild(util, 1);
        // This frame counts towards the time the frame stays shown, which matters to tests that
        // measure the hiding.
        stepFrames(1);
        return util;
    }

    // Finger 0 from `from` through `path`, lifted at the last point.
    void drag(const Vec2& from, const std::vector<Vec2>& path)
    {
        // Each touch event gets a frame of its own, so a path of n points takes n + 2 frames. With
        // an empty path the finger lifts where it went down, which makes a tap.
        touchDown(0, from.x, from.y);
        stepFrames(1);
        for (const Vec2& p : path) {
            touchMove(0, p.x, p.y);
            stepFrames(1);
        }
        const Vec2 end = path.empty() ? from : path.back();
        touchUp(0, end.x, end.y);
        stepFrames(1);
    }

    Layer* layer = nullptr;
};

TEST_F(DecorationUtilTest, TheFrameIsAtLeast130AndTheHandleAddsToTheSize)
{
    // Each side is raised to 130 on its own: 60 x 200 becomes 130 x 200, and the side that was
    // long enough keeps its length.
    const struct {
        Size asked, frame;
    } cases[] = {{{60, 200}, {130, 200}}, {{200, 300}, {200, 300}}, {{10, 10}, {130, 130}}};
    for (const auto& c : cases) {
        DecorationUtil* util = DecorationUtil::createDefault(c.asked);
        EXPECT_EQ(util->getFrameSprite()->getContentSize(), c.frame);
        EXPECT_EQ(util->getContentSize(), Size(c.frame.width + 50, c.frame.height + 50)) << "frame + zoom handle";
        // Positions count from the frame's centre. For the 130 x 200 frame the zoom handle sits at
        // (65, -100), lower right, and the close button at (-65, 100), upper left.
        EXPECT_EQ(util->getZoomHandle()->getPosition(), Vec2(c.frame.width / 2, -c.frame.height / 2));
        EXPECT_EQ(util->getCloseButton()->getPosition(), Vec2(-c.frame.width / 2, c.frame.height / 2));
        // The order of 100 keeps the frame and its handles above a picture added later with the
        // default order.
        for (Node* part : {static_cast<Node*>(util->getFrameSprite()), static_cast<Node*>(util->getZoomHandle()),
                           static_cast<Node*>(util->getCloseButton())})
            EXPECT_EQ(part->getLocalZOrder(), 100);
    }
}

TEST_F(DecorationUtilTest, ADragStopsAtTheEdgesOfItsLimit)
{
    DecorationUtil* util = place(Vec2(320, 400));
    util->setIgnoreTip(true);
    // The limit spans x 0 to 640 and y 90 to 750. The drag's last point, (700, 50), is past it on
    // both axes, and each axis is clamped separately.
    util->setMoveLimitRect(Rect(0, 90, 640, 660));
    drag(Vec2(320, 400), {{400, 300}, {500, 200}, {600, 100}, {700, 50}});
    EXPECT_EQ(util->getPosition(), Vec2(640, 90));
    // The second drag has to start where the decoration came to rest, because a touch that misses
    // it is refused.
    drag(Vec2(640, 90), {{600, 130}});
    EXPECT_EQ(util->getPosition(), Vec2(600, 130)) << "inside again, it follows the finger";
}

// Base distance for a 130 x 130 frame: sqrt(130 * 130 / 2), about 91.9.
TEST_F(DecorationUtilTest, TheHandleZoomsAndTurnsAndSnapsOutsideItsRange)
{
    const Vec2 centre(320, 480);
    DecorationUtil* util = place(centre, Size(80, 80));
    const float base = std::sqrt(130.0f * 130.0f * 0.5f);
    // Gives the point at a multiple of the base distance from the centre, at an angle counted
    // counter-clockwise from the right. The multiple is therefore the scale the handle should
    // produce.
    auto at = [&](float times, float degrees) {
        const float a = degrees * kPi / 180;
        return centre + Vec2(std::cos(a), std::sin(a)) * (base * times);
    };
    // The handle is at the frame's lower-right corner, -45 degrees.
    const Vec2 handle = at(1, -45);
    touchDown(0, handle.x, handle.y);
    stepFrames(1);
    touchMove(0, at(1.2f, -15).x, at(1.2f, -15).y);
    stepFrames(1);
    EXPECT_NEAR(util->getScale(), 1.2f, 1e-3);
    // The finger went from -45 to -15 degrees, 30 counter-clockwise, and node rotation counts
    // clockwise as positive, hence -30.
    EXPECT_NEAR(util->getRotation(), -30, 1e-2) << "turned with the finger";
    // The handles are scaled by the inverse, so they keep their size on the screen while the
    // picture grows or shrinks.
    EXPECT_NEAR(util->getZoomHandle()->getScale(), 1 / 1.2f, 1e-3);
    EXPECT_NEAR(util->getCloseButton()->getScale(), 1 / 1.2f, 1e-3);

    touchMove(0, at(2, 15).x, at(2, 15).y);
    stepFrames(1);
    // Twice the base distance is too far, so the scale goes to 1.45. At the lower end, 0.4 goes to
    // 0.55 in the same way.
    EXPECT_FLOAT_EQ(util->getScale(), 1.45f);
    EXPECT_NEAR(util->getRotation(), -30, 1e-2) << "a snap does not turn";
    touchMove(0, at(0.4f, 60).x, at(0.4f, 60).y);
    stepFrames(1);
    EXPECT_FLOAT_EQ(util->getScale(), 0.55f);
    EXPECT_NEAR(util->getRotation(), -30, 1e-2);
    EXPECT_NEAR(util->getZoomHandle()->getScale(), 1 / 0.55f, 1e-3);
    touchUp(0, at(0.4f, 60).x, at(0.4f, 60).y);
    stepFrames(1);
    EXPECT_EQ(util->getPosition(), centre) << "zooming does not move it";
}

TEST_F(DecorationUtilTest, ATapHidesAShownFrameAtOnceAndShowsAHiddenOneForATime)
{
    DecorationUtil* util = place(Vec2(320, 480));
    EXPECT_TRUE(util->getCloseButton()->isVisible());
    tap(320, 480);
    EXPECT_FALSE(util->getFrameSprite()->isVisible());
    EXPECT_FALSE(util->getCloseButton()->isVisible());
    EXPECT_FALSE(util->getZoomHandle()->isVisible());

    tap(320, 480);
    EXPECT_TRUE(util->getFrameSprite()->isVisible());
    // The two waits bracket the hiding: the frame is still there after 1.4 s and gone 0.2 s later.
    runFor(1.4f);
    EXPECT_TRUE(util->isFrameShown());
    EXPECT_TRUE(util->getCloseButton()->isVisible());
    runFor(0.2f);
    EXPECT_FALSE(util->isFrameShown());
    EXPECT_FALSE(util->getFrameSprite()->isVisible());
}

TEST_F(DecorationUtilTest, WithTheFrameOffTheCloseButtonNeverShows)
{
    DecorationUtil* util = place(Vec2(320, 480));
    util->setIgnoreTip(true);
    EXPECT_FALSE(util->getCloseButton()->isVisible());
    touchDown(0, 320, 480);
    stepFrames(1);
    EXPECT_FALSE(util->getCloseButton()->isVisible());
    touchMove(0, 340, 480);
    stepFrames(1);
    touchUp(0, 340, 480);
    // Two seconds outlast the frame's display time, so the check below also covers what happens
    // when that time runs out.
    runFor(2);
    EXPECT_FALSE(util->getCloseButton()->isVisible());
    EXPECT_EQ(util->getPosition(), Vec2(340, 480)) << "it can still be moved";
    // Where the close button would be, a tap removes nothing.
    tap(340 - 75 + 10, 480 + 75 - 10);
    // The button's centre would be at (265, 555), and the tap landed at (275, 545), well within
    // its reach had it been active.
    EXPECT_EQ(util->getParent(), layer);
}

TEST_F(DecorationUtilTest, WithTouchOffEveryTouchIsRefusedAndTheFrameStillHides)
{
    DecorationUtil* util = place(Vec2(320, 480));
    util->setTouchEnable(false);
    drag(Vec2(320, 480), {{360, 480}, {400, 480}});
    EXPECT_EQ(util->getPosition(), Vec2(320, 480));
    // 1.5 s after it entered: the drag took 4 frames of it.
    runFor(1.4f - 4 / 60.0f);
    // Still shown after the drag, so the refused touches did not hide it the way an accepted tap
    // would.
    EXPECT_TRUE(util->getFrameSprite()->isVisible());
    runFor(0.2f);
    EXPECT_FALSE(util->getFrameSprite()->isVisible());
}

// The hit area: the frame's lower-left corner up by the content size, grown
// by half a handle on each side while the frame shows.
TEST_F(DecorationUtilTest, TouchesOutsideTheHitAreaAreLoggedAndRefused)
{
    DecorationUtil* util = place(Vec2(320, 480));
    // Frame 150 x 150: from (245, 405); content 200 x 200.
    const Vec2 belowLeft(245 - 20, 405 - 20);
    // While the frame shows, the area reaches 25 further on each side, from (220, 380) to (470,
    // 630), so (465, 625) is inside. Once it hides, the area starts at (245, 405), which leaves
    // (225, 385) outside.
    const Vec2 aboveRight(245 + 200 + 20, 405 + 200 + 20);
    clearLog();
    touchDown(0, aboveRight.x, aboveRight.y);
    stepFrames(1);
    touchUp(0, aboveRight.x, aboveRight.y);
    stepFrames(1);
    EXPECT_EQ(countLogged("dont contain"), 0) << "inside while the frame shows";
    EXPECT_FALSE(util->isFrameShown()) << "and the tap hid the frame";

    drag(belowLeft, {{belowLeft.x + 30, belowLeft.y}});
    EXPECT_EQ(countLogged("dont contain"), 1) << "outside once the frame has hidden";
    EXPECT_EQ(util->getPosition(), Vec2(320, 480));
}

TEST_F(DecorationUtilTest, TheCloseButtonRemovesTheDecoration)
{
    DecorationUtil* util = place(Vec2(320, 480));
    // Removal drops the layer's reference, so the test holds one of its own to be able to look at
    // the decoration afterwards.
    util->retain();
    tapNode(util->getCloseButton());
    EXPECT_EQ(util->getParent(), nullptr);
    EXPECT_EQ(layer->getChildrenCount(), 0u);
    // Only the test's reference is left, so the release below destroys the decoration. The frames
    // stepped after it would bring out a timer or listener that still pointed at it.
    EXPECT_EQ(util->getReferenceCount(), 1u);
    util->release();
    AutoreleasePool::getInstance()->drain();
    stepFrames(2);
}

// The screen leaves for the eat screen and comes back: the decoration enters
// again, and still moves once per finger movement.
TEST_F(DecorationUtilTest, EnteringAgainKeepsOneListener)
{
    DecorationUtil* util = DecorationUtil::createDefault(Size(150, 150));
    // If touches were swallowed, the first listener would keep them from a duplicate and the test
    // would pass regardless. Unswallowed, a duplicate would apply the 50-point move twice and end
    // at x 420 instead of 370.
    util->setSwallow(false);
    util->setPosition(320, 480);
    layer->addChild(util);
    stepFrames(1);
    // Keeps the decoration alive between leaving the layer and being added again, when no parent
    // holds it.
    util->retain();
    util->removeFromParent();
    layer->addChild(util);
    util->release();
    stepFrames(1);
    drag(Vec2(320, 480), {{370, 480}});
    EXPECT_EQ(util->getPosition(), Vec2(370, 480));
}

}  // namespace
