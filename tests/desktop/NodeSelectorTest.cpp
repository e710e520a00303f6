/*
 * Builds small node trees and checks how a selector picks a node, where a tap on that node lands,
 * and how a tree is written out as JSON. A selector's text first decides its kind; findTopmost()
 * then returns the visible match that is drawn last, and tapPoint() turns a node into a world
 * position. Several tests change one tree step by step, so their later checks depend on the state
 * left by the earlier ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineTest.h"
#include "NodeSelector.h"
#include "TreeDumper.h"
#include "Unit/LockItem.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using desktop::NodeSelector;
using desktop::TreeDumper;

namespace {

// A node that shows a picture, as sprites and buttons do.
class PictureNode : public kiln::Node {
public:
    // The node is handed to autorelease, so callers add it to a parent and do not delete it.
    static PictureNode* create(const std::string& picture)
    {
        auto* node = new PictureNode();
        node->init();
        node->_picture = picture;
        node->autorelease();
        return node;
    }
    // Picture selectors and the tree dump learn the picture through this override.
    std::string getDescriptionPicture() const override { return _picture; }

private:
    std::string _picture;
};

// Adds a named node under the parent. The tag is set only when one is given, so the other nodes
// stay truly untagged; z orders the node among its siblings.
kiln::Node* child(kiln::Node* parent, const std::string& name, int tag = kiln::Node::INVALID_TAG, int z = 0)
{
    kiln::Node* n = kiln::Node::create();
    n->setName(name);
    if (tag != kiln::Node::INVALID_TAG)
        n->setTag(tag);
    parent->addChild(n, z);
    return n;
}

class NodeSelectorTest : public EngineTest {};

}  // namespace

TEST_F(NodeSelectorTest, SelectorKinds)
{
    EXPECT_EQ(NodeSelector("#0").getKind(), NodeSelector::Kind::TAG);
    // A minus sign is still part of a number, so this is a tag selector, and it is the one that
    // matches untagged nodes.
    EXPECT_EQ(NodeSelector("#-1").getKind(), NodeSelector::Kind::TAG);
    EXPECT_EQ(NodeSelector("pic:start.png").getKind(), NodeSelector::Kind::PICTURE);
    EXPECT_EQ(NodeSelector("pic:start.png").getText(), "start.png");
    EXPECT_EQ(NodeSelector("playButton").getKind(), NodeSelector::Kind::NAME);
    EXPECT_EQ(NodeSelector("#abc").getKind(), NodeSelector::Kind::NAME);  // not a number: a name
}

TEST_F(NodeSelectorTest, TagZeroIsNotUntagged)
{
    kiln::Scene* scene = kiln::Scene::create();
    kiln::Node* untagged = child(scene, "a");
    kiln::Node* zero = child(scene, "b", 0);
    child(scene, "c");  // untagged, drawn after the tagged one
    // If tag 0 were taken for no tag, the later drawn "c" would win here.
    EXPECT_EQ(NodeSelector("#0").findTopmost(scene), zero);
    EXPECT_EQ(NodeSelector("#7").findTopmost(scene), nullptr);
    EXPECT_NE(NodeSelector("#-1").findTopmost(scene), zero);
    EXPECT_TRUE(NodeSelector("#-1").matches(*untagged));
}

TEST_F(NodeSelectorTest, TopmostVisibleMatchWins)
{
    kiln::Scene* scene = kiln::Scene::create();
    kiln::Node* first = child(scene, "btn");
    kiln::Node* second = child(scene, "btn");
    // Drawn first although added last: a negative z-order.
    child(scene, "btn", kiln::Node::INVALID_TAG, -5);
    // The first two share a z-order, so the one added later is drawn on top.
    EXPECT_EQ(NodeSelector("btn").findTopmost(scene), second);

    // A hidden node, or one under a hidden parent, is not a candidate.
    second->setVisible(false);
    EXPECT_EQ(NodeSelector("btn").findTopmost(scene), first);
    second->setVisible(true);
    // At z 10 the panel and everything in it are drawn after the plain buttons, so its button
    // wins.
    kiln::Node* panel = child(scene, "panel", kiln::Node::INVALID_TAG, 10);
    kiln::Node* onPanel = child(panel, "btn");
    EXPECT_EQ(NodeSelector("btn").findTopmost(scene), onPanel);
    // The button on the panel is still visible itself; its hidden parent alone rules it out.
    panel->setVisible(false);
    EXPECT_EQ(NodeSelector("btn").findTopmost(scene), second);

    // A child below zero draws before its parent, so the parent is on top.
    panel->setVisible(true);
    // The node is renamed on the next line, so that it and its parent both match and only the
    // drawing order decides.
    kiln::Node* under = child(onPanel, "inner", kiln::Node::INVALID_TAG, -1);
    under->setName("btn");
    EXPECT_EQ(NodeSelector("btn").findTopmost(scene), onPanel);

    // A higher global z-order draws later whatever the tree order.
    first->setGlobalZOrder(1);
    EXPECT_EQ(NodeSelector("btn").findTopmost(scene), first);
}

TEST_F(NodeSelectorTest, PictureSuffixAndTapPoint)
{
    kiln::Scene* scene = kiln::Scene::create();
    kiln::Node* holder = kiln::Node::create();
    holder->setPosition(10, 20);
    holder->setScale(2);
    scene->addChild(holder);
    PictureNode* start = PictureNode::create("ui/home/start.png");
    start->setContentSize(kiln::Size(100, 50));
    start->setAnchorPoint(kiln::Vec2(0.5f, 0.5f));
    start->setPosition(100, 200);
    holder->addChild(start);
    holder->addChild(PictureNode::create("ui/home/restart_bg.png"));

    EXPECT_EQ(NodeSelector("pic:start.png").findTopmost(scene), start);
    EXPECT_EQ(NodeSelector("pic:home/start.png").findTopmost(scene), start);
    EXPECT_EQ(NodeSelector("pic:stop.png").findTopmost(scene), nullptr);
    // The suffix may begin in the middle of a file name: "bg.png" matches "restart_bg.png". It may
    // also take in folders, as in "home/start.png".
    EXPECT_EQ(NodeSelector("pic:bg.png").findTopmost(scene), holder->getChildren()[1]);

    kiln::Vec2 centre = NodeSelector::tapPoint(*start);
    // The anchor is the node's middle, so the tap point is its position taken through the holder:
    // 10 + 2 * 100 = 210 and 20 + 2 * 200 = 420.
    EXPECT_FLOAT_EQ(centre.x, 10 + 2 * 100);
    EXPECT_FLOAT_EQ(centre.y, 20 + 2 * 200);
}

TEST_F(NodeSelectorTest, TreeDumpDescribesEveryNode)
{
    kiln::Scene* scene = kiln::Scene::create();
    kiln::Node* holder = child(scene, "holder", 4);
    holder->setPosition(10, 20);
    holder->setScale(2, 0.5f);
    holder->setRotation(0.1f);
    PictureNode* pic = PictureNode::create("content/cookie.png");
    pic->setPosition(5, 6);
    pic->setOpacity(128);
    pic->setVisible(false);
    holder->addChild(pic, 3);
    // Added last but at z -2, so the dump must list it before the picture node at z 3.
    child(holder, "below", kiln::Node::INVALID_TAG, -2);

    nlohmann::json tree = TreeDumper::dump(scene);
    EXPECT_EQ(tree["class"], "kiln::Scene");
    ASSERT_EQ(tree["children"].size(), 1u);
    const nlohmann::json& h = tree["children"][0];
    EXPECT_EQ(h["name"], "holder");
    EXPECT_EQ(h["tag"], 4);
    EXPECT_EQ(h["x"], 10.0);
    EXPECT_EQ(h["scale_y"], 0.5);
    EXPECT_EQ(h["rotation"], 0.1);  // rounded, not 0.100000001
    EXPECT_FALSE(h.contains("picture"));
    ASSERT_EQ(h["children"].size(), 2u);
    EXPECT_EQ(h["children"][0]["name"], "below");  // drawing order
    const nlohmann::json& p = h["children"][1];
    // Only part of the name is compared, because the class is in an unnamed namespace and how that
    // is spelled depends on the compiler.
    EXPECT_NE(p["class"].get<std::string>().find("PictureNode"), std::string::npos);
    EXPECT_EQ(p["picture"], "content/cookie.png");
    EXPECT_EQ(p["tag"], -1);
    EXPECT_EQ(p["z"], 3);
    EXPECT_EQ(p["opacity"], 128);
    // Hidden nodes are dumped too, although a selector would pass them over.
    EXPECT_EQ(p["visible"], false);
    EXPECT_EQ(p["x"], 5.0);
    // The holder is scaled and slightly rotated, so the expected point is computed by the engine
    // and rounded as the dump rounds it, which allows an exact comparison.
    kiln::Vec2 world = holder->convertToWorldSpace(kiln::Vec2(5, 6));
    EXPECT_EQ(p["wx"], TreeDumper::rounded(world.x));
    EXPECT_EQ(p["wy"], TreeDumper::rounded(world.y));
    EXPECT_TRUE(p["children"].empty());
}

TEST_F(NodeSelectorTest, SpritesNameTheirPicture)
{
    kiln::Scene* scene = kiln::Scene::create();
    kiln::Sprite* yes = kiln::Sprite::create("dialog/btn_yes.png");
    ASSERT_NE(yes, nullptr);
    ASSERT_FALSE(yes->isEmpty());
    yes->setPosition(320, 480);
    scene->addChild(yes);
    EXPECT_EQ(yes->getDescriptionPicture(), "dialog/btn_yes.png");
    EXPECT_EQ(NodeSelector("pic:btn_yes.png").findTopmost(scene), yes);

    // Given as a texture, the sprite names the file the texture came from.
    kiln::Texture2D* texture = kiln::TextureCache::getInstance()->addImage("dialog/btn_no.png");
    ASSERT_NE(texture, nullptr);
    kiln::Sprite* no = kiln::Sprite::createWithTexture(texture);
    scene->addChild(no);
    EXPECT_EQ(NodeSelector("pic:dialog/btn_no.png").findTopmost(scene), no);

    kiln::Vec2 centre = NodeSelector::tapPoint(*yes);
    EXPECT_FLOAT_EQ(centre.x, 320);
    EXPECT_FLOAT_EQ(centre.y, 480);
}

// A tapnode lands in the middle of what the node shows: a chooser item's
// picture is centred on the item's position (the item's own box starts
// there), a sprite's picture lies around its anchor; hidden descendants do
// not count, and a node that shows nothing is tapped at its position.
TEST_F(NodeSelectorTest, TapPointIsTheMiddleOfWhatTheNodeShows)
{
    kiln::Scene* scene = kiln::Scene::create();
    kiln::Node* board = kiln::Node::create();
    board->setPosition(40, 60);
    scene->addChild(board);

    LockItem* item = LockItem::create();
    ASSERT_TRUE(item->initWithName("content/choose/make1_0.png"));
    item->setPosition(300, 500);
    board->addChild(item);
    // With an empty box its corner and its middle would be the same point, and the checks below
    // would prove nothing.
    ASSERT_GT(item->getContentSize().width, 0);
    kiln::Vec2 point = NodeSelector::tapPoint(*item);
    EXPECT_FLOAT_EQ(point.x, 40 + 300);
    EXPECT_FLOAT_EQ(point.y, 60 + 500);
    kiln::Rect touch = item->getTouchRect();  // where the item takes a touch
    EXPECT_FLOAT_EQ(touch.getMidX(), point.x);
    EXPECT_FLOAT_EQ(touch.getMidY(), point.y);

    // The scale is set only after the item's checks, whose sums use the plain offset of the board.
    board->setScale(0.5f);

    kiln::Sprite* sprite = kiln::Sprite::create("dialog/btn_yes.png");
    ASSERT_FALSE(sprite->isEmpty());
    sprite->setAnchorPoint(kiln::Vec2(0, 0));
    sprite->setPosition(100, 100);
    board->addChild(sprite);
    // With the anchor at (0, 0) the position is the picture's corner, so its middle lies half a
    // size further on. The board then halves the sum and adds its own position.
    const kiln::Size size = sprite->getContentSize();
    point = NodeSelector::tapPoint(*sprite);
    EXPECT_FLOAT_EQ(point.x, 40 + 0.5f * (100 + size.width / 2));
    EXPECT_FLOAT_EQ(point.y, 60 + 0.5f * (100 + size.height / 2));

    kiln::Node* group = kiln::Node::create();
    group->setPosition(200, 300);
    scene->addChild(group);
    // This must be asked while the group is still empty, since the sprites added below move its
    // tap point.
    point = NodeSelector::tapPoint(*group);
    EXPECT_FLOAT_EQ(point.x, 200);
    EXPECT_FLOAT_EQ(point.y, 300);
    kiln::Node* holder = kiln::Node::create();  // a picture two levels down
    group->addChild(holder);
    // The sprite at 900 is hidden. The two visible ones are equally wide and centred on 0 and 100,
    // so the middle is 50 and the tap lands at x = 250. Counting the hidden one would give 450 and
    // x = 650.
    for (float x : {0.0f, 100.0f, 900.0f}) {
        kiln::Sprite* part = kiln::Sprite::create("dialog/btn_yes.png");
        part->setPosition(x, 0);
        part->setVisible(x < 500);
        holder->addChild(part);
    }
    point = NodeSelector::tapPoint(*group);
    EXPECT_FLOAT_EQ(point.x, 200 + 50);
    EXPECT_FLOAT_EQ(point.y, 300);
}
