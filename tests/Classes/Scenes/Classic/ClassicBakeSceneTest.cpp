#include "Scenes/Classic/ClassicBakeScene.h"

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/DragNode.h"
#include "Depends/Extension/ProgressBar.h"
#include "Depends/Utils/GameDataManager.h"
#include "GuideLayer.h"
#include "Scenes/Caramel/CaramelDisplayScene.h"
#include "Scenes/Classic/OvenNode.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Start/HomeScene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// On the 640 x 960 screen: the tray rests at (320, 230), the oven stands at
// (320, 400) and its food drop area runs from (85, 305) to (555, 635).
const Vec2 kTrayRest(320, 230);
const Vec2 kOvenPlace(320, 400);
const Vec2 kScreenCentre(320, 480);

Vec2 worldPosition(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

}  // namespace

class ClassicBakeSceneTest : public ScreenTest {
protected:
    // Builds the screen for the food and records the oven's reports ahead of
    // the screen's own handling of them.
    ClassicBakeScene* openOven(int kind, int shape = 1)
    {
        GameDataManager::getInstance()->foodType = kind;
        GameDataManager::getInstance()->shapeIndex = shape;
        runScene(ClassicBakeScene::scene());
        screen = running<ClassicBakeScene>();
        if (!screen)
            return nullptr;
        OvenNode* oven = screen->getOven();
        auto own = oven->stateCallback;
        oven->stateCallback = [this, own](OvenNode::State state) {
            reports.push_back(state);
            if (own)
                own(state);
        };
        return screen;
    }

    // Moves the tray's centre from where it is to `to` with one finger.
    void dragTrayTo(const Vec2& to)
    {
        const Vec2 from = worldPosition(screen->getTray());
        touchDown(0, from.x, from.y);
        stepFrames(1);
        for (int step = 1; step <= 4; ++step) {
            const Vec2 at = from + (to - from) * (static_cast<float>(step) / 4);
            touchMove(0, at.x, at.y);
            stepFrames(1);
        }
        touchUp(0, to.x, to.y);
        stepFrames(1);
    }

    void tapSwitch()
    {
        const Vec2 at = screen->getOven()->getSwitchWorldPosition();
        tap(at.x, at.y);
    }

    // From the screen's entry: the tray arrives and goes into the oven.
    void putTrayIn()
    {
        runFor(1.0f);
        dragTrayTo(kOvenPlace);
        runFor(0.6f);
    }

    // Switches the oven on and runs until it reports the bake done; gives
    // the frames that took (counted from the press), or -1 after 12 s.
    int bake()
    {
        tapSwitch();
        int frames = 0;
        while (reports.empty() || reports.back() != OvenNode::kBakeOK) {
            if (frames > 720)
                return -1;
            stepFrames(1);
            ++frames;
        }
        return frames;
    }

    bool switchEnabled() const { return screen->getOven()->getSwitch()->isTouchEnabled(); }
    bool hintShown() const { return screen->getGuideLayer()->getChildrenCount() > 0; }

    ClassicBakeScene* screen = nullptr;
    std::vector<int> reports;
};

// ---------------------------------------------------------------- pictures

struct LineRow {
    int kind;
    int shape;
    const char* tray;
    const char* bakedTray;
    const char* voice;
    // Empty: no separate cookies (the caramel tray).
    const char* cookie;
    const char* bakedCookie;
    // A log line the row must produce, or "".
    const char* logged;
};

class ClassicBakeLineTest : public ClassicBakeSceneTest, public ::testing::WithParamInterface<LineRow> {};

// The tray and its cookies per line, raw and baked, and the line's voice.
// Kind and shape are read once: changing them after the build changes
// nothing. Outside the tables a name is logged and the picture stays empty.
TEST_P(ClassicBakeLineTest, TrayAndCookiesOfTheLine)
{
    const LineRow& row = GetParam();
    ASSERT_NE(openOven(row.kind, row.shape), nullptr);
    GameDataManager::getInstance()->foodType = row.kind == 5 ? 0 : 5;
    GameDataManager::getInstance()->shapeIndex = 4;

    const std::string folder = row.kind == 5 ? "content/make/caramel/make4/" : "content/make/classic/make4/";
    EXPECT_EQ(screen->getExPath(), folder);
    EXPECT_EQ(screen->foodType, row.kind);
    EXPECT_EQ(screen->shapeIndex, row.shape);
    DragNode* tray = screen->getTray();
    ASSERT_NE(tray, nullptr);
    EXPECT_EQ(tray->getDragSprite()->getDescriptionPicture(), row.tray);
    if (*row.logged) {
        EXPECT_GE(countLogged(row.logged), 1);
    }

    const std::vector<RefPtr<Sprite>>& cookies = screen->getCookies();
    const bool separate = *row.cookie || *row.logged;
    ASSERT_EQ(cookies.size(), separate ? 4u : 0u);
    const Vec2 places[] = {{-100, -30}, {100, -30}, {-80, 80}, {80, 80}};
    const Vec2 scales[] = {{0.8f, 0.65f}, {0.8f, 0.65f}, {0.78f, 0.52f}, {0.78f, 0.52f}};
    for (size_t i = 0; i < cookies.size(); ++i) {
        EXPECT_EQ(cookies[i]->getParent(), tray);
        EXPECT_EQ(cookies[i]->getPosition(), places[i]);
        EXPECT_FLOAT_EQ(cookies[i]->getScaleX(), scales[i].x);
        EXPECT_FLOAT_EQ(cookies[i]->getScaleY(), scales[i].y);
        EXPECT_EQ(cookies[i]->getDescriptionPicture(), row.cookie);
    }

    runFor(1.0f);
    EXPECT_EQ(countEffect(std::string("sound/") + row.voice), 1);

    screen->getOven()->bakeOK();
    EXPECT_EQ(tray->getDragSprite()->getDescriptionPicture(), row.bakedTray);
    for (size_t i = 0; i < cookies.size(); ++i) {
        EXPECT_EQ(cookies[i]->getDescriptionPicture(), row.bakedCookie);
        EXPECT_FLOAT_EQ(cookies[i]->getScaleX(), scales[i].x / 2);
        EXPECT_FLOAT_EQ(cookies[i]->getScaleY(), scales[i].y / 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ClassicBakeLineTest,
    ::testing::Values(
        LineRow{0, 0, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "content/make/classic/make3/round/1_1.png",
                "content/make/classic/dec/round_1.png", ""},
        LineRow{1, 5, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "content/make/classic/make3/tree/2_1.png",
                "content/make/classic/dec/tree_2.png", ""},
        LineRow{2, 2, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "content/make/classic/make3/cat/3_1.png", "content/make/classic/dec/cat_3.png",
                ""},
        LineRow{3, 1, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "content/make/classic/make3/heart/4_1.png",
                "content/make/classic/dec/heart_4.png", ""},
        // Chocolate chips use no shape.
        LineRow{4, 3, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "content/make/classic/make3/chocolate_chips/chocolatechip_2.png",
                "content/make/classic/dec/chocolate_chip.png", ""},
        LineRow{5, 1, "content/make/caramel/make4/plate_cookie.png", "content/make/caramel/make4/plate_cookie1.png",
                "vo_caramel_bake.mp3", "", "", ""},
        // Outside the tables.
        LineRow{2, 6, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "", "", "no shapeNames at index 6"},
        LineRow{7, 1, "content/make/classic/make4/plate.png", "content/make/classic/make4/plate.png",
                "vo_bake_cookies.mp3", "", "", "no cookie pictures for food kind 7"}),
    [](const ::testing::TestParamInfo<LineRow>& info) {
        return "kind" + std::to_string(info.param.kind) + "shape" + std::to_string(info.param.shape);
    });

// ---------------------------------------------------------------- the tray

TEST_F(ClassicBakeSceneTest, TraySlidesInThenTakesTheDrag)
{
    ASSERT_NE(openOven(1), nullptr);
    DragNode* tray = screen->getTray();
    EXPECT_EQ(tray->getName(), "tray");
    EXPECT_EQ(worldPosition(tray), Vec2(320 - 640, 230));
    EXPECT_FALSE(tray->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/present_in.mp3"), 1);
    EXPECT_EQ(worldPosition(screen->getOven()), kOvenPlace);
    EXPECT_FALSE(switchEnabled());

    runFor(0.9f);
    EXPECT_FALSE(tray->getTouchEnabled());
    EXPECT_FALSE(hintShown());
    runFor(0.1f);
    EXPECT_EQ(worldPosition(tray), kTrayRest);
    EXPECT_EQ(tray->getOrgPosition(), kTrayRest);
    EXPECT_TRUE(tray->getTouchEnabled());
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(countEffect("sound/vo_bake_cookies.mp3"), 1);
    // The switch takes no press before the tray is in.
    tapSwitch();
    EXPECT_TRUE(reports.empty());
}

// The tray's centre decides: just left of the drop area it stays where it
// was let go and can be dragged again; on the oven's place it goes in.
TEST_F(ClassicBakeSceneTest, DropCountsOnlyWithTheCentreInTheDoor)
{
    ASSERT_NE(openOven(3, 1), nullptr);
    runFor(1.0f);
    DragNode* tray = screen->getTray();

    const Vec2 justOutside(84.5f, 400);
    dragTrayTo(justOutside);
    runFor(1.0f);
    EXPECT_EQ(worldPosition(tray), justOutside);
    EXPECT_TRUE(tray->getTouchEnabled());
    EXPECT_TRUE(reports.empty());
    EXPECT_FALSE(switchEnabled());

    // Far enough to be a drag, not a click.
    const Vec2 justInside(85.5f, 420);
    dragTrayTo(justInside);
    EXPECT_FALSE(tray->getTouchEnabled());
    EXPECT_FALSE(hintShown());
    runFor(0.5f);
    OvenNode* oven = screen->getOven();
    EXPECT_EQ(reports, (std::vector<int>{1}));
    EXPECT_EQ(tray->getParent(), oven->getLayoutRoot());
    EXPECT_EQ(tray->getLocalZOrder(), 1);
    EXPECT_EQ(tray->getPosition(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(tray->getScale(), 0.6f);
    EXPECT_TRUE(oven->getDoorCloseSprite()->isVisible());
    EXPECT_TRUE(switchEnabled());
    EXPECT_TRUE(hintShown());
}

// ---------------------------------------------------------------- baking

TEST_F(ClassicBakeSceneTest, BakesTenSecondsThenTheTrayComesOutAndDecoratingFollows)
{
    ASSERT_NE(openOven(0, 0), nullptr);
    putTrayIn();
    OvenNode* oven = screen->getOven();
    DragNode* tray = screen->getTray();
    ASSERT_EQ(tray->getParent(), oven->getLayoutRoot());

    tapSwitch();
    ASSERT_EQ(reports.back(), OvenNode::kSwitchedOn);
    ProgressBar* bar = screen->getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), screen->getUILayer());
    EXPECT_FALSE(hintShown());
    EXPECT_FALSE(switchEnabled());
    runFor(0.5f);
    EXPECT_EQ(bar->getPosition(), Vec2(320, 960 - 150));
    EXPECT_TRUE(bar->isVisible());

    // Halfway: a press does nothing, the tray is still inside.
    runFor(4.5f);
    tapSwitch();
    EXPECT_EQ(reports.back(), OvenNode::kSwitchedOn);
    EXPECT_EQ(tray->getParent(), oven->getLayoutRoot());
    EXPECT_EQ(screen->getCookies()[0]->getDescriptionPicture(), "content/make/classic/make3/round/1_1.png");

    // The bar steps 0.5 of its 300 points a frame and ends within one step.
    int frames = 5 * 60 + 2;
    while (reports.back() != OvenNode::kBakeOK && frames < 720) {
        stepFrames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 600, 2);
    EXPECT_GE(countLogged("=== Over"), 1);
    EXPECT_EQ(screen->getCookies()[0]->getDescriptionPicture(), "content/make/classic/dec/round_1.png");
    EXPECT_TRUE(switchEnabled());
    EXPECT_TRUE(hintShown());
    EXPECT_EQ(tray->getParent(), oven->getLayoutRoot());

    clearSounds();
    tapSwitch();
    EXPECT_EQ(reports, (std::vector<int>{1, 4, 6, 5, 0}));
    EXPECT_FALSE(hintShown());
    EXPECT_FALSE(switchEnabled());
    EXPECT_TRUE(oven->getDoorOpenSprite()->isVisible());
    EXPECT_EQ(tray->getParent(), screen->getContentLayer());
    EXPECT_TRUE(tray->isVisible());
    EXPECT_EQ(countEffect("sound/slide.mp3"), 1);
    tapSwitch();
    EXPECT_EQ(reports.size(), 5u) << "the switch is off after the second press";

    // The spin ends on the centre, where the two jumps begin.
    runFor(0.6f);
    EXPECT_FLOAT_EQ(worldPosition(tray).x, kScreenCentre.x);
    EXPECT_FLOAT_EQ(tray->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(tray->getRotation(), 360.0f);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(countEffect("sound/success.mp3"), 0);
    runFor(0.5f);
    EXPECT_EQ(worldPosition(tray), kScreenCentre);
    EXPECT_EQ(countEffect("sound/success.mp3"), 1);

    runFor(1.9f);
    EXPECT_FALSE(director()->getRunningTransition());
    runFor(0.2f);
    settle(2.0f);
    EXPECT_NE(running<DecorateScene>(), nullptr);
}

// The caramel tray goes the same way and ends in the caramel display.
TEST_F(ClassicBakeSceneTest, CaramelTrayEndsInTheDisplay)
{
    ASSERT_NE(openOven(5), nullptr);
    putTrayIn();
    ASSERT_EQ(screen->getTray()->getParent(), screen->getOven()->getLayoutRoot());
    EXPECT_GT(bake(), 0);
    tapSwitch();
    runFor(1.1f + 2.0f);
    settle(2.0f);
    EXPECT_NE(running<CaramelDisplayScene>(), nullptr);
}

// The finish's next screen is asked for by a screen that has gone home
// meanwhile: only the home screen comes.
TEST_F(ClassicBakeSceneTest, GoingHomeDuringTheFinishWins)
{
    ASSERT_NE(openOven(1), nullptr);
    putTrayIn();
    ASSERT_GT(bake(), 0);
    tapSwitch();
    // 1.4 s into the finish's 2 s wait: the fade home still runs when the
    // wait ends.
    runFor(1.1f + 1.4f);
    ASSERT_EQ(countEffect("sound/success.mp3"), 1);

    backKey();
    answerDialog(true);
    settle(2.0f);
    ASSERT_NE(running<HomeScene>(), nullptr);
    runFor(2.0f);
    settle(2.0f);
    EXPECT_NE(running<HomeScene>(), nullptr);
    EXPECT_EQ(countLogged("no longer running"), 1);
}
