// The fill-material decoration: its layout, its hit area with and without
// the frame, moving inside its limit, zooming and turning by the handle, its
// lift while touched, the close button and the screen-shot notification.
#include "Scenes/Decorate/FillMaterialModel.h"

#include <cmath>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/StringRef.h"
#include "kiln/event/NotificationCenter.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/ui/ControlButton.h"

using namespace kiln;

namespace {

// 100 x 100 points.
const char* kPicture = "content/common/button/btn_home.png";
const char* kOtherPicture = "content/common/button/btn_next.png";
constexpr float kPi = 3.14159265f;

// Each test gets a running scene with one plain layer. Models added to the layer enter the stage
// at once, and their coordinates are also the touch coordinates.
class FillMaterialModelTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // The z-order of 1 is the resting value that the lift test expects back after a touch. The
    // frame stepped here lets the model settle before the first touch.
    FillMaterialModel* place(const Vec2& position, bool small = false)
    {
        FillMaterialModel* model = FillMaterialModel::create(kPicture, small);
        model->setPosition(position);
        layer->addChild(model, 1);
        stepFrames(1);
        return model;
    }

    // Steps a frame after every touch event, so each point of the path is handled by itself and
    // not merged with the next. An empty path presses and lifts at the same point.
    void drag(const Vec2& from, const std::vector<Vec2>& path)
    {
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

    // Whether a short drag from `from` takes the model along.
    bool grabs(FillMaterialModel* model, const Vec2& from)
    {
        // The position is put back afterwards so that one model can be probed several times. Only
        // the position is restored: a touch that takes the model also shows its frame again, which
        // widens the area for the next probe.
        const Vec2 before = model->getPosition();
        drag(from, {{from.x + 10, from.y}});
        const bool moved = model->getPosition() != before;
        model->setPosition(before);
        return moved;
    }

    Layer* layer = nullptr;
};

TEST_F(FillMaterialModelTest, TheItemSitsInTheFrameWithTheHandlesAtTwoCorners)
{
    const struct {
        bool small;
        float side;
        const char* frame;
    } cases[] = {{false, 310, "content/common/decorate/public_frame.png"},
                 {true, 115, "content/common/decorate/public_frame_small.png"}};
    // With a side of 310 the item sits at (155, 155), the close button at the upper-left corner
    // (0, 310) and the zoom handle at the lower-right corner (310, 0).
    for (const auto& c : cases) {
        FillMaterialModel* model = FillMaterialModel::create(kPicture, c.small);
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getContentSize(), Size(c.side, c.side));
        EXPECT_EQ(model->getDescriptionPicture(), c.frame);
        EXPECT_EQ(model->getResourceName(), kPicture);
        EXPECT_EQ(model->getItemSprite()->getPosition(), Vec2(c.side / 2, c.side / 2));
        EXPECT_EQ(model->getCloseButton()->getPosition(), Vec2(0, c.side));
        EXPECT_EQ(model->getCloseButton()->getContentSize(), Size(64, 64));
        EXPECT_EQ(model->getZoomHandle()->getPosition(), Vec2(c.side, 0));
    }
}

// While the frame shows, a touch up to 27 points around it takes the model;
// once it has hidden, behind a transparent picture, only the item does.
TEST_F(FillMaterialModelTest, TheHitAreaShrinksToTheItemWhenTheFrameHides)
{
    FillMaterialModel* model = place(Vec2(320, 480));
    // The frame reaches 310 / 2 = 155 from the centre, so its right edge is at x = 475. This
    // point, at 495, is 20 outside it and still within the 27 points that count.
    const Vec2 besideTheFrame(320 + 155 + 20, 480);
    EXPECT_TRUE(grabs(model, besideTheFrame));
    // The grab above brought the frame up; this wait is long enough for it to hide again by
    // itself.
    runFor(1.6f);
    EXPECT_FALSE(model->isFrameShown());
    EXPECT_EQ(model->getDescriptionPicture(), "content/common/decorate/transparent.png");
    EXPECT_FALSE(model->getZoomHandle()->isVisible());
    EXPECT_FALSE(model->getCloseButton()->isVisible());
    // The misses are probed before the hit below, because a hit would show the frame and with it
    // the wide area.
    EXPECT_FALSE(grabs(model, besideTheFrame));
    EXPECT_FALSE(grabs(model, Vec2(320 + 60, 480))) << "just off the item";

    // The item is 100 wide and ends 50 from the centre: 40 is on it, while the 60 tried above is
    // off it.
    touchDown(0, 320 + 40, 480);
    stepFrames(1);
    EXPECT_TRUE(model->isFrameShown()) << "the item takes the touch and shows the frame";
    EXPECT_EQ(model->getDescriptionPicture(), "content/common/decorate/public_frame.png");
    EXPECT_TRUE(model->getCloseButton()->isVisible());
    touchUp(0, 320 + 40, 480);
    stepFrames(1);
}

TEST_F(FillMaterialModelTest, AMoveThatWouldLeaveTheLimitIsDropped)
{
    FillMaterialModel* model = place(Vec2(300, 450));
    // The limit runs from x = 220 to 420 and from y = 380 to 630, and the model's position is held
    // against it. The step to (420, 490) lies on the edge and counts as inside; the steps to 450
    // and 480 are past it and change nothing.
    model->setMoveLimitRect(Rect(220, 380, 200, 250));
    drag(Vec2(300, 450), {{330, 460}, {360, 470}, {390, 480}, {420, 490}, {450, 500}, {480, 510}});
    EXPECT_EQ(model->getPosition(), Vec2(420, 490)) << "its last place inside";
}

// The base distance is sqrt(size * size / 2): 219.2 for a normal model,
// 81.3 for a small one.
TEST_F(FillMaterialModelTest, TheHandleZoomsAndTurnsAndSnapsOutsideItsRange)
{
    const Vec2 centre(320, 480);
    // A world point at a distance and angle from the centre, with angles counted anticlockwise
    // from the right.
    auto at = [&](float distance, float degrees) {
        const float a = degrees * kPi / 180;
        return centre + Vec2(std::cos(a), std::sin(a)) * distance;
    };
    FillMaterialModel* model = place(centre);
    // The handle sits at the lower-right corner: 219.2 away at -45 degrees.
    const Vec2 handle = at(219.2f, -45);
    touchDown(0, handle.x, handle.y);
    stepFrames(1);
    // The scale is the distance over the base distance: 300 / 219.2 = 1.37. The handle goes from
    // -45 to -15 degrees, 30 anticlockwise, and a node's rotation counts clockwise, hence -30.
    touchMove(0, at(300, -15).x, at(300, -15).y);
    stepFrames(1);
    EXPECT_NEAR(model->getScale(), 1.37f, 0.01f);
    EXPECT_NEAR(model->getRotation(), -30, 0.01f);
    // The handle is scaled by the inverse, 1 / 1.37 = 0.73, so it keeps its size on the screen
    // while the model grows.
    EXPECT_NEAR(model->getZoomHandle()->getScale(), 1 / model->getScale(), 1e-4);
    // 350 / 219.2 = 1.60 is beyond the range, so the scale becomes 1.45. The touch has also gone
    // round to 20 degrees, which must not turn the model.
    touchMove(0, at(350, 20).x, at(350, 20).y);
    stepFrames(1);
    EXPECT_FLOAT_EQ(model->getScale(), 1.45f);
    EXPECT_NEAR(model->getRotation(), -30, 0.01f) << "a snap does not turn";
    // 100 / 219.2 = 0.46 is below the range, so the scale becomes 0.55.
    touchMove(0, at(100, 20).x, at(100, 20).y);
    stepFrames(1);
    EXPECT_FLOAT_EQ(model->getScale(), 0.55f);
    touchUp(0, at(100, 20).x, at(100, 20).y);
    stepFrames(1);
    // Dragging the handle must not move the model as a drag on its body would.
    EXPECT_EQ(model->getPosition(), centre);

    FillMaterialModel* small = place(Vec2(320, 200), true);
    // The corner of a small model is 57.5 to the right and below, and 57.5 times the square root
    // of 2 gives its base distance of 81.3.
    const Vec2 smallHandle = Vec2(320, 200) + Vec2(57.5f, -57.5f);
    touchDown(1, smallHandle.x, smallHandle.y);
    stepFrames(1);
    // The same distance straight to the right: the model may turn, but its scale has to stay at 1.
    touchMove(1, 320 + 81.3f, 200);
    stepFrames(1);
    EXPECT_NEAR(small->getScale(), 1.0f, 1e-3);
    touchUp(1, 320 + 81.3f, 200);
    stepFrames(1);
}

TEST_F(FillMaterialModelTest, ATouchedModelIsLiftedAndThenDrawnAboveItsPeers)
{
    FillMaterialModel* first = place(Vec2(200, 480));
    FillMaterialModel* second = place(Vec2(450, 480));
    // Among equal z-orders the later child is drawn later, so the second model starts on top.
    ASSERT_EQ(layer->getChildren().back(), second);
    touchDown(0, 200, 480);
    stepFrames(1);
    // A touch adds 50 to the resting z-order of 1, which puts the model last in the layer's
    // drawing order.
    EXPECT_EQ(first->getLocalZOrder(), 51);
    EXPECT_EQ(layer->getChildren().back(), first);
    touchUp(0, 200, 480);
    stepFrames(1);
    EXPECT_EQ(first->getLocalZOrder(), 1);
    EXPECT_EQ(second->getLocalZOrder(), 1);
    EXPECT_EQ(layer->getChildren().back(), first) << "last touched, drawn last among equals";
}

TEST_F(FillMaterialModelTest, TheCloseButtonRemovesTheModel)
{
    FillMaterialModel* model = place(Vec2(320, 480));
    // Keeps the model alive once the layer has let go of it, so that it can still be asked for its
    // parent and count. A count of 1 then means that only this reference is left.
    model->retain();
    // The upper-left corner of the frame, (165, 635), where the close button is centred.
    tap(320 - 155, 480 + 155);
    EXPECT_EQ(model->getParent(), nullptr);
    EXPECT_EQ(model->getReferenceCount(), 1u);
    model->release();
    AutoreleasePool::getInstance()->drain();
    // The model is gone by now; a callback still scheduled for it would run in these frames.
    stepFrames(2);
}

TEST_F(FillMaterialModelTest, TheScreenShotNotificationSwitchesTheFrameOff)
{
    FillMaterialModel* model = place(Vec2(320, 480));
    EXPECT_FALSE(model->getShotScreen()) << "on the stage";
    NotificationCenter* centre = NotificationCenter::getInstance();
    // The posts go to one model in this order, so the flag carries over: "No" sets it and another
    // string leaves it set, "Yes" clears it and a payload that is no string, or none at all,
    // leaves it clear.
    const struct {
        const char* name;
        Ref* payload;
        bool shotScreen;
    } posts[] = {
        {"No", StringRef::create("No"), true},      {"another string", StringRef::create("Maybe"), true},
        {"Yes", StringRef::create("Yes"), false},   {"not a string", Node::create(), false},
        {"nothing", nullptr, false},
    };
    for (const auto& p : posts) {
        centre->postNotification("ShotScreenEvent", p.payload);
        EXPECT_EQ(model->getShotScreen(), p.shotScreen) << p.name;
    }

    model->setShotScreen(true);
    // Brings the frame up first, so that the hidden close button below is the work of drawing with
    // the flag set.
    model->updateTipsFrameStatusToVisibal();
    RenderTexture* shot = RenderTexture::create(640, 960);
    shot->drawNode(layer);
    EXPECT_FALSE(model->getCloseButton()->isVisible()) << "drawn without its frame";

    model->removeFromParent();
    // Draining the pool lets the removed model be destroyed before its observer is looked for.
    AutoreleasePool::getInstance()->drain();
    EXPECT_FALSE(centre->hasObserver(model, "ShotScreenEvent")) << "the observer goes with the model";
    // With an observer left behind, this post would call into the destroyed model.
    centre->postNotification("ShotScreenEvent", StringRef::create("No"));
}

// Paths no screen takes.
TEST_F(FillMaterialModelTest, TouchCanBeTakenOffAndPutBackAndTheCloseButtonRemoved)
{
    FillMaterialModel* model = place(Vec2(320, 480));
    model->removeTouch();
    EXPECT_FALSE(grabs(model, Vec2(320, 480)));
    model->enableTouch();
    EXPECT_TRUE(grabs(model, Vec2(320, 480)));
    model->setEnable(false);
    EXPECT_FALSE(grabs(model, Vec2(320, 480)));
    model->setEnable(true);

    // Shows the frame, so the tap below lands where a working close button would remove the model.
    model->updateTipsFrameStatusToVisibal();
    model->removeCloseBtn();
    EXPECT_EQ(model->getCloseButton()->getOpacity(), 0);
    tap(320 - 155, 480 + 155);
    EXPECT_EQ(model->getParent(), layer);

    model->changeItemTexture(kOtherPicture);
    EXPECT_EQ(model->getResourceName(), kOtherPicture);
    EXPECT_EQ(model->getItemSprite()->getDescriptionPicture(), kOtherPicture);
}

TEST_F(FillMaterialModelTest, AHiddenModelEntersWithoutItsFrame)
{
    FillMaterialModel* model = FillMaterialModel::create(kPicture, false);
    // Has to come before addChild: the layer is already running, so the model enters at once and
    // picks its frame state then.
    model->setIsHidden(true);
    layer->addChild(model);
    EXPECT_FALSE(model->isFrameShown());
    EXPECT_EQ(model->getDescriptionPicture(), "content/common/decorate/transparent.png");
}

}  // namespace
