// Ingredient containers: the named parts on the host, the clipped food and
// its stencil, the pour of a solid, and the ripple and pour of a liquid.
#include <gtest/gtest.h>

#include <string>

#include "../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "kiln/base/RefPtr.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/Grid.h"
#include "kiln/grid/Liquid.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Builds containers on a host node and checks which parts appear there, how they are stacked and
// how they move when poured. The parts are attached to the host, not to the container, so the
// tests find them by name through the host or through the container's getters. Solid food sits
// directly in a clipping node; water has a grid node in between, which carries the ripple. Pours
// are timed actions, so the tests run the clock to a moment and then read position, scale, opacity
// or picture.
const std::string kVessel = "content/common/button/btn_home.png";
// 160 x 80.
const std::string kFood = "content/common/tip/arrow.png";
const std::string kFood2 = "content/common/tip/arrows.png";
// The pictures differ from one another so that a check on the name tells which part a node really
// shows.
const std::string kMask = "content/common/tip/xuanzhuan.png";
const std::string kShadow = "content/common/tip/click.png";
const std::string kFront = "content/common/tip/shake.png";
// 80 x 120.
const std::string kWater = "content/common/tip/down.png";
const std::string kPour = "content/common/tip/finger.png";

// The host stands in a running scene, so actions started on its parts advance when frames are
// stepped. Tests that pour more than once make their own vessel instead.
class ContainerNodeTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        runScene(scene);
        host = DragNode::create(kVessel);
        host->setPosition(300, 400);
        layer->addChild(host);
    }

    // A null node gives "(none)", so a missing part fails the comparison instead of crashing the
    // test.
    std::string picture(const Node* node) const { return node ? node->getDescriptionPicture() : "(none)"; }

    Layer* layer = nullptr;
    DragNode* host = nullptr;
};

TEST_F(ContainerNodeTest, PartsAreNamedChildrenOfTheHost)
{
    ContainerNode* container = ContainerNode::create(host);
    ASSERT_NE(container, nullptr);
    // The container is itself a child of the host and so a sibling of the parts it adds.
    EXPECT_EQ(container->getParent(), host);
    container->addBody(kFood);
    container->addFront(kFront);
    container->addShadow(kShadow, Vec2(5, -40));
    container->addFoodShadow(kShadow, Vec2(0, -10));

    struct Part {
        const char* name;
        std::string picture;
        int z;
        Vec2 position;
    };
    // The shadow at -1 sorts below the body and the food shadow at 0. The front at 5 sorts above
    // the clipped food, whose clip the tests below find at 1.
    for (const Part& part : {Part{"body", kFood, 0, Vec2()}, Part{"front", kFront, 5, Vec2()},
                             Part{"shadow", kShadow, -1, Vec2(5, -40)}, Part{"food_shadow", kShadow, 0, Vec2(0, -10)}}) {
        SCOPED_TRACE(part.name);
        Node* node = host->getChildByName(part.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(picture(node), part.picture);
        EXPECT_EQ(node->getLocalZOrder(), part.z);
        EXPECT_EQ(node->getPosition(), part.position);
    }

    container->showShadow(false);
    // Hiding changes visibility only; the shadow can still be found by name and shown again.
    EXPECT_FALSE(host->getChildByName("shadow")->isVisible());
    container->showShadow(true);
    EXPECT_TRUE(host->getChildByName("shadow")->isVisible());
}

TEST_F(ContainerNodeTest, FoodWithoutAMaskIsClippedByItsOwnPicture)
{
    ContainerNode* container = ContainerNode::create(host);
    // Without a mask the food's own picture becomes the stencil. The offset goes to the food while
    // the clip stays at the host's origin; addWater does the reverse and moves the clip.
    container->addFood(kFood, "", Vec2(4, 6));
    ClippingNode* clip = container->getClipNode();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), host);
    EXPECT_EQ(clip->getLocalZOrder(), 1);
    EXPECT_EQ(clip->getPosition(), Vec2());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_EQ(picture(clip->getStencil()), kFood);
    Sprite* food = container->getFoodSprite();
    EXPECT_EQ(food->getParent(), clip);
    EXPECT_EQ(food->getLocalZOrder(), 1);
    EXPECT_EQ(food->getPosition(), Vec2(4, 6));
}

TEST_F(ContainerNodeTest, ASecondFoodReplacesTheFirstAndKeepsTheFirstStencil)
{
    ContainerNode* container = ContainerNode::create(host);
    container->addFood(kFood, kMask, Vec2());
    // The reference keeps the first food alive after it is replaced, so that its parent can still
    // be read below.
    RefPtr<Sprite> first(container->getFoodSprite());
    ClippingNode* clip = container->getClipNode();
    Node* stencil = clip->getStencil();

    // No mask is given this time, yet the clip and its stencil from the first call stay in use, so
    // the second food is still cut to kMask.
    container->addFood(kFood2, "", Vec2(1, 2));
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(container->getClipNode(), clip);
    EXPECT_EQ(clip->getStencil(), stencil);
    EXPECT_EQ(picture(stencil), kMask);
    // A single child shows that the old food was removed and not merely covered.
    EXPECT_EQ(clip->getChildrenCount(), 1u);
    EXPECT_EQ(picture(container->getFoodSprite()), kFood2);
}

TEST_F(ContainerNodeTest, PouredFoodAndItsShadowSlideOutShrinkThenFade)
{
    // Each direction gets a new vessel, because a pour leaves its food moved, shrunk and
    // transparent.
    for (bool flip : {true, false}) {
        SCOPED_TRACE(flip ? "flipped" : "not flipped");
        DragNode* vessel = DragNode::create(kVessel);
        layer->addChild(vessel);
        ContainerNode* container = ContainerNode::create(vessel);
        container->addFood(kFood, kMask, Vec2(10, 20));
        container->addFoodShadow(kShadow, Vec2(0, -50));
        Sprite* food = container->getFoodSprite();
        Node* shadow = vessel->getChildByName("food_shadow");

        container->pourFood(flip, 1.0f);
        // The food picture is 160 x 80: (-+48, -16) for both.
        const Vec2 v(flip ? -48.0f : 48.0f, -16.0f);
        // The offset is 0.3 of the food's width and 0.2 of its height: 160 * 0.3 = 48 and 80 * 0.2
        // = 16. Flipped, the food goes from (10, 20) to (-38, 4) and the shadow from (0, -50) to
        // (-48, -66).
        runFor(1.0f);
        // The cast gives both list entries the same type, Node*, without which the loop's list
        // could not be deduced.
        for (Node* node : {static_cast<Node*>(food), shadow}) {
            EXPECT_TRUE(node->getPosition().fuzzyEquals((node == food ? Vec2(10, 20) : Vec2(0, -50)) + v, 1e-3f));
            EXPECT_FLOAT_EQ(node->getScale(), 0.3f);
            // Still fully opaque when the slide ends: the fade follows the move and does not
            // overlap it.
            EXPECT_EQ(node->getOpacity(), 255);
        }
        // The fade lasts 0.3 s, so 0.15 s is its middle, where the opacity lies strictly between
        // its ends.
        runFor(0.15f);
        EXPECT_GT(food->getOpacity(), 0);
        EXPECT_LT(food->getOpacity(), 255);
        runFor(0.15f);
        EXPECT_EQ(food->getOpacity(), 0);
        EXPECT_EQ(shadow->getOpacity(), 0);
        // The parts stay on the vessel.
        EXPECT_EQ(food->getParent(), container->getClipNode());
        // Poured parts are invisible but still attached, so they remain reachable through the host
        // and the clip.
        EXPECT_EQ(shadow->getParent(), vessel);
    }
}

// The shadow's path is measured on the food picture; without food the pour
// used to read a missing picture. Now nothing moves.
TEST_F(ContainerNodeTest, PouringWithAFoodShadowButNoFoodMovesNothing)
{
    ContainerNode* container = ContainerNode::create(host);
    container->addFoodShadow(kShadow, Vec2(0, -50));
    Node* shadow = host->getChildByName("food_shadow");
    container->pourFood(true, 0.5f);
    runFor(1.0f);
    // A finished pour would also leave no running action, so the unchanged position, scale and
    // opacity are what show that nothing moved.
    EXPECT_EQ(shadow->getPosition(), Vec2(0, -50));
    EXPECT_FLOAT_EQ(shadow->getScale(), 1.0f);
    EXPECT_EQ(shadow->getOpacity(), 255);
    EXPECT_EQ(shadow->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(countLogged("ContainerNode: pourFood without food moves nothing"), 1);
}

TEST_F(ContainerNodeTest, MissingPartsAreLeftAlone)
{
    // Nothing has been added to this kettle, so each call meets a missing part. None of them may
    // crash or create the part it lacks.
    KettleNode* kettle = KettleNode::create(host);
    kettle->showShadow(false);
    kettle->waveWater(8);
    kettle->pourWater(1.0f);
    kettle->pourFood(false, 1.0f);
    runFor(2.0f);
    EXPECT_EQ(kettle->getGridNode(), nullptr);
    EXPECT_EQ(kettle->getClipNode(), nullptr);
    // Without a host no container is made, and the caller gets null.
    EXPECT_EQ(ContainerNode::create(nullptr), nullptr);
}

TEST_F(ContainerNodeTest, WaterIsCentredOnTheClipAtTheGivenPosition)
{
    KettleNode* kettle = KettleNode::create(host);
    // The nesting is host, clip, grid, water. The given position is applied to the clip, and the
    // water is placed relative to that.
    kettle->addWater(kWater, kMask, Vec2(12, 30));
    ClippingNode* clip = kettle->getClipNode();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getParent(), host);
    EXPECT_EQ(clip->getLocalZOrder(), 1);
    EXPECT_EQ(clip->getPosition(), Vec2(12, 30));
    EXPECT_EQ(picture(clip->getStencil()), kMask);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    NodeGrid* grid = kettle->getGridNode();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getParent(), clip);
    Sprite* water = kettle->getWaterSprite();
    EXPECT_EQ(water->getParent(), grid);
    EXPECT_EQ(water->getAnchorPoint(), Vec2(0, 0));
    // With its anchor at the lower left corner, the 80 x 120 picture has to start at (-40, -60)
    // for its centre to fall on the clip's origin.
    EXPECT_EQ(water->getPosition(), Vec2(-40, -60));

    // A second call changes the picture of the same sprite.
    kettle->addWater(kPour, kMask, Vec2(12, 30));
    // The sprite and the grid survive a second call, so pointers taken earlier still refer to the
    // water on show.
    EXPECT_EQ(kettle->getWaterSprite(), water);
    EXPECT_EQ(kettle->getGridNode(), grid);
    EXPECT_EQ(picture(water), kPour);
}

TEST_F(ContainerNodeTest, ARippleIsAThreeSecondLiquidOnATenByTenGrid)
{
    KettleNode* kettle = KettleNode::create(host);
    kettle->addWater(kWater, kMask, Vec2());
    kettle->waveWater(8);
    // The grid is read after a frame has been stepped, once the ripple is under way.
    stepFrames(1);
    Grid* grid = kettle->getGridNode()->getGrid();
    ASSERT_NE(grid, nullptr);
    // The grid's owner is the action that drives it; the cast gives null if that is anything but a
    // Liquid.
    auto* liquid = dynamic_cast<const Liquid*>(grid->getOwner());
    ASSERT_NE(liquid, nullptr);
    EXPECT_FLOAT_EQ(liquid->getDuration(), 3.0f);
    EXPECT_EQ(liquid->getGridSize(), Size(10, 10));
    // The wave count is the argument of waveWater, while the duration, grid size and amplitude are
    // the kettle's own.
    EXPECT_EQ(liquid->getWaves(), 8u);
    EXPECT_FLOAT_EQ(liquid->getAmplitude(), 5.0f);
    runFor(3.1f);
    // The grid object stays in place after the ripple but is switched off.
    EXPECT_FALSE(grid->isActive());
}

// Ripple, the pour picture (or the water's own when none is set) squeezed
// to (0.3, 1.0) over d, 0.5 s, then the ripple ends and a low level of the
// water picture is left.
TEST_F(ContainerNodeTest, PouringWaterSqueezesWaitsThenLeavesALowLevel)
{
    for (const std::string& pour : {kPour, std::string()}) {
        SCOPED_TRACE(pour.empty() ? "no pour picture" : "pour picture");
        DragNode* vessel = DragNode::create(kVessel);
        layer->addChild(vessel);
        KettleNode* kettle = KettleNode::create(vessel);
        kettle->addWater(kWater, kMask, Vec2());
        kettle->addPourWater(pour);
        Sprite* water = kettle->getWaterSprite();
        // An unusual scale beforehand shows that the pour's scales are absolute: it must still
        // reach 0.3 by 1.0 and end at 1.0 by 0.4.
        water->setScale(0.7f, 2.0f);
        const std::string shown = pour.empty() ? kWater : pour;

        kettle->pourWater(1.0f);
        // The picture changes during the call itself, before any frame has run.
        EXPECT_EQ(picture(water), shown);
        stepFrames(1);
        Grid* grid = kettle->getGridNode()->getGrid();
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(dynamic_cast<const Liquid*>(grid->getOwner()), nullptr);
        EXPECT_EQ(dynamic_cast<const Liquid*>(grid->getOwner())->getWaves(), 8u);

        // One frame has already passed, so this brings the pour to exactly 1.0 s, the end of the
        // squeeze.
        runFor(1.0f - 1.0f / 60);
        EXPECT_FLOAT_EQ(water->getScaleX(), 0.3f);
        EXPECT_FLOAT_EQ(water->getScaleY(), 1.0f);
        runFor(0.45f);
        // At 1.45 s, within the 0.5 s wait, the pour picture and the ripple are both still there.
        EXPECT_EQ(picture(water), shown);
        EXPECT_TRUE(grid->isActive());
        runFor(0.05f);
        // At 1.5 s the ripple is over, the water picture is back, and the full width with 0.4 of
        // the height makes the low level.
        EXPECT_FALSE(grid->isActive());
        EXPECT_EQ(kettle->getGridNode()->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(picture(water), kWater);
        EXPECT_FLOAT_EQ(water->getScaleX(), 1.0f);
        EXPECT_FLOAT_EQ(water->getScaleY(), 0.4f);
    }
}

}  // namespace
