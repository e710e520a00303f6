// The category bar: its row of buttons for a few and for many categories,
// the teaser scroll after each load, choosing by tap and from code, and the
// paths no screen takes yet (box mode, paging, the drop-in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/ExpandScrollView.h"
#include "Scenes/Decorate/DecTypeScrollView.h"
#include "Unit/TouchLayer.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/ui/Button.h"

using namespace kiln;
using kiln::ui::Button;

namespace {

const char* const kIconPath = "content/category/icon/";
const char* const kCategories[] = {"icing", "fruit", "candy", "sprinkle", "plate", "sticker", "topper"};
// The pack's buttons are 100 x 100; the screen's bar is 640 x 300 with a
// margin of 30.
constexpr float kButton = 100;
constexpr float kMargin = 30;
const Vec2 kBarAt(0, 600);

std::vector<DecorateTypeConfigData> records(size_t count)
{
    std::vector<DecorateTypeConfigData> list;
    for (size_t i = 0; i < count; ++i) {
        DecorateTypeConfigData record;
        record.decTypeName = std::string(kCategories[i]) + "_1_heart";
        record.decPath = record.decTypeName;
        record.decIconName = kCategories[i];
        list.push_back(record);
    }
    return list;
}

struct Choice {
    int index;
    std::string typeName;
    bool flag;
};

class DecTypeScrollViewTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        // Under the bar, as on the decorating screen.
        touchLayer = TouchLayer::create();
        touchLayer->touchBeganCallback = [this](Touch*, Event*) { ++touchLayerBegan; };
        layer->addChild(touchLayer);
        runScene(scene);
    }

    DecTypeScrollView* addBar(size_t count, DecTypeScrollView::Direction direction = DecTypeScrollView::HORIZONTAL,
                              bool singleAsset = true)
    {
        DecTypeScrollView* bar = DecTypeScrollView::createWithSize(Size(640, 300));
        bar->iconPath = kIconPath;
        bar->setSingleAsset(singleAsset);
        bar->setMargin(kMargin);
        bar->setDirection(direction);
        bar->setSelectedAnimate(true);
        bar->selectCallback = [this](int index, DecorateTypeConfigData record, bool flag) {
            choices.push_back({index, record.decTypeName, flag});
        };
        bar->setPosition(kBarAt);
        // Loaded before it is on the stage, as the decorating screen builds it.
        bar->loadType(records(count));
        layer->addChild(bar, 11);
        return bar;
    }

    static Button* button(DecTypeScrollView* bar, int index)
    {
        return dynamic_cast<Button*>(bar->getScrollView()->getInnerContainer()->getChildByTag(index));
    }
    static Vec2 worldCentre(Button* b) { return b->getParent()->convertToWorldSpace(b->getPosition()); }
    static float innerX(DecTypeScrollView* bar) { return bar->getScrollView()->getInnerContainerPosition().x; }
    static bool highlighted(Button* b)
    {
        const std::string& file = b->getNormalFile();
        return file.size() > 6 && file.compare(file.size() - 6, 6, "_h.png") == 0;
    }
    void tapButton(DecTypeScrollView* bar, int index)
    {
        Vec2 at = worldCentre(button(bar, index));
        tap(at.x, at.y);
    }

    Layer* layer = nullptr;
    TouchLayer* touchLayer = nullptr;
    int touchLayerBegan = 0;
    std::vector<Choice> choices;
};

struct RowCase {
    size_t count;
    float firstX;
    float innerWidth;
};

TEST_F(DecTypeScrollViewTest, TheRowStartsFurtherInAndOutgrowsTheBarFromFiveCategories)
{
    const RowCase cases[] = {
        // Fits: no indent, and the container is the bar.
        {3, kMargin + kButton / 2, 640},
        // Four: still no indent; w / 2 + 4 (w + margin) = 570 is grown to the bar.
        {4, kMargin + kButton / 2, 640},
        // w / 2 + 5 (w + margin), 40 short of the row's right end at 740.
        {5, 90 + kMargin + kButton / 2, kButton / 2 + 5 * (kButton + kMargin)},
        {7, 90 + kMargin + kButton / 2, 960},
    };
    for (const RowCase& c : cases) {
        DecTypeScrollView* bar = addBar(c.count);
        ASSERT_EQ(bar->getTypes().size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            Button* b = button(bar, static_cast<int>(i));
            ASSERT_NE(b, nullptr) << c.count << " records, button " << i;
            EXPECT_FLOAT_EQ(b->getPositionX(), c.firstX + (kButton + kMargin) * static_cast<float>(i)) << c.count;
            EXPECT_FLOAT_EQ(b->getPositionY(), 150) << c.count;
            EXPECT_EQ(b->getNormalFile(), std::string(kIconPath) + kCategories[i] + ".png");
        }
        EXPECT_FLOAT_EQ(bar->getScrollView()->getInnerContainerSize().width, c.innerWidth) << c.count;
        bar->removeFromParent();
    }
}

TEST_F(DecTypeScrollViewTest, TheTeaserScrollsToTheEndAndBackAfterEveryLoad)
{
    // Three buttons fit: the teaser moves nothing.
    DecTypeScrollView* few = addBar(3);
    runFor(2.0f);
    EXPECT_FLOAT_EQ(innerX(few), 0);
    few->removeFromParent();

    DecTypeScrollView* bar = addBar(7);
    runFor(1.0f);
    EXPECT_LT(innerX(bar), 0);
    // Loading again starts the teaser afresh, without the way back of the
    // first one.
    bar->loadType(bar->getTypes());
    EXPECT_FLOAT_EQ(innerX(bar), 0);
    runFor(2.0f);
    EXPECT_FLOAT_EQ(innerX(bar), -320);
    // The row ends 40 points short of its buttons: the last one's centre
    // stands 10 points inside the bar, its right half cut off.
    EXPECT_FLOAT_EQ(worldCentre(button(bar, 6)).x, 630);
    runFor(0.4f);
    EXPECT_FLOAT_EQ(innerX(bar), -320);
    runFor(0.2f);
    EXPECT_GT(innerX(bar), -320);
    runFor(1.9f);
    EXPECT_FLOAT_EQ(innerX(bar), 0);
}

TEST_F(DecTypeScrollViewTest, TheFirstButtonCanBeChosenFromCodeOnlyWhileInView)
{
    DecTypeScrollView* bar = addBar(7);
    // 2.0 s: the row is at its right end and button 0 is out of view.
    runFor(2.0f);
    clearLog();
    bar->selectBtn(0);
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(bar->getSelectedButton(), nullptr);
    EXPECT_EQ(countLogged("touch no in scrollview"), 1);

    // 3.0 s, as the decorating screen asks: the way back has brought it in.
    runFor(1.0f);
    bar->selectBtn(0);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0].index, 0);
    EXPECT_EQ(choices[0].typeName, "icing_1_heart");
    EXPECT_TRUE(choices[0].flag);
    Button* first = button(bar, 0);
    EXPECT_EQ(bar->getSelectedButton(), first);
    EXPECT_EQ(first->getNormalFile(), "content/category/icon/icing_h.png");
    // Nothing moves until the lift is asked for.
    runFor(0.5f);
    EXPECT_FLOAT_EQ(first->getPositionY(), 150);
    bar->showSelectedAnimation();
    runFor(0.5f);
    EXPECT_FLOAT_EQ(first->getPositionY(), 170);

    // Indices without a button change nothing and say nothing.
    clearLog();
    bar->selectBtn(7);
    bar->selectBtn(-1);
    EXPECT_EQ(choices.size(), 1u);
    EXPECT_EQ(bar->getSelectedButton(), first);
    EXPECT_EQ(countLogged("touch no in scrollview"), 0);
}

TEST_F(DecTypeScrollViewTest, ABarelyShownButtonIsChosenByItsMiddle)
{
    // Button 0's centre is at 170 in the row; the probe points lie on its
    // vertical middle line.
    const struct {
        float innerX;
        bool chosen;
    } cases[] = {{-169, true}, {-171, false}};
    for (const auto& c : cases) {
        DecTypeScrollView* bar = addBar(7);
        bar->getScrollView()->stopAutoScroll();
        bar->getScrollView()->setInnerContainerPosition(Vec2(c.innerX, 0));
        choices.clear();
        bar->selectBtn(0);
        EXPECT_EQ(choices.size(), c.chosen ? 1u : 0u) << c.innerX;
        bar->removeFromParent();
    }
}

TEST_F(DecTypeScrollViewTest, TapsKeepExactlyOneButtonHighlightedAndLifted)
{
    DecTypeScrollView* bar = addBar(3);
    tapButton(bar, 1);
    tapButton(bar, 2);
    runFor(0.6f);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].index, 1);
    EXPECT_EQ(choices[1].index, 2);
    EXPECT_EQ(choices[1].typeName, "candy_1_heart");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(highlighted(button(bar, i)), i == 2) << i;
        EXPECT_FLOAT_EQ(button(bar, i)->getPositionY(), i == 2 ? 170 : 150) << i;
    }
    // The chosen button again: nothing.
    tapButton(bar, 2);
    runFor(0.6f);
    EXPECT_EQ(choices.size(), 2u);
    EXPECT_FLOAT_EQ(button(bar, 2)->getPositionY(), 170);
    // The bar swallows its taps, also those between its buttons; the layer
    // under it sees a tap beside it.
    tap(320, kBarAt.y + 50);
    EXPECT_EQ(touchLayerBegan, 0);
    tap(320, kBarAt.y - 50);
    EXPECT_EQ(touchLayerBegan, 1);

    // A load forgets the choice.
    bar->loadType(bar->getTypes());
    EXPECT_EQ(bar->getSelectedButton(), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(highlighted(button(bar, i))) << i;
    tapButton(bar, 2);
    EXPECT_EQ(choices.size(), 3u);
}

TEST_F(DecTypeScrollViewTest, ADragThatScrollsTheRowChoosesNothing)
{
    DecTypeScrollView* bar = addBar(7);
    runFor(4.6f);  // the teaser is over
    Vec2 at = worldCentre(button(bar, 1));
    touchDown(0, at.x, at.y);
    stepFrames(1);
    touchMove(0, at.x - 30, at.y);
    stepFrames(1);
    touchUp(0, at.x - 30, at.y);
    stepFrames(1);
    EXPECT_TRUE(choices.empty());
    EXPECT_LE(innerX(bar), -30);  // it scrolled (and may glide on)
    EXPECT_EQ(touchLayerBegan, 0);
}

TEST_F(DecTypeScrollViewTest, CodeLeavesTheButtonChosenBeforeAsItWas)
{
    // A tap lifts button 1; a choice from code a moment later stops that
    // lift where it is and leaves its highlight.
    DecTypeScrollView* bar = addBar(3);
    tapButton(bar, 1);
    runFor(0.2f);
    bar->selectBtn(0);
    bar->showSelectedAnimation();
    runFor(0.6f);
    Button* before = button(bar, 1);
    EXPECT_TRUE(highlighted(before));
    EXPECT_GT(before->getPositionY(), 150);
    EXPECT_LT(before->getPositionY(), 170);
    EXPECT_TRUE(highlighted(button(bar, 0)));
    EXPECT_FLOAT_EQ(button(bar, 0)->getPositionY(), 170);
    EXPECT_EQ(bar->getSelectedButton(), button(bar, 0));
}

TEST_F(DecTypeScrollViewTest, AVerticalBarPutsTheFirstCategoryOnTop)
{
    DecTypeScrollView* bar = addBar(5, DecTypeScrollView::VERTICAL);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(button(bar, i)->getPositionX(), 320) << i;
        EXPECT_FLOAT_EQ(button(bar, i)->getPositionY(), 50 + 20 + 130 * static_cast<float>(4 - i)) << i;
    }
    ExpandScrollView* view = bar->getScrollView();
    EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 130 * 5 + 20);
    // The teaser runs down to the bottom and back up.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 300 - 670);
    runFor(2.0f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 0);
    runFor(2.6f);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, 300 - 670);
}

TEST_F(DecTypeScrollViewTest, BoxModeShowsTheIconInACommonBox)
{
    DecTypeScrollView* bar = addBar(3, DecTypeScrollView::HORIZONTAL, false);
    Button* fruit = button(bar, 1);
    EXPECT_EQ(fruit->getNormalFile(), "content/category/icon/box_1_1.png");
    Node* content = fruit->getChildByName("content");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->getDescriptionPicture(), "content/category/icon/fruit.png");
    EXPECT_EQ(content->getPosition(), Vec2(50, 50));

    tapButton(bar, 1);
    EXPECT_EQ(fruit->getNormalFile(), "content/category/icon/box_1_2.png");
    bar->selectBtn(2);
    EXPECT_EQ(button(bar, 2)->getNormalFile(), "content/category/icon/dec_icon_h.png");
    tapButton(bar, 0);
    EXPECT_EQ(button(bar, 2)->getNormalFile(), "content/category/icon/box_1_1.png");
    EXPECT_EQ(choices.size(), 3u);
}

TEST_F(DecTypeScrollViewTest, HiddenButtonsDropBackInDisabledWhileTheyFall)
{
    DecTypeScrollView* bar = addBar(3);
    bar->hideAll();
    EXPECT_FLOAT_EQ(button(bar, 0)->getPositionY(), 150 + 2 * 960);
    bar->showAll();
    runFor(1.5f);
    EXPECT_FALSE(button(bar, 0)->isEnabled());
    runFor(1.6f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(button(bar, i)->getPositionY(), 150) << i;
        EXPECT_TRUE(button(bar, i)->isEnabled()) << i;
    }
}

TEST_F(DecTypeScrollViewTest, PagingStepsAndPagingButtonsRest)
{
    DecTypeScrollView* bar = addBar(7);
    runFor(4.6f);  // the teaser is over
    // (640 - 0) x 100 / 960.
    EXPECT_EQ(bar->getPercent(), 66);
    Button* down = Button::create("content/category/icon/fruit.png");
    down->setName("down");
    layer->addChild(down);
    bar->_onButtonCallback(down, ui::Widget::TouchEventType::BEGAN);
    EXPECT_TRUE(down->isEnabled());
    bar->_onButtonCallback(down, ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(down->isEnabled());
    runFor(1.0f);
    EXPECT_TRUE(down->isEnabled());
    // Ten per cent on, in the view's own measure of the scroll range.
    EXPECT_NEAR(innerX(bar), -320 * 0.76f, 0.01f);

    Button* up = Button::create("content/category/icon/fruit.png");
    up->setName("up");
    layer->addChild(up);
    bar->_onButtonCallback(up, ui::Widget::TouchEventType::ENDED);
    runFor(1.0f);
    // (640 + 243.2) x 100 / 960 = 92, less 10.
    EXPECT_NEAR(innerX(bar), -320 * 0.82f, 0.01f);

    // Upright and no taller than the bar: nothing to page.
    DecTypeScrollView* upright = addBar(3, DecTypeScrollView::VERTICAL);
    EXPECT_EQ(upright->getPercent(), 0);
    upright->scrollToNext();
    runFor(1.0f);
    EXPECT_EQ(upright->getPercent(), 0);
}

TEST_F(DecTypeScrollViewTest, TheChosenButtonsWorldPlace)
{
    DecTypeScrollView* bar = addBar(3);
    EXPECT_EQ(bar->getWorldItemPos(), Vec2(0, 0));
    tapButton(bar, 1);
    runFor(0.6f);
    EXPECT_EQ(bar->getWorldItemPos(), Vec2(210, kBarAt.y + 170));
}

}  // namespace
