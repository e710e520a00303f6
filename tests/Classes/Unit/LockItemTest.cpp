// The chooser's tappable item: a tap counts only when the touch began and
// ended on the picture, whatever happens to the switch in between, and
// never stops the touch reaching anything else.
#include <gtest/gtest.h>

#include <vector>

#include "../ScreenTest.h"
#include "Unit/LockItem.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

// 100 x 100 points.
const char* kPicture = "content/common/button/btn_home.png";
// 220 wide, 280 high.
const char* kTallPicture = "content/choose/make0_0.png";

// Sends touches to items placed in a running scene and reads which of them called back. Each item
// made by addItem appends itself to called, so the vector tells both who answered and in what
// order. It keeps growing until cleared, which is why tests with several taps empty it in between.
// The hit area is always judged by where the picture is shown, after scale, turn and parent
// offsets.
class LockItemTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
    }

    // Without a parent the item goes into the fixture's layer. With one, the position is relative
    // to that parent, while touches remain in scene coordinates.
    LockItem* addItem(const char* picture, Vec2 position, Node* parent = nullptr)
    {
        LockItem* item = LockItem::create();
        item->initWithName(picture, "", false);
        item->setPosition(position);
        item->itemCallback = [this](LockItem* it) { called.push_back(it); };
        (parent ? parent : layer)->addChild(item);
        stepFrames(1);
        return item;
    }

    // Unlike a tap, the finger may lift somewhere other than where it came down. No move is sent
    // in between, so only the two end points can decide.
    void press(Vec2 down, Vec2 up)
    {
        touchDown(0, down.x, down.y);
        stepFrames(1);
        touchUp(0, up.x, up.y);
        stepFrames(1);
    }

    Layer* layer = nullptr;
    std::vector<LockItem*> called;
};

struct PressCase {
    const char* name;
    Vec2 down;
    Vec2 up;
    bool calls;
};

TEST_F(LockItemTest, OnlyATouchThatBeganAndEndedOnThePictureCallsBack)
{
    // The item at (200, 300) covers 150..250 by 250..350.
    const PressCase cases[] = {
        {"tap in the middle", {200, 300}, {200, 300}, true},
        {"down and up on opposite edges", {150, 250}, {250, 350}, true},
        {"began inside, lifted outside", {200, 300}, {260, 300}, false},
        {"began outside, lifted inside", {140, 300}, {200, 300}, false},
        {"just outside the top", {200, 351}, {200, 351}, false},
    };
    // Edges belong to the picture: (150, 250) and (250, 350) both count, while y 351 is one point
    // past the top.
    LockItem* item = addItem(kPicture, Vec2(200, 300));
    for (const PressCase& c : cases) {
        called.clear();
        press(c.down, c.up);
        // Stops the test on a wrong count, since called[0] is read next and needs an entry.
        ASSERT_EQ(called.size(), c.calls ? 1u : 0u) << c.name;
        if (c.calls) {
            EXPECT_EQ(called[0], item) << c.name;
        }
    }
}

TEST_F(LockItemTest, TheSwitchDecidesOnlyWhetherATouchIsClaimed)
{
    LockItem* item = addItem(kPicture, Vec2(200, 300));
    // Turned off while the finger is down: the lift still chooses it.
    touchDown(0, 200, 300);
    stepFrames(1);
    // The switch is consulted when a touch begins. This touch was claimed before the change, so it
    // runs to its end.
    item->setItemTouchEnable(false);
    touchUp(0, 200, 300);
    stepFrames(1);
    EXPECT_EQ(called.size(), 1u);

    // Off before the touch: nothing.
    called.clear();
    tap(200, 300);
    EXPECT_TRUE(called.empty());

    item->setItemTouchEnable(true);
    tap(200, 300);
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(LockItemTest, OverlappingItemsAreBothChosenAndANodeBelowStillHearsTheTouch)
{
    LockItem* below = addItem(kPicture, Vec2(200, 300));
    LockItem* above = addItem(kPicture, Vec2(230, 300));
    // The point x 220 lies in both items, which cover 150..250 and 180..280.
    tap(220, 300);
    ASSERT_EQ(called.size(), 2u);
    EXPECT_EQ(called[0], above);  // drawn last, asked first
    EXPECT_EQ(called[1], below);
}

// The touch is an offset from the item's position, and the rotation is in degrees.
struct TransformCase {
    const char* name;
    float scale;
    float rotation;
    Vec2 touch;  // from the item's position
    bool calls;
};

TEST_F(LockItemTest, AScaledOrTurnedItemIsHitInTheBoxOfItsTransformedPicture)
{
    // The tall picture is 220 x 280: half 110 across, 140 up.
    const TransformCase cases[] = {
        {"plain, 130 to the right", 1, 0, {130, 0}, false},
        {"plain, 130 up", 1, 0, {0, 130}, true},
        {"doubled, 200 to the right", 2, 0, {200, 0}, true},
        {"doubled, 230 to the right", 2, 0, {230, 0}, false},
        {"halved, 60 to the right", 0.5f, 0, {60, 0}, false},
        {"a quarter turn, 130 to the right", 1, 90, {130, 0}, true},
        {"a quarter turn, 130 up", 1, 90, {0, 130}, false},
    };
    for (const TransformCase& c : cases) {
        called.clear();
        LockItem* item = addItem(kTallPicture, Vec2(320, 480));
        // Scale and turn are set after the item was added, so the hit box has to follow the
        // current transform.
        item->setScale(c.scale);
        item->setRotation(c.rotation);
        // Doubled, half the width is 220, so 200 hits and 230 misses; halved it is 55, so 60
        // misses. A quarter turn swaps the halves to 140 across and 110 up, so 130 hits sideways
        // and misses upwards.
        tap(320 + c.touch.x, 480 + c.touch.y);
        EXPECT_EQ(called.size(), c.calls ? 1u : 0u) << c.name;
        // Left in place, the item would answer the taps of the cases after it.
        item->removeFromParent();
    }
}

TEST_F(LockItemTest, AnItemInAMovedParentIsHitWhereItIsShown)
{
    Layer* parent = Layer::create();
    parent->setPosition(100, 50);
    layer->addChild(parent);
    addItem(kPicture, Vec2(100, 250), parent);  // shown at (200, 300)
    // (120, 260) lies in 50..150 by 200..300, the box its position would give without the parent's
    // offset, but not in the box shown. (240, 340) is the other way round.
    tap(120, 260);
    EXPECT_TRUE(called.empty());
    tap(240, 340);
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(LockItemTest, AnItemWithoutAPictureNeverReacts)
{
    // One item was never given a picture name and the other got an empty one. They share a place,
    // so a single tap tries both.
    LockItem* bare = LockItem::create();
    bare->itemCallback = [this](LockItem* it) { called.push_back(it); };
    bare->setPosition(200, 300);
    layer->addChild(bare);
    LockItem* unnamed = addItem("", Vec2(200, 300));
    EXPECT_EQ(unnamed->getContentSprite(), nullptr);
    tap(200, 300);
    EXPECT_TRUE(called.empty());
}

TEST_F(LockItemTest, ACancelledTapChoosesNothing)
{
    addItem(kPicture, Vec2(200, 300));
    touchDown(0, 200, 300);
    stepFrames(1);
    // The cancel comes at a point on the picture, so it is the cancel and not the place that
    // prevents the choice.
    touchCancel(0, 200, 300);
    stepFrames(1);
    EXPECT_TRUE(called.empty());
    // The next tap is a tap as usual.
    tap(200, 300);
    EXPECT_EQ(called.size(), 1u);
}

TEST_F(LockItemTest, AMissingPictureIsLoggedAndLeavesAnEmptyPictureThatNeverReacts)
{
    LockItem* item = addItem("content/choose/no_such_picture.png", Vec2(200, 300));
    // Unlike the unnamed item above, this one does have a content sprite, but it has no picture to
    // be hit.
    ASSERT_NE(item->getContentSprite(), nullptr);
    EXPECT_EQ(countLogged("missing picture content/choose/no_such_picture.png"), 1);
    tap(200, 300);
    EXPECT_TRUE(called.empty());
}

}  // namespace
