// The node and text helpers: re-parenting in place, sprites, menu items and
// animations in one call, world rectangles, the clock, and the text
// conversions; missing input gives neutral results.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include "../ScreenTest.h"
#include "Spare/NodeHelper.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/menu/Menu.h"
#include "kiln/menu/MenuItemSprite.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/sprite/Animate.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// Calls the static helpers one group at a time and checks the result together with the fallback
// for missing input: null, an empty value or an unchanged node. The fixture only supplies a
// running scene, which the tests with actions, touches and world positions hang their nodes on.
// Expected numbers are worked out from positions and scales chosen in each test. Several checks
// count log lines, because a refused call is otherwise hard to tell from one that did nothing.
const char* const kPicture = "content/sale/price_tickets.png";  // 100 x 85

class NodeHelperTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        scene = Scene::create();
        // Actions advance and touches arrive only on a running scene, so it starts before a test
        // adds nodes.
        runScene(scene);
    }
    Scene* scene = nullptr;
};

TEST_F(NodeHelperTest, ConvertToNewParentKeepsTheNodeWhereItIsAndItsActionsGoing)
{
    Node* oldParent = Node::create();
    oldParent->setPosition(60, 40);
    scene->addChild(oldParent);
    Node* node = Node::create();
    node->setPosition(40, 60);  // world (100, 100)
    oldParent->addChild(node, 4);
    node->runAction(RepeatForever::create(MoveBy::create(1.0f, Vec2(6, 0))));
    Node* newParent = Node::create();
    newParent->setPosition(40, 0);
    newParent->setScale(2);
    scene->addChild(newParent);
    // One frame puts the node in the middle of its move, so the new place must come from where it
    // is now and not from where it was set.
    stepFrames(1);
    const Vec2 world = oldParent->convertToWorldSpace(node->getPosition());

    NodeHelper::convertToNewParent(node, newParent);
    EXPECT_EQ(node->getParent(), newParent);
    EXPECT_EQ(node->getLocalZOrder(), 4);
    EXPECT_EQ(newParent->convertToWorldSpace(node->getPosition()), world);
    // World (100, 100) in the new parent is ((100 - 40) / 2, 100 / 2) = (30, 50). The frame moved
    // the node 0.1 at 6 a second, which the scale of 2 turns into 0.05.
    EXPECT_NEAR(node->getPositionX(), 30 + 0.05f, 1e-4);  // one frame of the move had run
    EXPECT_EQ(node->getPositionY(), 50);
    runFor(0.5f);
    // The action still adds 6 a second, now in the new parent's units: half a second gives 3 here,
    // which is 6 on the stage.
    EXPECT_NEAR(node->getPositionX(), 30 + 0.05f + 3, 1e-3);
}

TEST_F(NodeHelperTest, ConvertToNewParentRefusesMissingNodesAndCycles)
{
    Node* node = Node::create();
    scene->addChild(node);
    Node* inside = Node::create();
    node->addChild(inside);
    // Hanging a node under its own child would cut both off the scene and make a loop, so the call
    // must leave the tree as it is.
    NodeHelper::convertToNewParent(node, inside);
    EXPECT_EQ(node->getParent(), scene);
    EXPECT_EQ(countLogged("the new parent lies inside the node"), 1);
    NodeHelper::convertToNewParent(node, node);
    EXPECT_EQ(node->getParent(), scene);

    NodeHelper::convertToNewParent(nullptr, scene);
    NodeHelper::convertToNewParent(node, nullptr);
    // A node without a parent is not adopted; it stays loose.
    Node* loose = Node::create();
    NodeHelper::convertToNewParent(loose, scene);
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(NodeHelperTest, SplittingAndConvertingTexts)
{
    struct Split {
        const char* text;
        const char* separators;
        std::vector<std::string> pieces;
    };
    // Each character of the separator text splits on its own, so " ;" cuts at a space as well as
    // at a semicolon. Empty pieces between, before or after separators are dropped.
    for (const Split& c : {Split{",a,,b,", ",", {"a", "b"}}, Split{"1 2;3", " ;", {"1", "2", "3"}},
                           Split{"", ",", {}}, Split{",,,", ",", {}}, Split{"cake", ",", {"cake"}}}) {
        // The old entry shows that the output list is emptied first and not added to.
        std::vector<std::string> out = {"left over"};
        NodeHelper::splitString(c.text, out, c.separators);
        EXPECT_EQ(out, c.pieces) << c.text;
    }

    // Channels wrap to a byte and are not clamped: 300 - 256 = 44. The missing third number reads
    // as 0.
    EXPECT_EQ(NodeHelper::stringToColor3B("300,20", ","), Color3B(44, 20, 0));
    // The wrap works both ways: -1 becomes 255 and 256 becomes 0.
    EXPECT_EQ(NodeHelper::stringToColor3B("-1,256,7", ","), Color3B(255, 0, 7));
    // Numbers are read as whole numbers, so the fraction of 12.7 is cut off, not rounded.
    EXPECT_EQ(NodeHelper::stringToPoint("12.7,3", ","), Vec2(12, 3));
    EXPECT_EQ(NodeHelper::stringToPoint("", ","), Vec2(0, 0));
    EXPECT_EQ(NodeHelper::stringToPoint("x,9", ","), Vec2(0, 9));
    EXPECT_EQ(NodeHelper::stringToRect("{1, 2, 3}", "{}, "), Rect(1, 2, 3, 0));
    EXPECT_EQ(NodeHelper::pointToString(Vec2(12.5f, -3)), "(12.50, -3.00)");
    // 2.125 has an exact binary form halfway between two results, and the formatting picks the
    // even one, 2.12.
    EXPECT_EQ(NodeHelper::rectToString(Rect(1, 2.125f, 30, 40)), "(1.00, 2.12, 30.00, 40.00)");
    // Not exact inverses: a round trip keeps only whole numbers.
    EXPECT_EQ(NodeHelper::stringToPoint(NodeHelper::pointToString(Vec2(1.75f, 2)), "(), "), Vec2(1, 2));
}

TEST_F(NodeHelperTest, AnimationsFromNumberedFramesSkipMissingOnes)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("loading/loading.plist");
    // "001.png" to "009.png" are in the sheet; "0010.png" to "0012.png" are not.
    Animate* animate = NodeHelper::createAnimate("00", 12, 0.1f, 2);
    ASSERT_NE(animate, nullptr);
    ASSERT_EQ(animate->getAnimation()->getFrames().size(), 9u);
    EXPECT_EQ(animate->getAnimation()->getLoops(), 2u);
    EXPECT_EQ(animate->getAnimation()->getDelayPerUnit(), 0.1f);
    EXPECT_EQ(countLogged("frame 0010.png is not in the cache"), 1);

    Sprite* first = NodeHelper::getSpriteFromAnimate(animate, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isFrameDisplayed(animate->getAnimation()->getFrames()[0].get()));
    EXPECT_EQ(first->getContentSize(), Size(160, 160));
    // Index 8 is the last of the nine frames; 9 and -1 on either side of the range give null.
    EXPECT_NE(NodeHelper::getSpriteFromAnimate(animate, 8), nullptr);
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(animate, 9), nullptr);
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(animate, -1), nullptr);
    EXPECT_EQ(NodeHelper::getSpriteFromAnimate(nullptr, 0), nullptr);

    // It plays on a sprite like any other.
    Sprite* sprite = NodeHelper::AddSprite(kPicture, scene, 1, 5);
    sprite->runAction(animate);
    // At 0.1 s a frame, 0.35 s falls in the middle of the fourth frame, index 3, well away from a
    // frame change.
    runFor(0.35f);
    EXPECT_TRUE(sprite->isFrameDisplayed(animate->getAnimation()->getFrames()[3].get()));
}

TEST_F(NodeHelperTest, SpritesInOneCall)
{
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("loading/loading.plist");
    Sprite* byFrame = NodeHelper::AddSpriteByFrame("002.png", scene, 3, 12);
    ASSERT_NE(byFrame, nullptr);
    EXPECT_EQ(byFrame->getParent(), scene);
    EXPECT_EQ(byFrame->getLocalZOrder(), 3);
    EXPECT_EQ(byFrame->getTag(), 12);
    // An unknown frame gives null and adds nothing to the parent, so callers must check before
    // they use the sprite.
    EXPECT_EQ(NodeHelper::AddSpriteByFrame("no_such_frame.png", scene, 3, 13), nullptr);
    EXPECT_EQ(scene->getChildByTag(13), nullptr);

    // Counted before the call, so the check holds whatever was cached earlier. AddSprite uses the
    // same picture further down and has to stay after these checks.
    const size_t cached = TextureCache::getInstance()->getTextureCount();
    Sprite* fresh = NodeHelper::addSpriteNoCache(kPicture, scene, 2, 7);
    EXPECT_EQ(fresh->getParent(), scene);
    EXPECT_EQ(fresh->getContentSize(), Size(100, 85));
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), cached);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey(kPicture), nullptr);

    // Without a parent: logged, handed back loose.
    for (Sprite* loose : {NodeHelper::AddSprite(kPicture, nullptr, 0, 1),
                          NodeHelper::addSpriteNoCache(kPicture, nullptr, 0, 1),
                          NodeHelper::AddSpriteByFrame("003.png", nullptr, 0, 1)}) {
        ASSERT_NE(loose, nullptr);
        EXPECT_EQ(loose->getParent(), nullptr);
    }
    EXPECT_EQ(countLogged("no parent; the sprite is not added"), 3);

    ParticleSystemQuad* particle = NodeHelper::showParticle("particle/dec.plist", Vec2(30, 40));
    ASSERT_NE(particle, nullptr);
    EXPECT_EQ(particle->getPosition(), Vec2(30, 40));
    // The effect is placed but not attached; the caller has to add it to a node before it can be
    // seen.
    EXPECT_EQ(particle->getParent(), nullptr);
}

TEST_F(NodeHelperTest, MenuItemsOfOnePictureLookGreyPressedAndDisabled)
{
    std::vector<Ref*> taps;
    MenuItemSprite* item = NodeHelper::menuItemSprite(kPicture, [&](Ref* sender) { taps.push_back(sender); });
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getNormalImage()->getColor(), Color3B::WHITE);
    EXPECT_EQ(item->getSelectedImage()->getColor(), Color3B::GRAY);
    ASSERT_NE(item->getDisabledImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage()->getColor(), Color3B::GRAY);

    MenuItemSprite* two = NodeHelper::menuItemSprite(kPicture, "content/sale/shelf1.png", [](Ref*) {});
    EXPECT_EQ(two->getSelectedImage()->getDescriptionPicture(), "content/sale/shelf1.png");
    // Only the form with one picture makes a disabled image; with two pictures there is none, so
    // code that reads it must allow for null.
    EXPECT_EQ(two->getDisabledImage(), nullptr);

    Menu* menu = Menu::create();
    // With the menu at the origin, the item's position is also its place on the stage, and the tap
    // below hits it.
    menu->setPosition(Vec2::ZERO);
    item->setPosition(320, 480);
    menu->addChild(item);
    scene->addChild(menu);
    stepFrames(1);
    tap(320, 480);
    EXPECT_EQ(taps, (std::vector<Ref*>{item}));
}

TEST_F(NodeHelperTest, TouchEventsReachEveryDirectChildButtonOnly)
{
    Node* panel = Node::create();
    scene->addChild(panel);
    ui::Button* direct = ui::Button::create(kPicture);
    direct->setPosition(200, 200);
    panel->addChild(direct);
    Node* box = Node::create();
    panel->addChild(box);
    ui::Button* nested = ui::Button::create(kPicture);
    // panel and box stay at the origin, so this button is really under the second tap; it is
    // missing from the result only because it is not a direct child.
    nested->setPosition(400, 200);
    box->addChild(nested);
    // A child that is no button has to be passed over.
    panel->addChild(Sprite::create(kPicture));
    stepFrames(1);

    std::vector<Ref*> ended;
    NodeHelper::addTouchEventToChildButtons(panel, [&](Ref* sender, ui::Widget::TouchEventType type) {
        // A tap also sends other event types, so only its end is recorded, to get one entry per
        // tap.
        if (type == ui::Widget::TouchEventType::ENDED)
            ended.push_back(sender);
    });
    NodeHelper::addTouchEventToChildButtons(nullptr, nullptr);
    tap(200, 200);
    tap(400, 200);
    EXPECT_EQ(ended, (std::vector<Ref*>{direct}));
}

TEST_F(NodeHelperTest, WorldRectanglesStartAtTheLocalOriginAndKeepTheContentSize)
{
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    scene->addChild(parent);
    Node* node = Node::create();
    node->setContentSize(Size(100, 50));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(50, 150);  // local origin at parent (0, 125), world (100, 250)
    parent->addChild(node);

    EXPECT_EQ(NodeHelper::getNodeRectInWorld(node), Rect(100, 250, 100, 50));
    EXPECT_TRUE(NodeHelper::isPointInNode(node, Vec2(150, 275)));
    // This is the far corner, 100 + 100 and 250 + 50, so the edge counts as inside.
    EXPECT_TRUE(NodeHelper::isPointInNode(node, Vec2(200, 300)));
    // Drawn twice that size, but the rectangle is not scaled.
    EXPECT_FALSE(NodeHelper::isPointInNode(node, Vec2(250, 320)));
    // Half the content size, in the node's own coordinates; neither the position nor the parent's
    // scale enters.
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(node), Vec2(50, 25));

    EXPECT_FALSE(NodeHelper::isPointInNode(nullptr, Vec2(0, 0)));
    EXPECT_EQ(NodeHelper::getNodeRectInWorld(nullptr), Rect::ZERO);
    EXPECT_EQ(NodeHelper::getNodeCenterLocal(nullptr), Vec2::ZERO);
}

TEST_F(NodeHelperTest, ClockReadings)
{
    const int32_t before = NodeHelper::milliSecondNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    // Differences stay right across the 32-bit wrap.
    const int32_t elapsed = static_cast<int32_t>(static_cast<uint32_t>(NodeHelper::milliSecondNow()) -
                                                 static_cast<uint32_t>(before));
    // One millisecond of slack below the 30 slept; the wide upper bound allows for a busy machine
    // that wakes the thread late.
    EXPECT_GE(elapsed, 29);
    EXPECT_LT(elapsed, 2000);
    // The two clock readings may fall on either side of a full second, so a difference of 1 is
    // accepted.
    EXPECT_LE(std::abs(static_cast<long>(NodeHelper::getDateNow() - std::time(nullptr))), 1L);
}

}  // namespace
