/*
 * Puts the button on a layer of a running scene and checks where it sits and which taps it counts.
 * Taps are given in positions worked out from the visible width, so the test holds for other
 * screen sizes. The click callback calls the manager, whose list of shows proves that the tap got
 * through.
 */
#include <gtest/gtest.h>

#include "BWVisibleRect.h"
#include "HostTest.h"
#include "VKXMoreGameButton.h"
#include "VKXMoreGameManager.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

namespace {

class VKXMoreGameButtonTest : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The manager is shared by the whole process, so shows left by an earlier test would spoil
        // the comparison.
        VKXMoreGameManager::getInstance()->reset();
        scene = kiln::Scene::create();
        runScene(scene);
        layer = kiln::Layer::create();
        scene->addChild(layer);
    }
    void TearDown() override
    {
        VKXMoreGameManager::getInstance()->reset();
        HostTest::TearDown();
    }
    kiln::Scene* scene = nullptr;
    kiln::Layer* layer = nullptr;
};

TEST_F(VKXMoreGameButtonTest, SitsInTheBottomRightCornerAndOpensThePanel)
{
    VKXMoreGameButton* button = VKXMoreGameButton::create(false);
    ASSERT_NE(button, nullptr);
    ASSERT_EQ(button->getContentSize(), kiln::Size(100, 100));
    button->setClickCall([] { VKXMoreGameManager::getInstance()->show(2); });
    button->showButton(layer, true);
    EXPECT_EQ(button->getParent(), layer);
    EXPECT_EQ(button->getLocalZOrder(), 9999);
    kiln::Size vis = director()->getVisibleSize();
    EXPECT_EQ(button->getPosition(), kiln::Vec2(vis.width - 50, 50));  // centred anchor

    // The game re-places it: 70 from the right, 150 from the bottom.
    BWVisibleRect::setPosition(button, 70, 150, BorderType::RIGHT, BorderType::BOTTOM);
    // The margins count to the button's edges and half its size, 50, is added: 70 + 50 from the
    // right, 150 + 50 from the bottom.
    EXPECT_EQ(button->getPosition(), kiln::Vec2(vis.width - 70 - 50, 200));

    tap(vis.width - 70 - 10, 160);  // inside
    EXPECT_EQ(button->getClickCount(), 1);
    EXPECT_EQ(VKXMoreGameManager::getInstance()->getShows(), std::vector<int>{2});
    tap(vis.width - 70 - 110, 160);  // just left of it
    EXPECT_EQ(button->getClickCount(), 1);

    // Hidden with its layer: no clicks.
    layer->setVisible(false);
    tap(vis.width - 70 - 10, 160);
    EXPECT_EQ(button->getClickCount(), 1);
}

}  // namespace
