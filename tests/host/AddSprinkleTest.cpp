#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AddSprinkle.h"
#include "HostTest.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/image/Image.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using kiln::Vec2;

namespace {

constexpr int kW = 100, kH = 200;

// Column x is opaque (alpha 255) from row 20 + x / 2 down to row 179 (rows
// from the top), with faint alpha 150 above: tops = 180 - x / 2, bottoms = 21.
// Columns 60 to 69 are empty.
int topOf(int x) { return (x >= 60 && x < 70) ? 0 : kH - (20 + x / 2); }
int bottomOf(int x) { return (x >= 60 && x < 70) ? 0 : kH - 179; }

class AddSprinkleTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        std::vector<uint8_t> rgba(kW * kH * 4, 0);
        for (int x = 0; x < kW; ++x) {
            if (x >= 60 && x < 70)
                continue;
            for (int y = 0; y < 180; ++y)
                rgba[(y * kW + x) * 4 + 3] = y >= 20 + x / 2 ? 255 : 150;
        }
        kiln::Image food;
        food.initWithRawData(rgba.data(), kW, kH);
        foodPath = writablePath() + "food.png";
        ASSERT_TRUE(food.saveToPNG(foodPath));
        std::vector<uint8_t> dot(4 * 4 * 4, 255);
        kiln::Image sprinkle;
        sprinkle.initWithRawData(dot.data(), 4, 4);
        for (const char* name : {"s1.png", "s2.png"}) {
            pictures.push_back(writablePath() + name);
            ASSERT_TRUE(sprinkle.saveToPNG(pictures.back()));
        }

        scene = kiln::Scene::create();
        runScene(scene);
        kiln::Sprite* foodSprite = kiln::Sprite::create(foodPath);
        foodSprite->setPosition(300, 400);
        scene->addChild(foodSprite);
        sprinkles = AddSprinkle::create();
        sprinkles->setPosition(300 - kW / 2, 400 - kH / 2);  // on the food's lower-left corner
        scene->addChild(sprinkles);
        sprinkles->setRenderNode(foodSprite);
        sprinkles->caculatePos(foodSprite->getContentSize());
        sprinkles->setSprinklePath(pictures);
    }

    // Checks every rule a pour must keep.
    static void expectRules(const std::vector<AddSprinkle::Drop>& drops, Vec2 touch)
    {
        EXPECT_LE(drops.size(), 15u);
        std::set<float> heights;
        for (size_t i = 0; i < drops.size(); ++i) {
            const AddSprinkle::Drop& d = drops[i];
            int x = static_cast<int>(d.to.x);
            EXPECT_GE(x, 10);
            EXPECT_LT(x, kW - 10);
            EXPECT_GT(topOf(x), 0) << "no sprinkle on an empty column";
            EXPECT_EQ(d.from, Vec2(d.to.x, touch.y));
            float top = std::min(touch.y, static_cast<float>(topOf(x)));
            EXPECT_LE(d.to.y, top);
            EXPECT_GE(d.to.y, std::max<float>(bottomOf(x), top - 120));
            EXPECT_TRUE(heights.insert(d.to.y).second) << "two at height " << d.to.y;
            EXPECT_FLOAT_EQ(d.delay, 0.15f * (i / 4));
            if (i > 0) {
                EXPECT_LE(drops[i - 1].to.y, d.to.y) << "lowest landing first";
            }
            EXPECT_GE(d.picture, 0);
            EXPECT_LT(d.picture, 2);
        }
    }

    std::string foodPath;
    std::vector<std::string> pictures;
    kiln::Scene* scene = nullptr;
    AddSprinkle* sprinkles = nullptr;
};

TEST_F(AddSprinkleTest, ColumnsComeFromTheSnapshotAboveAlpha150)
{
    ASSERT_EQ(sprinkles->getTops().size(), static_cast<size_t>(kW));
    for (int x : {0, 9, 10, 59, 60, 65, 70, 99}) {
        EXPECT_EQ(sprinkles->getTops()[x], topOf(x)) << x;
        EXPECT_EQ(sprinkles->getBottoms()[x], bottomOf(x)) << x;
    }
}

TEST_F(AddSprinkleTest, PoursKeepTheDropRule)
{
    // Many pours from several touch heights, each from a fresh seed.
    size_t total = 0;
    for (int seed = 1; seed <= 40; ++seed) {
        seedRandom(seed);
        Vec2 touch(50, static_cast<float>(30 + (seed * 37) % 170));
        auto drops = AddSprinkle::planDrop(touch, sprinkles->getTops(), sprinkles->getBottoms(), 2);
        SCOPED_TRACE(seed);
        expectRules(drops, touch);
        total += drops.size();
    }
    EXPECT_GT(total, 40u * 8);  // most tries land

    // Below the food's bottom nothing falls upwards.
    EXPECT_TRUE(AddSprinkle::planDrop(Vec2(50, 10), sprinkles->getTops(), sprinkles->getBottoms(), 2).empty());
    // The same seed, the same pour.
    seedRandom(7);
    auto a = AddSprinkle::planDrop(Vec2(40, 150), sprinkles->getTops(), sprinkles->getBottoms(), 2);
    seedRandom(7);
    auto b = AddSprinkle::planDrop(Vec2(40, 150), sprinkles->getTops(), sprinkles->getBottoms(), 2);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].to, b[i].to);
}

TEST_F(AddSprinkleTest, ReleasedTouchInsideDropsSprinklesInGroups)
{
    // Off: nothing.
    tap(300, 400);
    EXPECT_EQ(sprinkles->getChildrenCount(), 0u);

    sprinkles->setEnable(true);
    auto expected = [&] {
        seedRandom(3);
        return AddSprinkle::planDrop(Vec2(50, 150), sprinkles->getTops(), sprinkles->getBottoms(), 2);
    }();
    seedRandom(3);
    touchDown(0, 300, 450);  // area point (50, 150)
    stepFrames(1);
    EXPECT_EQ(sprinkles->getChildrenCount(), 0u);  // only the release pours
    touchUp(0, 300, 450);
    stepFrames(1);
    ASSERT_EQ(sprinkles->getChildrenCount(), expected.size());
    ASSERT_GT(expected.size(), 4u);
    const auto& children = sprinkles->getChildren();
    // The first group is out at once, the rest wait hidden.
    for (size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->isVisible(), i < 4) << i;
    // Actions step from the next frame: 0.15 s is the ninth step.
    stepFrames(8);
    EXPECT_LT(children[0]->getPositionY(), 150.0f);
    EXPECT_FALSE(children[4]->isVisible());
    stepFrames(1);
    EXPECT_TRUE(children[4]->isVisible());
    runFor(0.6f + 0.15f * 3);
    for (size_t i = 0; i < children.size(); ++i) {
        EXPECT_EQ(children[i]->getPosition(), expected[i].to) << i;
        EXPECT_FLOAT_EQ(children[i]->getRotation(), expected[i].rotation);
    }

    // A release outside the area pours nothing.
    size_t before = sprinkles->getChildrenCount();
    tap(100, 100);
    EXPECT_EQ(sprinkles->getChildrenCount(), before);
}

// The screen switches the node on in the end of the very touch that asks for
// it (a listener above hears that end first): that tap pours. A touch that
// began outside is not the node's, and what lies below still hears every one.
TEST_F(AddSprinkleTest, ClaimsWhileOffAndPoursIfOnAtTheRelease)
{
    int below = 0;
    auto* under = kiln::EventListenerTouchOneByOne::create();
    under->onTouchBegan = [&below](kiln::Touch*, kiln::Event*) {
        ++below;
        return false;
    };
    kiln::Node* floor = kiln::Node::create();
    scene->addChild(floor, -1);
    floor->getEventDispatcher()->addEventListenerWithSceneGraphPriority(under, floor);

    bool switchOn = true;
    auto* above = kiln::EventListenerTouchOneByOne::create();
    above->onTouchBegan = [](kiln::Touch*, kiln::Event*) { return true; };
    above->onTouchEnded = [this, &switchOn](kiln::Touch*, kiln::Event*) { sprinkles->setEnable(switchOn); };
    kiln::Node* top = kiln::Node::create();
    scene->addChild(top, 10);
    top->getEventDispatcher()->addEventListenerWithSceneGraphPriority(above, top);

    tap(300, 450);
    EXPECT_GT(sprinkles->getChildrenCount(), 0u);
    EXPECT_EQ(below, 1);

    // Switched off by the time of the release: nothing.
    sprinkles->removeAllChildren();
    switchOn = false;
    tap(300, 450);
    EXPECT_EQ(sprinkles->getChildrenCount(), 0u);

    // Begun outside the area, released inside: not its touch.
    switchOn = true;
    sprinkles->setEnable(true);
    touchDown(0, 100, 100);
    stepFrames(1);
    touchMove(0, 300, 450);
    touchUp(0, 300, 450);
    stepFrames(1);
    EXPECT_EQ(sprinkles->getChildrenCount(), 0u);
    EXPECT_EQ(below, 3);
}

}  // namespace
