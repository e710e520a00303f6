// Where the loading picture, the home and story screens' nodes, the menu
// card and the dialog panel sit on screens whose design offset is not zero:
// a tall phone (640 x 1136: the 640 x 960 layout box 88 points below the
// top) and a wide tablet (1280 x 960: the box 320 points in from the left).
// On 640 x 960 the offset is zero, so a wrong border flag at a call site
// shows only here: the node moves by the offset, or twice the offset.
#include <ostream>
#include <string>
#include <vector>

#include "BWVisibleRect.h"
#include "Dialog.h"
#include "GameApplication.h"
#include "GameDefine.h"
#include "GameUILayoutLayer.h"
#include "LoadingScene.h"
#include "MenuLayer.h"
#include "Scenes/Start/AnimationScene.h"
#include "Scenes/Start/DialogCloud.h"
#include "Scenes/Start/HomeScene.h"
#include "Scenes/Start/Phone.h"
#include "Scenes/Start/StartScreenTest.h"
#include "VKXMoreGameButton.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/armature/Armature.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

struct Screen {
    const char* name;
    float width, height;
    bool tall;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.width << " x " << screen.height; }

const Screen kScreens[] = {
    {"tall", 640, 1136, true},
    {"wide", 1280, 960, false},
};

// One placed node: where it is, and where it belongs on each screen.
struct Row {
    std::string what;
    Vec2 actual;
    Vec2 tall;
    Vec2 wide;
};

class ScreenSizeTest : public StartScreenTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        StartScreenTest::SetUp();
        director()->setView(HeadlessView::create("bakewise-test", GetParam().width, GetParam().height));
        BWVisibleRect::reset();
        BWVisibleRect::setupVisibleRect(640, 960);
        visibleSize = director()->getVisibleSize();
    }

    void expectRows(const std::vector<Row>& rows) const
    {
        for (const Row& row : rows) {
            const Vec2 expected = GetParam().tall ? row.tall : row.wide;
            EXPECT_NEAR(row.actual.x, expected.x, 0.5f) << row.what;
            EXPECT_NEAR(row.actual.y, expected.y, 0.5f) << row.what;
        }
    }

    // The node's position in world space.
    static Vec2 at(const Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // The distances from the node's near sides to the named screen edges,
    // measured with its unscaled size and its anchor.
    static Vec2 fromEdges(const Node* node, int flagX, int flagY)
    {
        const Vec2 p = at(node);
        const Size& size = node->getContentSize();
        const Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? Vec2::ZERO : node->getAnchorPoint();
        const float left = p.x - anchor.x * size.width;
        const float bottom = p.y - anchor.y * size.height;
        return Vec2(flagX == BorderType::LEFT ? left : visibleSize.width - left - size.width,
                    flagY == BorderType::BOTTOM ? bottom : visibleSize.height - bottom - size.height);
    }
    static Row edges(const std::string& what, const Node* node, int flagX, int flagY, Vec2 distances)
    {
        return Row{what, node ? fromEdges(node, flagX, flagY) : Vec2(-1e6f, -1e6f), distances, distances};
    }
    static Row point(const std::string& what, const Node* node, Vec2 tall, Vec2 wide)
    {
        return Row{what, node ? at(node) : Vec2(-1e6f, -1e6f), tall, wide};
    }

    void runTo(float seconds)
    {
        runFor(seconds - elapsed);
        elapsed = seconds;
    }
    float elapsed = 0;
};

TEST_P(ScreenSizeTest, TheLoadingPictureSitsInTheMiddle)
{
    GameApplication app;
    ASSERT_TRUE(launch(&app));
    director()->applyPendingSceneChanges();
    LoadingScene* loading = running<LoadingScene>();
    ASSERT_NE(loading, nullptr);
    ASSERT_FALSE(loading->getChildren().empty());
    expectRows({point("loading picture", loading->getChildren().front(), Vec2(320, 568), Vec2(640, 480))});
}

// The home screen once its title show is over.
TEST_P(ScreenSizeTest, HomeScreen)
{
    runScene(HomeScene::scene());
    HomeScene* home = running<HomeScene>();
    ASSERT_NE(home, nullptr);
    runTo(3.05f);
    Armature* character = findArmature(home->getContentLayer());
    const Row walkedIn = point("character after its walk", character, Vec2(480, 300), Vec2(800, 300));
    runTo(3.55f);
    std::vector<ParticleSystem*> stars = findParticles(home->getContentLayer());
    ASSERT_EQ(stars.size(), 3u);
    GameUILayoutLayer* bar = home->getUILayoutLayer();
    // Arrived at 5.2 s; its idle loop turns first, then hops.
    runTo(5.3f);
    const Row arrived = point("start button", bar->startButton, Vec2(320, 388), Vec2(640, 300));
    runTo(6.7f);
    expectRows({
        point("background", findSprite(home->getBackgroundLayer(), "content/start/start.jpg"), Vec2(320, 568),
              Vec2(640, 480)),
        point("logo", findSprite(home->getUILayer(), "content/start/logo.png"), Vec2(320, 926), Vec2(640, 750)),
        point("grass", findSprite(home->getUILayer(), "content/start/grass.png"), Vec2(320, 20), Vec2(640, 20)),
        walkedIn,
        point("stars", stars[0], Vec2(420, 388), Vec2(740, 300)),
        arrived,
        edges("rate button", bar->rateButton, BorderType::RIGHT, BorderType::TOP, Vec2(15, 15)),
        edges("privacy button", bar->privacyButton, BorderType::LEFT, BorderType::TOP, Vec2(15, 15)),
        edges("cross-promotion button", home->moreGameButton, BorderType::RIGHT, BorderType::BOTTOM, Vec2(70, 150)),
    });
}

// The story's buttons, clouds, character and phone, then the menu card its
// menu button opens: small in the top-left corner, then in the middle, then
// on its way back to the corner.
TEST_P(ScreenSizeTest, StoryScreenAndMenuCard)
{
    UserDefault::getInstance()->setBoolForKey("animation_play", true);
    runScene(AnimationScene::scene());
    AnimationScene* story = running<AnimationScene>();
    ASSERT_NE(story, nullptr);
    GameUILayoutLayer* bar = story->getUILayoutLayer();
    std::vector<DialogCloud*> clouds;
    Phone* phone = nullptr;
    for (Node* child : story->getUILayer()->getChildren()) {
        if (auto* cloud = dynamic_cast<DialogCloud*>(child))
            clouds.push_back(cloud);
        if (auto* found = dynamic_cast<Phone*>(child))
            phone = found;
    }
    ASSERT_EQ(clouds.size(), 2u);
    Node* moreGames = nullptr;
    for (Node* child : bar->getChildren())
        if (dynamic_cast<VKXMoreGameButton*>(child))
            moreGames = child;
    expectRows({
        edges("home button", bar->homeButton, BorderType::LEFT, BorderType::TOP, Vec2(10, 10)),
        edges("menu button", bar->menuButton, BorderType::LEFT, BorderType::TOP, Vec2(10, 100)),
        edges("next button", bar->nextButton, BorderType::RIGHT, BorderType::TOP, Vec2(10, 10)),
        edges("cross-promotion button", moreGames, BorderType::LEFT, BorderType::TOP, Vec2(160, 60)),
        point("character", story->getArmature(), Vec2(320, 240), Vec2(640, 240)),
        point("first cloud", clouds[0], Vec2(240, 628), Vec2(560, 540)),
        point("second cloud", clouds[1], Vec2(500, 608), Vec2(820, 520)),
        point("phone", phone, Vec2(320, 568), Vec2(640, 480)),
    });

    auto card = [story]() -> MenuLayer* {
        for (Node* child : story->getUILayer()->getChildren())
            if (auto* found = dynamic_cast<MenuLayer*>(child))
                return found;
        return nullptr;
    };
    tapNode(bar->menuButton);
    MenuLayer* menu = card();
    ASSERT_NE(menu, nullptr);
    Sprite* frame = menu->getMenuFrame();
    frame->retain();
    const Row corner = point("card at the start", frame, Vec2(50, 976), Vec2(50, 800));
    runFor(1.6f);
    const Row middle = point("card in the middle", frame, Vec2(320, 568), Vec2(640, 480));
    tap(10, 10);
    runFor(1.1f);
    EXPECT_EQ(card(), nullptr) << "gone";
    // The layer sat at the origin: the frame's place is where it left.
    expectRows({corner, middle, Row{"card where it leaves", frame->getPosition(), Vec2(50, 936), Vec2(50, 760)}});
    frame->release();
}

TEST_P(ScreenSizeTest, TheDialogPanelSitsInTheMiddle)
{
    runScene(HomeScene::scene());
    backKey();
    Dialog* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    expectRows({
        point("dialog", dialog, Vec2(0, 0), Vec2(0, 0)),
        Row{"panel", worldCentre(dialog->getDialogPanel()), Vec2(320, 568), Vec2(640, 480)},
        Row{"dimmed area", Vec2(dialog->getMaskLayer()->getContentSize().width, dialog->getMaskLayer()->getContentSize().height), Vec2(640, 1136), Vec2(1280, 960)},
    });
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) { return std::string(info.param.name); });

}  // namespace
