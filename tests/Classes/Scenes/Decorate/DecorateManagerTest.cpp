// The decoration manager: the food's layers by kind and their drawing order,
// same-name replacement, the bites and the finished rule, the drink tick, the
// snapshot stack, and the wipe between foods.
#include "Scenes/Decorate/DecorateManager.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "FoodTextures.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// 100 x 100 points.
const char* kPicture = "content/common/button/btn_home.png";
// A hard-edged 120-point disc.
const char* kDisc = "content/eatShape.png";

class DecorateManagerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        screen = Layer::create();
        scene->addChild(screen);
        runScene(scene);
    }

    void TearDown() override
    {
        DecorateManager::getInstance()->reset();
        ScreenTest::TearDown();
    }

    DecorateManager* manager() const { return DecorateManager::getInstance(); }

    // A node named after its kind in each layer; the manager's children then
    // tell the drawing order. Kind 4 takes its node as the drink's liquid and
    // shows the drink view. Kinds without a layer come out as -1.
    std::vector<int> drawingOrder()
    {
        for (int kind = 0; kind < DecorateManager::kKindCount; ++kind)
            manager()->addDecoration(Node::create(), kind, "probe" + std::to_string(kind), Vec2::ZERO, 0);
        std::vector<int> order;
        for (Node* layer : manager()->getChildren()) {
            int kind = -1;
            for (Node* child : layer->getChildren())
                if (dynamic_cast<RenderTexture*>(child))
                    kind = 4;
            for (int k = 0; k < DecorateManager::kKindCount; ++k)
                if (layer->getChildByName("probe" + std::to_string(k)))
                    kind = k;
            order.push_back(kind);
        }
        return order;
    }

    // A bite layer of 1000 pixels with `opaque` of them left: 40 x 25.
    MakeEatLayer* biteLayerWithOpaquePixels(int opaque)
    {
        MakeEatLayer* layer = MakeEatLayer::create();
        layer->setRenderTexture(foodTexture(40, 25, Rect(0, 0, static_cast<float>(opaque), 1)));
        screen->addChild(layer);
        return layer;
    }

    // The levels the drink tick has drawn so far.
    std::vector<int> drawnLevels() const
    {
        std::vector<int> levels;
        for (const std::string& line : loggedStartingWith("====update "))
            levels.push_back(std::atoi(line.c_str() + 11));
        return levels;
    }

    // Drink mode with a 100-point liquid in its glass.
    Sprite* startDrink()
    {
        manager()->initWithParent(screen, 1);
        manager()->setDrinkMaskSprite(Sprite::create(kDisc));
        Sprite* liquid = Sprite::create(kPicture);
        manager()->addDecoration(liquid, 4, "", Vec2(320, 480), 0);
        return liquid;
    }

    Layer* screen = nullptr;
};

TEST_F(DecorateManagerTest, OneManagerForTheWholeRun)
{
    DecorateManager* manager = DecorateManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(DecorateManager::getInstance(), manager);
    EXPECT_EQ(DecorateManager::existingInstance(), manager);
}

// A decorated food attached to a running screen: reset leaves no layer, no
// decoration and no parent, and the manager can be used again.
TEST_F(DecorateManagerTest, ResetLeavesNoDecorationAndNoParent)
{
    Layer* screenLayer = Layer::create();
    screen->addChild(screenLayer);
    DecorateManager* manager = DecorateManager::getInstance();
    screenLayer->addChild(manager);
    Layer* food = Layer::create();
    manager->addChild(food);
    Node* cookie = kiln::Sprite::create("content/choose/make0_0.png");
    cookie->retain();
    food->addChild(cookie);
    manager->addChild(Layer::create());
    stepFrames(1);
    ASSERT_TRUE(cookie->isRunning());

    manager->reset();
    EXPECT_EQ(manager->getParent(), nullptr);
    EXPECT_EQ(manager->getChildrenCount(), 0u);
    EXPECT_EQ(screenLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(manager->finishedEat());
    EXPECT_FALSE(cookie->isRunning());
    // Only this test still holds the decoration.
    EXPECT_EQ(cookie->getReferenceCount(), 1u);
    cookie->release();

    // Again, and on a manager with nothing in it: harmless.
    manager->reset();
    EXPECT_EQ(manager->getParent(), nullptr);
    stepFrames(2);
    screenLayer->addChild(manager);
    EXPECT_EQ(manager->getParent(), screenLayer);
}

TEST_F(DecorateManagerTest, EachModeDrawsItsLayersInItsOrder)
{
    const struct {
        int mode;
        std::vector<int> order;
    } cases[] = {
        {0, {0, 1, 2, 8, 7, 9, 10}},
        {1, {3, 4, 5, 6, 8, 7, 9, 10}},
        {2, {0, 1, 2, 3, 4, 5, 6, 8, 7, 9, 10}},
    };
    for (const auto& c : cases) {
        manager()->reset();
        clearLog();
        manager()->setDrinkMaskSprite(Sprite::create(kDisc));
        manager()->initWithParent(screen, c.mode);
        EXPECT_EQ(manager()->getParent(), screen);
        EXPECT_EQ(drawingOrder(), c.order) << "mode " << c.mode;
    }
    // In food mode the drink's kinds have no layer: logged, and left out.
    manager()->reset();
    manager()->initWithParent(screen, 0);
    clearLog();
    for (int kind : {3, 4, -1, 11}) {
        Node* node = Node::create();
        manager()->addDecoration(node, kind, "", Vec2::ZERO, 0);
        EXPECT_EQ(node->getParent(), nullptr) << "kind " << kind;
    }
    EXPECT_EQ(countLogged("DecorateManager::addDecoration: no layer of kind"), 4);
}

TEST_F(DecorateManagerTest, ANamedDecorationReplacesItsNamesakeInItsOwnLayerOnly)
{
    manager()->initWithParent(screen, 0);
    Node* plate = Node::create();
    Node* unnamedA = Node::create();
    Node* unnamedB = Node::create();
    Node* other = Node::create();
    manager()->addDecoration(plate, 0, "plate", Vec2(320, 400), 1);
    manager()->addDecoration(unnamedA, 1, "", Vec2(10, 10), 2);
    manager()->addDecoration(unnamedB, 1, "", Vec2(10, 10), 2);
    manager()->addDecoration(other, 1, "plate", Vec2(5, 5), 1);
    EXPECT_EQ(plate->getPosition(), Vec2(320, 400));
    EXPECT_EQ(plate->getName(), "plate");
    EXPECT_EQ(unnamedB->getLocalZOrder(), 2);
    EXPECT_NE(plate->getParent(), nullptr) << "a name does not reach into another kind";
    EXPECT_NE(unnamedA->getParent(), nullptr) << "an empty name replaces nothing";
    EXPECT_EQ(unnamedA->getParent(), unnamedB->getParent());

    Node* secondPlate = Node::create();
    manager()->addDecoration(secondPlate, 0, "plate", Vec2(320, 400), 1);
    EXPECT_EQ(plate->getParent(), nullptr);
    EXPECT_EQ(secondPlate->getParent()->getChildrenCount(), 1u);
    EXPECT_NE(other->getParent(), nullptr);
}

// The eaten share is whole percent and read back on every fifth bite; the
// food is eaten at 98 %. Bites off the picture count without cutting.
TEST_F(DecorateManagerTest, TheFoodIsEatenOnAFifthBiteAtNinetyEightPercent)
{
    const struct {
        int opaquePixels;
        bool eaten;
    } cases[] = {{30, false}, {25, false} /* 97.5 % is 97 */, {20, true}};
    for (const auto& c : cases) {
        manager()->reset();
        manager()->initWithParent(screen, 0);
        manager()->setEatableLayer(biteLayerWithOpaquePixels(c.opaquePixels));
        for (int bite = 1; bite <= 4; ++bite)
            manager()->doEat(Vec2(-500, -500));
        EXPECT_FALSE(manager()->finishedEat()) << c.opaquePixels << ": not before the fifth bite";
        manager()->doEat(Vec2(-500, -500));
        EXPECT_EQ(manager()->finishedEat(), c.eaten) << c.opaquePixels << " opaque pixels of 1000";
    }
    // Eaten stays eaten; a new bite layer starts again.
    manager()->doEat(Vec2(-500, -500));
    EXPECT_TRUE(manager()->finishedEat());
    manager()->setEatableLayer(biteLayerWithOpaquePixels(0));
    EXPECT_FALSE(manager()->finishedEat());

    // An end screen may ask for less; reset asks for 98 again.
    manager()->finishedThreshold = 97;
    manager()->setEatableLayer(biteLayerWithOpaquePixels(30));
    for (int bite = 0; bite < 5; ++bite)
        manager()->doEat(Vec2(-500, -500));
    EXPECT_TRUE(manager()->finishedEat()) << "97 % against 97";
    manager()->reset();
    EXPECT_EQ(manager()->finishedThreshold, DecorateManager::kFinishedThreshold);
}

// The manager does not own the bite layer: once the eat screen is gone it
// must not reach it any more.
TEST_F(DecorateManagerTest, ABiteLayerThatGoesAwayIsForgotten)
{
    manager()->initWithParent(screen, 0);
    MakeEatLayer* layer = biteLayerWithOpaquePixels(0);
    manager()->setEatableLayer(layer);
    for (int bite = 0; bite < 5; ++bite)
        manager()->doEat(Vec2(-500, -500));
    ASSERT_TRUE(manager()->finishedEat());
    EXPECT_FALSE(manager()->getEatableLayerOpacity(Vec2(10, 10))) << "no inner picture";

    layer->removeFromParent();
    AutoreleasePool::getInstance()->drain();
    manager()->doEat(Vec2(10, 10));
    EXPECT_TRUE(manager()->finishedEat()) << "no bite layer: nothing changes";
    EXPECT_FALSE(manager()->getEatableLayerOpacity(Vec2(10, 10)));
    manager()->saveFoodImage();
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist(writablePath() + "eattemp.png"));
}

TEST_F(DecorateManagerTest, BitesWithoutABiteLayerChangeNothing)
{
    manager()->initWithParent(screen, 0);
    manager()->doEat(Vec2(320, 480));
    EXPECT_FALSE(manager()->finishedEat());
}

// A second initWithParent without reset: the food stays, the top layers are
// emptied, and the manager moves to the new parent.
TEST_F(DecorateManagerTest, ASecondAttachMovesTheFoodAndEmptiesTheTopLayers)
{
    manager()->initWithParent(screen, 0);
    std::vector<Node*> nodes;
    for (int kind : {0, 1, 2, 7, 8, 9, 10}) {
        nodes.push_back(Node::create());
        manager()->addDecoration(nodes.back(), kind, "", Vec2::ZERO, 0);
    }
    Layer* otherScreen = Layer::create();
    screen->addChild(otherScreen);
    manager()->initWithParent(otherScreen, 0);
    EXPECT_EQ(manager()->getParent(), otherScreen);
    EXPECT_EQ(screen->getChildrenCount(), 1u) << "only the other screen is left";
    for (size_t i = 0; i < nodes.size(); ++i)
        EXPECT_EQ(nodes[i]->getParent() != nullptr, i < 3) << "node " << i;
    EXPECT_EQ(drawingOrder(), (std::vector<int>{0, 1, 2, 8, 7, 9, 10}));
}

TEST_F(DecorateManagerTest, TheManagerOutlivesTheScreenItWasOn)
{
    manager()->initWithParent(screen, 0);
    manager()->addDecoration(Sprite::create(kPicture), 1, "", Vec2(320, 480), 0);
    director()->replaceScene(Scene::create());
    stepFrames(2);
    AutoreleasePool::getInstance()->drain();
    EXPECT_EQ(manager()->getParent(), nullptr);
    EXPECT_EQ(manager()->getReferenceCount(), 1u);
    manager()->reset();
    Layer* next = Layer::create();
    director()->getRunningScene()->addChild(next);
    manager()->initWithParent(next, 0);
    EXPECT_EQ(manager()->getParent(), next);
}

// 100, 98, ... down to 0 and -2, eaten first at 28; then the tick stops.
TEST_F(DecorateManagerTest, TheDrinkSinksTwoPercentATickAndStopsBelowEmpty)
{
    Sprite* liquid = startDrink();
    const Size full = liquid->getContentSize();
    manager()->doDrink();
    EXPECT_EQ(drawnLevels(), (std::vector<int>{98})) << "one tick at once";
    runFor(0.3f);
    EXPECT_EQ(drawnLevels().size(), 2u) << "then one every 0.3 s";

    ASSERT_TRUE(runUntil([this] { return manager()->finishedEat(); }, 20));
    EXPECT_EQ(drawnLevels().back(), 28);
    ASSERT_TRUE(runUntil([this] { return countLogged("_updateDrink() stopDrink====-2") == 1; }, 20));
    std::vector<int> expected;
    for (int level = 98; level >= -2; level -= 2)
        expected.push_back(level);
    EXPECT_EQ(drawnLevels(), expected);
    // The last sip draws an empty glass, not a negative one.
    EXPECT_EQ(liquid->getTextureRect().size.height, 0);
    EXPECT_EQ(liquid->getTextureRect().size.width, full.width);
    runFor(1.0f);
    EXPECT_EQ(drawnLevels().size(), expected.size()) << "stopped";
    EXPECT_NE(manager()->getDrinkRenderTexture(), nullptr);
}

TEST_F(DecorateManagerTest, StoppingOrResettingTheDrinkStopsTheTick)
{
    startDrink();
    manager()->doDrink();
    manager()->stopDrink();
    EXPECT_EQ(countLogged("====DecorateManager::stopDrink()===="), 1);
    runFor(1.0f);
    EXPECT_EQ(drawnLevels().size(), 1u);

    manager()->doDrink();
    manager()->reset();
    runFor(1.0f);
    EXPECT_EQ(drawnLevels().size(), 2u) << "no tick after the drink is gone";
}

TEST_F(DecorateManagerTest, ADrinkNeedsItsMask)
{
    manager()->initWithParent(screen, 1);
    Sprite* liquid = Sprite::create(kPicture);
    manager()->addDecoration(liquid, 4, "", Vec2(320, 480), 0);
    EXPECT_EQ(countLogged("DecorateManager::addDecoration: a drink needs its mask first"), 1);
    EXPECT_EQ(liquid->getParent(), nullptr);
    EXPECT_EQ(liquid->getReferenceCount(), 1u) << "not taken";
    manager()->doDrink();
    EXPECT_TRUE(drawnLevels().empty()) << "no drink to sip";
}

// reDecorate lets go of the drink; a later reset must not let go of it again.
TEST_F(DecorateManagerTest, ReDecorateEmptiesTheFoodAndLetsGoOfTheDrinkOnce)
{
    manager()->initWithParent(screen, 2);
    Sprite* mask = Sprite::create(kDisc);
    mask->retain();
    manager()->setDrinkMaskSprite(mask);
    Sprite* liquid = Sprite::create(kPicture);
    liquid->retain();
    manager()->addDecoration(liquid, 4, "", Vec2(320, 480), 0);
    Node* cookie = Node::create();
    cookie->retain();
    manager()->addDecoration(cookie, 1, "", Vec2::ZERO, 0);
    manager()->doDrink();
    AutoreleasePool::getInstance()->drain();
    const unsigned maskHeld = mask->getReferenceCount(), liquidHeld = liquid->getReferenceCount();

    manager()->reDecorate();
    EXPECT_EQ(cookie->getParent(), nullptr);
    EXPECT_EQ(manager()->getParent(), screen);
    runFor(1.0f);
    EXPECT_EQ(drawnLevels().size(), 1u) << "the tick goes with the drink";
    EXPECT_EQ(manager()->getDrinkRenderTexture(), nullptr);
    EXPECT_EQ(mask->getReferenceCount(), maskHeld - 1);
    EXPECT_EQ(liquid->getReferenceCount(), liquidHeld - 1);
    manager()->reset();
    EXPECT_EQ(mask->getReferenceCount(), maskHeld - 1);
    EXPECT_EQ(liquid->getReferenceCount(), liquidHeld - 1);
    mask->release();
    liquid->release();
    cookie->release();
}

// The snapshot stack: each picture lines up with the layers it was drawn
// from, and the new bite layer's inner picture is the food tinted grey.
TEST_F(DecorateManagerTest, TheSnapshotStackRebuildsTheFoodWithNewBiteLayers)
{
    manager()->initWithParent(screen, 0);
    manager()->addDecoration(Sprite::create(kDisc), 1, "", Vec2(320, 480), 0);
    Node* shown = Node::create();
    screen->addChild(shown);
    manager()->showFinishedFood(shown);

    const std::vector<Node*>& parts = shown->getChildren();
    ASSERT_EQ(parts.size(), 6u) << "under, bites, front, drink front, front bites, above";
    const float w = 640, h = 960;
    Node* under = parts[0]->getChildren().at(0);
    EXPECT_EQ(under->getContentSize(), Size(1.4f * w, h));
    EXPECT_EQ(under->getPosition(), Vec2(0.7f * w, 0.5f * h));
    auto* bites = dynamic_cast<MakeEatLayer*>(parts[1]);
    ASSERT_NE(bites, nullptr);
    EXPECT_NE(dynamic_cast<MakeEatLayer*>(parts[4]), nullptr);
    auto* outer = dynamic_cast<MyRenderTexture*>(bites->getChildren().back());
    auto* inner = dynamic_cast<MyRenderTexture*>(bites->getChildren().front());
    ASSERT_NE(outer, nullptr);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(outer->getPixelsWide(), static_cast<int>(1.4f * w));
    EXPECT_EQ(outer->getPixelsHigh(), static_cast<int>(1.4f * h));
    EXPECT_EQ(outer->getPosition(), Vec2(0.7f * w, 0.7f * h));

    const std::vector<uint8_t> food = pixelAt(outer, 320, 480);
    const std::vector<uint8_t> edge = pixelAt(inner, 320, 480);
    ASSERT_EQ(food.size(), 4u);
    EXPECT_EQ(food[3], 255);
    EXPECT_EQ(edge[3], 255);
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(edge[channel], 180 * 150 / 255.0 + food[channel] * (105 / 255.0), 2) << "channel " << channel;
    EXPECT_EQ(pixelAt(inner, 100, 100)[3], 0) << "the grey stays on the food";
    EXPECT_TRUE(manager()->getEatableLayerOpacity(Vec2(320, 480)));
    EXPECT_FALSE(manager()->getEatableLayerOpacity(Vec2(100, 100)));
    EXPECT_FALSE(manager()->finishedEat());
}

}  // namespace
