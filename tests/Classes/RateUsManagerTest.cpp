#include "RateUsManager.h"

#include <string>
#include <vector>

#include "EngineTest.h"
#include "VKXInternalLibManager.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/node/LayerColor.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/platform/ValueMap.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using kiln::Node;
using kiln::Vec2;

// A running screen whose own full-screen listener counts the touches that
// reach it; the host's rating call is recorded. The screen is 640 x 960, so
// the 480 x 360 panel's lower-left corner is at (80, 300): rate at
// (450, 400), not now at (240, 400).
class RateUsManagerTest : public EngineTest {
protected:
    static constexpr float kRateX = 80 + 370, kNotNowX = 80 + 160, kButtonsY = 300 + 100;

    void SetUp() override
    {
        EngineTest::SetUp();
        VKXInternalLibManager::getInstance()->reset();
        VKXInternalLibManager::getInstance()->setRecording(true);
        manager()->rateCallback = nullptr;

        scene = kiln::Scene::create();
        Node* screen = Node::create();
        scene->addChild(screen);
        auto listener = kiln::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](kiln::Touch*, kiln::Event*) {
            ++touchesBelow;
            return true;
        };
        screen->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, screen);
        runScene(scene);
    }
    void TearDown() override
    {
        manager()->rateCallback = nullptr;
        VKXInternalLibManager::getInstance()->reset();
        EngineTest::TearDown();
    }

    static RateUsManager* manager() { return SingleTon<RateUsManager>::getInstance(); }
    static bool rated() { return kiln::UserDefault::getInstance()->getBoolForKey("rated", false); }
    static bool pageOpened() { return VKXInternalLibManager::getInstance()->wasCalled("rateUs"); }

    Node* overlay() const
    {
        for (Node* child : scene->getChildren())
            if (child->getLocalZOrder() == RateUsManager::kZOrder)
                return child;
        return nullptr;
    }
    // Sets a callback that records its answers.
    void listen()
    {
        manager()->rateCallback = [this](int answer) { answers.push_back(answer); };
    }

    kiln::Scene* scene = nullptr;
    int touchesBelow = 0;
    std::vector<int> answers;
};

TEST_F(RateUsManagerTest, OverlayLayout)
{
    manager()->showRateUs(false);
    Node* root = overlay();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), Node::create()->getTag());
    EXPECT_EQ(root->getPosition(), Vec2(320, 480));
    ASSERT_EQ(root->getChildrenCount(), 2u);

    auto* dim = dynamic_cast<kiln::LayerColor*>(root->getChildren()[0]);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(dim->getPosition(), Vec2(-320, -480));
    EXPECT_EQ(dim->getContentSize(), kiln::Size(640, 960));
    EXPECT_EQ(dim->getColor4B().a, 160);
    EXPECT_EQ(dim->getColor4B().r, 0);

    auto* panel = dynamic_cast<kiln::Sprite*>(root->getChildren()[1]);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPosition(), Vec2::ZERO);
    ASSERT_EQ(panel->getChildrenCount(), 2u);
    auto* rate = dynamic_cast<kiln::ui::Button*>(panel->getChildren()[0]);
    auto* notNow = dynamic_cast<kiln::ui::Button*>(panel->getChildren()[1]);
    ASSERT_TRUE(rate && notNow);
    EXPECT_EQ(rate->getNormalFile(), "dialog/btn_sure.png");
    EXPECT_EQ(rate->getPosition(), Vec2(370, 100));
    EXPECT_EQ(notNow->getNormalFile(), "dialog/btn_notnow.png");
    EXPECT_EQ(notNow->getPosition(), Vec2(160, 100));
}

TEST_F(RateUsManagerTest, AlreadyRatedAnswersNoAtOnceAndOnlyOnce)
{
    kiln::UserDefault::getInstance()->setBoolForKey("rated", true);
    listen();
    manager()->showRateUs(true);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(manager()->rateCallback);
    manager()->showRateUs(true);
    EXPECT_EQ(answers, std::vector<int>{0});

    // The home screen's rate button asks without the check: always shown.
    manager()->showRateUs(false);
    EXPECT_NE(overlay(), nullptr);
}

TEST_F(RateUsManagerTest, NotRatedYetTheCheckedPromptShows)
{
    listen();
    manager()->showRateUs(true);
    EXPECT_NE(overlay(), nullptr);
    EXPECT_TRUE(answers.empty());
}

TEST_F(RateUsManagerTest, RateAnswersFirstThenStoresThenOpensThePage)
{
    bool ratedAtAnswer = true, pageAtAnswer = true;
    manager()->rateCallback = [&](int answer) {
        answers.push_back(answer);
        ratedAtAnswer = rated();
        pageAtAnswer = pageOpened();
    };
    manager()->showRateUs(false);
    tap(kRateX, kButtonsY);
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(ratedAtAnswer);
    EXPECT_FALSE(pageAtAnswer);
    EXPECT_TRUE(rated());
    EXPECT_TRUE(pageOpened());
    EXPECT_FALSE(manager()->rateCallback);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(touchesBelow, 0);
    // Already in the settings file with no flush: a crash now keeps it, so
    // the prompt does not come back.
    kiln::ValueMap onDisk = kiln::FileUtils::getInstance()->getValueMapFromFile(kiln::UserDefault::getFilePath());
    EXPECT_TRUE(onDisk.at("rated").asBool());
}

TEST_F(RateUsManagerTest, NotNowAnswersNoAndStoresNothing)
{
    listen();
    manager()->showRateUs(false);
    tap(kNotNowX, kButtonsY);
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_FALSE(rated());
    EXPECT_FALSE(pageOpened());
    EXPECT_FALSE(manager()->rateCallback);
    EXPECT_EQ(overlay(), nullptr);
}

TEST_F(RateUsManagerTest, WithoutACallbackTheButtonsStillClose)
{
    manager()->showRateUs(false);
    tap(kNotNowX, kButtonsY);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_FALSE(rated());

    manager()->showRateUs(false);
    tap(kRateX, kButtonsY);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_TRUE(rated());
    EXPECT_TRUE(pageOpened());
}

TEST_F(RateUsManagerTest, TouchesOutsideTheButtonsGoNowhere)
{
    listen();
    manager()->showRateUs(false);
    tap(320, 100);  // on the dim layer
    tap(320, 600);  // on the panel
    EXPECT_EQ(touchesBelow, 0);
    EXPECT_TRUE(answers.empty());

    // Pressed on rate, released off it: nothing, and the prompt stays.
    touchDown(0, kRateX, kButtonsY);
    stepFrames(1);
    touchMove(0, kRateX, 800);
    stepFrames(1);
    touchUp(0, kRateX, 800);
    stepFrames(1);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(rated());
    EXPECT_NE(overlay(), nullptr);

    // Once closed, the screen below hears touches again.
    tap(kNotNowX, kButtonsY);
    stepFrames(1);
    tap(320, 100);
    EXPECT_EQ(touchesBelow, 1);
}
