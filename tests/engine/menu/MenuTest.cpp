/*
 * Drives a menu with simulated touches above a layer that counts the touches reaching it, so a
 * test sees both which item fired and whether the touch was swallowed. The fixture puts the layer
 * into the scene before the menu and records the sender of each activation. Tests step a frame
 * after touches before they look at the outcome. The last two tests do without the fixture and
 * check alignment sums and item pictures by direct calls.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/menu/Menu.h"
#include "kiln/menu/MenuItemImage.h"
#include "kiln/menu/MenuItemSprite.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// A full-window layer under the menu that claims whatever reaches it.
class Catcher : public Layer {
public:
    KILN_CREATE_FUNC(Catcher)
    bool init() override
    {
        Layer::init();
        // Without this the layer would get no touches, and the checks that began is still 0 would
        // prove nothing.
        setTouchEnabled(true);
        return true;
    }
    bool onTouchBegan(Touch*, Event*) override
    {
        ++began;
        return true;
    }
    // Touches that got past the menu. It is not reset within a test, so later checks count on from
    // earlier ones.
    int began = 0;
};

// Two 160 x 80 buttons 30 points apart, centred on (320, 200): "yes" spans
// x 145..305, "no" 335..495, both y 160..240.
class MenuTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        catcher = Catcher::create();
        scene->addChild(catcher);
        // Both items share this callback, so activated lists the senders in the order they fired.
        auto record = [this](Ref* sender) { activated.push_back(sender); };
        yes = MenuItemImage::create("dialog/btn_yes.png", "dialog/btn_yes.png", record);
        no = MenuItemImage::create("dialog/btn_no.png", "dialog/btn_no.png", record);
        yes->setTag(99);
        no->setTag(1);
        menu = Menu::create(yes, no, nullptr);
        // The row is 160 + 30 + 160 = 350 wide and starts at -175, which puts the item centres at
        // -95 and 95. With the menu at x 320 they lie at 225 and 415, hence the 225 in the touches
        // below.
        menu->alignItemsHorizontallyWithPadding(30);
        menu->setPosition(320, 200);
        scene->addChild(menu);
        runScene(scene);
    }

    Catcher* catcher = nullptr;
    Menu* menu = nullptr;
    MenuItemImage* yes = nullptr;
    MenuItemImage* no = nullptr;
    std::vector<Ref*> activated;
};

}  // namespace

TEST_F(MenuTest, ActivatesOnReleaseOverTheSameItemAndSwallowsTheTouch)
{
    ASSERT_EQ(Size(160, 80), yes->getContentSize());
    EXPECT_NE(std::string::npos, yes->getDescriptionPicture().find("btn_yes.png"));
    touchDown(0, 225, 200);
    stepFrames(1);
    EXPECT_TRUE(yes->isSelected());
    EXPECT_EQ(yes, menu->getSelectedItem());
    EXPECT_TRUE(activated.empty());  // not on the press
    // Lifted a little away from the press but still over "yes", which must count as the same item.
    touchUp(0, 230, 210);
    stepFrames(1);
    ASSERT_EQ(1u, activated.size());
    EXPECT_EQ(yes, activated[0]);
    EXPECT_EQ(99, static_cast<Node*>(activated[0])->getTag());
    EXPECT_FALSE(yes->isSelected());
    EXPECT_EQ(0, catcher->began);

    // Near a corner of "no", to show that the whole rectangle reacts and not just its middle.
    tap(480, 170);
    ASSERT_EQ(2u, activated.size());
    EXPECT_EQ(no, activated[1]);
    EXPECT_EQ(0, catcher->began);
}

TEST_F(MenuTest, ReleasedAwayFromThePressedItemActivatesNothing)
{
    touchDown(0, 225, 200);
    stepFrames(1);
    // At y 300 the touch is above the item's upper edge at 240.
    touchMove(0, 225, 300);  // off the item: it no longer looks pressed
    stepFrames(1);
    EXPECT_FALSE(yes->isSelected());
    touchMove(0, 226, 201);  // back on it
    stepFrames(1);
    EXPECT_TRUE(yes->isSelected());
    touchMove(0, 225, 300);
    stepFrames(1);
    touchUp(0, 225, 300);
    stepFrames(1);

    // Pressed on one item, lifted over the other.
    touchDown(0, 225, 200);
    stepFrames(1);
    touchMove(0, 400, 200);
    stepFrames(1);
    // The touch belongs to the item it began on, so sliding onto another one does not select that
    // one.
    EXPECT_FALSE(no->isSelected());
    touchUp(0, 400, 200);
    stepFrames(1);

    touchDown(0, 225, 200);
    // The cancel follows with no frame in between, so press and cancel may be handled together.
    touchCancel(0, 225, 200);
    stepFrames(1);

    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(nullptr, menu->getSelectedItem());
    // The menu claimed each press, so the layer sees none of these touches, even those that ended
    // off the items.
    EXPECT_EQ(0, catcher->began);
}

TEST_F(MenuTest, DisabledMenuItemOrHiddenMenuDoesNothingAndLetsTheTouchThrough)
{
    menu->setEnabled(false);
    EXPECT_FALSE(menu->isEnabled());
    tap(225, 200);
    EXPECT_TRUE(activated.empty());
    // The tap hits "yes", yet a disabled menu leaves it to the layer below.
    EXPECT_EQ(1, catcher->began);

    menu->setEnabled(true);
    yes->setEnabled(false);
    tap(225, 200);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(2, catcher->began);

    menu->setVisible(false);
    // This lands on "no", which is still enabled, so only the hidden menu can be what stops it.
    tap(400, 200);
    EXPECT_TRUE(activated.empty());
    EXPECT_EQ(3, catcher->began);

    menu->setVisible(true);
    tap(10, 10);  // misses every item
    EXPECT_EQ(4, catcher->began);

    // Disabled between press and release: nothing fires.
    touchDown(0, 400, 200);
    stepFrames(1);
    menu->setEnabled(false);
    touchUp(0, 400, 200);
    stepFrames(1);
    EXPECT_TRUE(activated.empty());
}

TEST_F(MenuTest, ACallbackMayRemoveItsMenu)
{
    // Keeps the menu alive once the scene has let go of it; without this the checks below would
    // read through a dangling pointer.
    RefPtr<Menu> held(menu);  // to look at it afterwards
    // Replaces the recording callback. It runs while the menu is still handling the release, so
    // the menu must survive its own removal there.
    no->setCallback([this](Ref*) { menu->removeFromParent(); });
    tap(400, 200);
    EXPECT_EQ(nullptr, held->getParent());
    // The one reference left is held's: neither the scene nor the touch handling still keeps the
    // menu.
    EXPECT_EQ(1u, held->getReferenceCount());
    stepFrames(1);
}

TEST(MenuAlignTest, ItemsAreCentredOnTheMenusOrigin)
{
    struct Case {
        std::vector<Size> sizes;
        float padding;
        // The third case is 100 + 40 + 60 + 2 * 10 = 220 wide and starts at -110. The items span
        // -110..-10, 0..40 and 50..110, so their centres are -60, 20 and 80.
        std::vector<float> expected;  // x in a row (and, mirrored, y in a column)
    };
    const Case cases[] = {
        {{{160, 80}, {160, 80}}, 30, {-95, 95}},
        {{{100, 50}}, 30, {0}},
        {{{100, 50}, {40, 50}, {60, 50}}, 10, {-60, 20, 80}},
    };
    for (const Case& c : cases) {
        std::vector<MenuItem*> row, column;
        for (const Size& s : c.sizes) {
            row.push_back(MenuItem::create());
            row.back()->setContentSize(s);
            column.push_back(MenuItem::create());
            // Width and height are swapped, so the column's heights equal the row's widths and the
            // same expected numbers serve both, negated for y.
            column.back()->setContentSize(Size(s.height, s.width));
        }
        Menu* across = Menu::createWithArray(row);
        across->alignItemsHorizontallyWithPadding(c.padding);
        Menu* down = Menu::createWithArray(column);
        down->alignItemsVerticallyWithPadding(c.padding);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(Vec2(c.expected[i], 0), row[i]->getPosition()) << i;
            EXPECT_EQ(Vec2(0, -c.expected[i]), column[i]->getPosition()) << i;  // first at the top
        }
    }
    // Scaled items take their drawn width.
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    a->setContentSize(Size(100, 10));
    b->setContentSize(Size(100, 10));
    b->setScale(0.5f);
    // The halved item counts as 50 wide, so the row is 150 wide from -75: centres at -75 + 50 =
    // -25 and 25 + 25 = 50.
    Menu::create(a, b)->alignItemsHorizontallyWithPadding(0);
    EXPECT_EQ(Vec2(-25, 0), a->getPosition());
    EXPECT_EQ(Vec2(50, 0), b->getPosition());
}

TEST(MenuItemSpriteTest, ShowsTheSelectedPictureWhilePressedAndGreysWhenDisabled)
{
    Sprite* normal = Sprite::create();
    Sprite* selected = Sprite::create();
    normal->setContentSize(Size(50, 20));
    MenuItemSprite* item = MenuItemSprite::create(normal, selected);
    EXPECT_EQ(Size(50, 20), item->getContentSize());
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());
    item->selected();
    EXPECT_FALSE(normal->isVisible());
    EXPECT_TRUE(selected->isVisible());
    item->unselected();
    EXPECT_TRUE(normal->isVisible());

    item->setEnabled(false);
    EXPECT_TRUE(normal->isVisible());
    // With no disabled picture the normal one stays visible and is tinted grey instead.
    EXPECT_EQ(Color3B::GRAY, normal->getColor());
    item->setEnabled(true);
    EXPECT_EQ(Color3B::WHITE, normal->getColor());

    Sprite* disabled = Sprite::create();
    item->setDisabledImage(disabled);
    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Once a disabled picture exists the normal one is hidden, and it must not keep a grey tint.
    EXPECT_EQ(Color3B::WHITE, normal->getColor());

    int calls = 0;
    item->setCallback([&calls](Ref*) { ++calls; });
    item->activate();
    EXPECT_EQ(0, calls);  // disabled
    item->setEnabled(true);
    item->activate();
    EXPECT_EQ(1, calls);
}
