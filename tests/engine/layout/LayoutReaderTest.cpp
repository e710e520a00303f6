// The editor layout reader: the tree and its fields, bad input, lookups, the
// percent layout pass, and the oven's layout asset.
#include <gtest/gtest.h>

#include "../ui/UiTestSupport.h"
#include "EngineTest.h"
#include "kiln/layout/LayoutReader.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/Helper.h"

using namespace kiln;
using kiln::ui::Button;
using uitest::LogCapture;

namespace {

class LayoutReaderTest : public EngineTest {};

// Shared by two tests. Scale appears both as a pair and as a single number, and "items" is left
// without a size on purpose of the percent check: its child's percentages have nothing to be taken
// from.
const char* const kPanel = R"({
  "name": "Panel", "size": [400, 300],
  "children": [
    { "type": "Sprite", "name": "title", "file": "content/common/button/btn_next.png",
      "position": [10, 20], "anchor": [0, 1], "scale": [0.5, 2], "rotation": 30, "z": 3,
      "tag": 7, "opacity": 128, "visible": false },
    { "type": "Button", "name": "close", "normal": "content/common/button/btn_back.png",
      "pressed": "content/common/button/btn_home.png", "touchEnabled": false,
      "position": [380, 280], "scale": 0.8 },
    { "type": "Scale9Sprite", "name": "panel", "file": "dialog/popup_bg.png",
      "capInsets": [10, 10, 20, 20], "size": [300, 200] },
    { "type": "Node", "name": "items", "percentPosition": [0.25, 0.5],
      "children": [ { "type": "Sprite", "name": "star", "file": "content/common/icon.png",
                      "percentPosition": [1, 1] } ] }
  ]
})";

TEST_F(LayoutReaderTest, BuildsTheTreeWithItsFieldsAndPictures)
{
    Node* root = LayoutReader::loadSceneFromString(kPanel);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "Panel");
    EXPECT_EQ(root->getContentSize(), Size(400, 300));
    ASSERT_EQ(root->getChildrenCount(), 4u);

    auto* title = dynamic_cast<Sprite*>(root->getChildByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_FALSE(title->isEmpty());
    // The layout gives this sprite no size, so 100 x 100 comes from its picture.
    EXPECT_EQ(title->getContentSize(), Size(100, 100));
    EXPECT_EQ(title->getPosition(), Vec2(10, 20));
    EXPECT_EQ(title->getAnchorPoint(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(title->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(title->getScaleY(), 2.0f);
    EXPECT_FLOAT_EQ(title->getRotation(), 30);
    EXPECT_EQ(title->getLocalZOrder(), 3);
    EXPECT_EQ(title->getTag(), 7);
    EXPECT_EQ(title->getOpacity(), 128);
    EXPECT_FALSE(title->isVisible());

    auto* close = dynamic_cast<Button*>(root->getChildByName("close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getNormalFile(), "content/common/button/btn_back.png");
    EXPECT_EQ(close->getPressedFile(), "content/common/button/btn_home.png");
    // The layout names no disabled picture; the renderer for it still exists, but empty, so it can
    // be asked without a null check.
    EXPECT_TRUE(close->getRendererDisabled()->isEmpty());
    EXPECT_EQ(close->getContentSize(), Size(100, 100));
    EXPECT_EQ(close->getAnchorPoint(), Vec2(0.5f, 0.5f));
    // Touch and the enabled state are separate: "touchEnabled": false stops touches and leaves the
    // button enabled.
    EXPECT_FALSE(close->isTouchEnabled());
    EXPECT_TRUE(close->isEnabled());
    EXPECT_FLOAT_EQ(close->getScale(), 0.8f);

    auto* panel = dynamic_cast<Scale9Sprite*>(root->getChildByName("panel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isEmpty());
    EXPECT_EQ(panel->getPreferredSize(), Size(300, 200));
    EXPECT_FLOAT_EQ(panel->getInsetLeft(), 10);

    // Percent positions wait for the layout pass, parents first.
    Node* star = LayoutReader::findChild(root, "items/star");
    ASSERT_NE(star, nullptr);
    // Before the layout pass a percent position has no effect and the node stays at the origin.
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));
    ui::Helper::doLayout(root);
    // A quarter of the root's width and half its height: 0.25 * 400 = 100 and 0.5 * 300 = 150.
    EXPECT_EQ(root->getChildByName("items")->getPosition(), Vec2(100, 150));
    EXPECT_EQ(star->getPosition(), Vec2(0, 0));  // "items" has no size
}

TEST_F(LayoutReaderTest, MissingNamesGiveNoneAndAreLogged)
{
    Node* root = LayoutReader::loadSceneFromString(kPanel);
    ASSERT_NE(root, nullptr);
    // Started after the load, so a line with "moon" can only come from the lookups below.
    LogCapture logs;
    EXPECT_EQ(root->getChildByName("oven"), nullptr);
    EXPECT_EQ(LayoutReader::findChild(root, "items/moon"), nullptr);
    EXPECT_TRUE(logs.contains("moon"));
    EXPECT_EQ(LayoutReader::findChild(root, "star"), nullptr);  // not a direct child
    EXPECT_EQ(LayoutReader::findChild(nullptr, "items"), nullptr);
}

TEST_F(LayoutReaderTest, BadInputIsLoggedAndNeverFatal)
{
    struct Case {
        const char* name;
        const char* text;
        // False where the text as a whole gives no root object. A bad field, an unknown type or a
        // bad child inside a readable root still gives a tree.
        bool givesTree;
        // A piece of text that must turn up in the log for this case.
        const char* logged;
    };
    const Case cases[] = {
        {"not JSON", "{ \"name\": ", false, "not readable"},
        {"root not an object", "[1, 2]", false, "object"},
        {"empty", "", false, "not readable"},
        {"unknown type", R"({"type": "Gizmo", "name": "g"})", true, "Gizmo"},
        {"wrong kind of field", R"({"position": "far", "scale": [1], "z": 1.5})", true, "position"},
        {"child not an object", R"({"children": [3, {"name": "ok"}]})", true, "skipped"},
        {"missing picture", R"({"children": [{"type": "Sprite", "name": "s", "file": "no/such.png"},
                                             {"type": "Button", "name": "b", "normal": "no/such.png"}]})",
         true, "no/such.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that lines logged for one cannot satisfy the next.
        LogCapture logs;
        // The second argument is the name under which problems are logged, so a message can be
        // traced to its layout.
        Node* root = LayoutReader::loadSceneFromString(c.text, "test.csb");
        EXPECT_EQ(root != nullptr, c.givesTree);
        EXPECT_TRUE(logs.contains(c.logged));
        // The missing picture is let off here: its message has to name the picture, not the layout
        // that asked for it.
        EXPECT_TRUE(logs.contains("test.csb") || std::string(c.name) == "missing picture");
    }

    // Outlives the loads that follow; it is read at the end of the test for the missing layout
    // file.
    LogCapture logs;
    // Fields of the wrong kind leave the defaults; the others still apply.
    Node* root = LayoutReader::loadSceneFromString(R"({"position": "far", "tag": 4})");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getPosition(), Vec2(0, 0));
    EXPECT_EQ(root->getTag(), 4);

    // Index 6 is the "missing picture" row. A row added above it in the table would shift it, and
    // this would then load another case.
    Node* empties = LayoutReader::loadSceneFromString(cases[6].text);
    ASSERT_NE(empties, nullptr);
    // A sprite or button without its picture still becomes a child, empty and 0 x 0 in size, so
    // code that looks it up by name finds it.
    EXPECT_TRUE(static_cast<Sprite*>(empties->getChildByName("s"))->isEmpty());
    EXPECT_EQ(empties->getChildByName("b")->getContentSize(), Size(0, 0));

    EXPECT_EQ(LayoutReader::loadScene("res/NoSuchNode.csb"), nullptr);
    EXPECT_TRUE(logs.contains("res/NoSuchNode.csb"));
}

// The oven finds five children in its layout and measures its door
// rectangles from the oven body's lower-left corner.
TEST_F(LayoutReaderTest, TheOvenLayoutHasWhatTheOvenNeeds)
{
    Node* root = LayoutReader::loadScene("res/OvenNode.csb");
    ASSERT_NE(root, nullptr);
    // The layout pass comes before any measuring, since percent positions are not applied until it
    // has run.
    ui::Helper::doLayout(root);
    // These four must be plain sprites with a picture; "switch1" is the fifth child and is checked
    // apart because it must be a Button.
    for (const char* name : {"oven", "oven_door_close", "oven_door_open", "switch3"}) {
        SCOPED_TRACE(name);
        auto* sprite = dynamic_cast<Sprite*>(root->getChildByName(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_FALSE(sprite->isEmpty());
    }
    auto* sw = dynamic_cast<Button*>(root->getChildByName("switch1"));
    ASSERT_NE(sw, nullptr);
    EXPECT_EQ(sw->getNormalFile(), "res/oven/off.png");
    EXPECT_GT(sw->getContentSize().width, 0);
    // Every picture the oven swaps in exists.
    for (const char* file : {"res/oven/switch1.png", "res/oven/switch2.png", "res/oven/door0.png",
                             "res/oven/door0_1.png", "res/oven/oven_door_close1.png",
                             "res/oven/oven_door_close2.png", "res/oven/oven_door_close.png"})
        EXPECT_TRUE(FileUtils::getInstance()->isFileExist(file)) << file;

    // Rectangles in the root's space: origin through the oven body, size as is.
    Node* oven = root->getChildByName("oven");
    // Only the corner goes through the oven's transform and the size is taken over unchanged, so
    // the result is right only while the oven is neither scaled nor turned against the root.
    auto inRoot = [&](float x, float y, float w, float h) {
        return Rect(root->convertToNodeSpace(oven->convertToWorldSpace(Vec2(x, y))), Size(w, h));
    };
    // In the oven's space the drop area spans x 120..590 and y 285..615. It lies wholly inside the
    // tap area, which spans x 75..635 and y 243..673.
    Rect drop = inRoot(120, 285, 470, 330);
    Rect doorTap = inRoot(75, 243, 560, 430);
    // The tray is moved to the oven's position: the root's origin.
    EXPECT_TRUE(drop.containsPoint(Vec2(0, 0)));
    // The closed door covers the tap area; the open one hangs clear of the
    // drop area; the switch is clear of both.
    Node* closed = root->getChildByName("oven_door_close");
    // An exact match, not just an overlap: moving the closed door or changing its picture's size
    // in the layout means changing the tap rectangle too.
    EXPECT_EQ(closed->getBoundingBox(), doorTap);
    EXPECT_FALSE(root->getChildByName("oven_door_open")->getBoundingBox().intersectsRect(drop));
    EXPECT_FALSE(sw->getBoundingBox().intersectsRect(doorTap));
    EXPECT_FALSE(sw->getBoundingBox().intersectsRect(drop));
    // The union with the switch's box equals the oven's own box only if the switch lies entirely
    // within the oven.
    EXPECT_TRUE(oven->getBoundingBox().unionWithRect(sw->getBoundingBox()).equals(oven->getBoundingBox()));
}

}  // namespace
