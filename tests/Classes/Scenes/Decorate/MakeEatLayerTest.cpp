// The bite layers: the bitten food with its inner edge and eaten share, and
// the full-screen layer that reports where bites begin and end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../ScreenTest.h"
#include "FoodTextures.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/EatLayer.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/ui/Button.h"

using namespace kiln;

namespace {

// The bite shape is a 120-point disc; its inner cut a 96-point one.
constexpr float kBiteRadius = 60;
constexpr float kInnerBiteRadius = 48;

// Fixture that puts an empty layer into a running scene. The bite layers go into that layer at the
// origin, so a bite point, a picture point and a scene point are the same numbers.
class MakeEatLayerTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, because the scene made next is handed to runScene().
        ScreenTest::SetUp();
        Scene* scene = Scene::create();
        screen = Layer::create();
        scene->addChild(screen);
        runScene(scene);
    }

    // A bite layer at the origin with these pictures.
    MakeEatLayer* biteLayer(MyRenderTexture* outer, MyRenderTexture* inner)
    {
        MakeEatLayer* layer = MakeEatLayer::create();
        // Either picture may be null. Its setter is then not called, which gives a layer with only
        // an outer or only an inner picture.
        if (outer)
            layer->setRenderTexture(outer);
        if (inner)
            layer->setRenderTextureInner(inner);
        screen->addChild(layer);
        return layer;
    }

    Layer* screen = nullptr;
};

TEST_F(MakeEatLayerTest, TheShareIsReadBackOnEveryFifthBiteAndCountsEveryPixel)
{
    // 400 x 400 with its left half opaque: half of it is gone before a bite.
    MyRenderTexture* outer = foodTexture(400, 400, Rect(0, 0, 200, 400));
    MakeEatLayer* layer = biteLayer(outer, nullptr);
    // A 400-point picture centred on (200, 200) spans 0 to 400 on both axes, so the bite points
    // below can be read directly as picture points.
    EXPECT_EQ(outer->getPosition(), Vec2(200, 200)) << "lower-left corner at the layer's origin";

    // Bites at y = 70, 140, 210 and 280 overlap, as their centres are 70 apart and each disc is
    // 120 wide. At x = 100 they span 40 to 160, inside the opaque half. Together they clear about
    // 35000 of the 160000 pixels, some 22%, which makes about 72% with the empty half.
    for (int bite = 1; bite <= 4; ++bite) {
        layer->doEat(Vec2(100, 70.0f * bite));
        EXPECT_EQ(layer->getPercent(), 0) << "after bite " << bite;
    }
    // Asked of the texture itself, which measures at once. The layer's own figure is still 0 at
    // this point.
    const float before = outer->getPercentageTransparent();
    EXPECT_GT(before, 70.0f) << "the four bites did cut the food";
    layer->doEat(Vec2(100, 350));
    // The layer reports whole percents with the fraction cut off. The fifth bite adds between 4
    // and 5 points, so the whole number is sure to rise.
    const int share = static_cast<int>(outer->getPercentageTransparent());
    EXPECT_GT(share, static_cast<int>(before));
    EXPECT_EQ(layer->getPercent(), share);
}

TEST_F(MakeEatLayerTest, BitesOffThePictureCountButCutNothing)
{
    MyRenderTexture* outer = foodTexture(200, 200, Rect(0, 0, 100, 200));
    MakeEatLayer* layer = biteLayer(outer, nullptr);
    // The disc reaches 60 points from (-500, 900), far from a picture that ends at 200. All five
    // calls are needed, since the share stays 0 until the fifth.
    for (int bite = 0; bite < 5; ++bite)
        layer->doEat(Vec2(-500, 900));
    EXPECT_EQ(layer->getPercent(), 50) << "the fifth bite counts, the transparent half is in the share";
}

TEST_F(MakeEatLayerTest, TheRimOfEachBiteShowsTheInnerPicture)
{
    // Plain red over plain green, so one pixel tells which picture is seen at a spot.
    MyRenderTexture* outer = foodTexture(200, 200, Rect(0, 0, 200, 200), Color3B(255, 0, 0));
    MyRenderTexture* inner = foodTexture(200, 200, Rect(0, 0, 200, 200), Color3B(0, 255, 0));
    MakeEatLayer* layer = biteLayer(outer, inner);
    layer->doEat(Vec2(100, 100));

    // What the child sees: the layer with both pictures.
    RenderTexture* seen = RenderTexture::create(200, 200);
    // Cleared to transparent, so a spot where both pictures are cut reads as four zeros.
    seen->beginWithClear(0, 0, 0, 0);
    seen->drawNode(layer);
    seen->end();

    // Halfway between the two cuts: (60 + 48) / 2 = 54, six points from either edge, so a softened
    // edge pixel cannot decide the result.
    const float rim = (kBiteRadius + kInnerBiteRadius) / 2;
    struct Spot {
        const char* name;
        int x, y;
        std::vector<uint8_t> rgba;
    };
    // Distances from the bite's centre choose the expected colour: 40 is under 48, so both
    // pictures are cut; 54 lies between 48 and 60, so only the outer one is; 70 is beyond 60, so
    // the outer one is whole.
    const Spot spots[] = {
        {"the middle is open", 100, 100, {0, 0, 0, 0}},
        {"inside the inner cut", 100 + 40, 100, {0, 0, 0, 0}},
        {"the rim shows the inner picture", static_cast<int>(100 + rim), 100, {0, 255, 0, 255}},
        {"the rim below", 100, static_cast<int>(100 - rim), {0, 255, 0, 255}},
        {"outside the bite", 100 + 70, 100, {255, 0, 0, 255}},
    };
    for (const Spot& s : spots)
        EXPECT_EQ(pixelAt(seen, s.x, s.y), s.rgba) << s.name;

    EXPECT_EQ(layer->getAlphaValue(Vec2(100 + rim, 100)), 255) << "the alpha is the inner picture's";
    EXPECT_EQ(layer->getAlphaValue(Vec2(100, 100)), 0);
    EXPECT_EQ(pixelAt(outer, static_cast<int>(100 + rim), 100)[3], 0) << "the outer picture is cut there";
}

TEST_F(MakeEatLayerTest, WithOnlyAnInnerPictureBitesCutItAndTheShareStays)
{
    MyRenderTexture* inner = foodTexture(200, 200, Rect(0, 0, 200, 200));
    MakeEatLayer* layer = biteLayer(nullptr, inner);
    // Five bites reach the count at which the share is read, but there is no outer picture to
    // measure, so it keeps its starting 0.
    for (int bite = 0; bite < 5; ++bite)
        layer->doEat(Vec2(100, 100));
    EXPECT_EQ(pixelAt(inner, 100, 100)[3], 0);
    EXPECT_EQ(layer->getPercent(), 0);
}

TEST_F(MakeEatLayerTest, AReplacedPictureIsLetGoButStaysDrawn)
{
    MyRenderTexture* first = foodTexture(50, 50, Rect(0, 0, 50, 50));
    // The test's own reference keeps the first picture valid for the checks after it is replaced.
    // The release() at the end balances it.
    first->retain();
    MakeEatLayer* layer = biteLayer(first, nullptr);
    // Only the difference matters: the count also holds the references of the test and the parent.
    // Replacing the picture must give back exactly the layer's own one.
    const unsigned held = first->getReferenceCount();
    layer->setRenderTexture(foodTexture(80, 80, Rect(0, 0, 80, 80)));
    EXPECT_EQ(first->getReferenceCount(), held - 1);
    EXPECT_EQ(first->getParent(), layer);
    first->release();
}

// The spare sauce cup bites without a decorating screen: a bite layer going
// away must not bring the manager into being.
TEST_F(MakeEatLayerTest, ABiteLayerGoingAwayMakesNoManager)
{
    // An earlier test in the same process may have made the manager already, so its state is noted
    // before the layer exists.
    const bool madeBefore = DecorateManager::existingInstance() != nullptr;
    ASSERT_NE(MakeEatLayer::create(), nullptr);
    // The layer was never given a parent, so draining the pool drops its last reference and runs
    // its destructor here.
    AutoreleasePool::getInstance()->drain();
    // Only meaningful in a process that has not made it yet (ctest runs each
    // test in its own).
    if (!madeBefore) {
        EXPECT_EQ(DecorateManager::existingInstance(), nullptr);
    }
}

// Adds the full-screen touch layer above the bite tests' screen and records what its two callbacks
// report, in order.
class EatLayerTest : public MakeEatLayerTest {
protected:
    void SetUp() override
    {
        // Makes the screen layer that the touch layer is added to below.
        MakeEatLayerTest::SetUp();
        eatLayer = EatLayer::create();
        eatLayer->eatBeginCallback = [this](Vec2 p, bool drink) { begins.push_back({p, drink}); };
        eatLayer->eatEndCallback = [this](Vec2 p) { ends.push_back(p); };
        eatLayer->setDrinkable(false);
        screen->addChild(eatLayer, 10);
        stepFrames(1);
    }

    struct Begin {
        Vec2 at;
        bool drink;
    };
    EatLayer* eatLayer = nullptr;
    std::vector<Begin> begins;
    std::vector<Vec2> ends;
};

TEST_F(EatLayerTest, ReportsBeginsAndEndsAndACancelAsAnEnd)
{
    tap(300, 400);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_EQ(begins[0].at, Vec2(300, 400));
    EXPECT_FALSE(begins[0].drink);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], Vec2(300, 400));

    touchDown(1, 200, 200);
    stepFrames(1);
    touchMove(1, 220, 230);
    stepFrames(1);
    // The end must carry the point of the cancel, (220, 230), not the (200, 200) where the touch
    // began.
    touchCancel(1, 220, 230);
    stepFrames(1);
    ASSERT_EQ(ends.size(), 2u) << "a cancelled touch ends the bite too";
    EXPECT_EQ(ends[1], Vec2(220, 230));
}

TEST_F(EatLayerTest, OnlyTheOriginIsInTheDrinkArea)
{
    const struct {
        Vec2 at;
        bool drink;
    } cases[] = {{{0, 0}, true}, {{1, 0}, false}, {{0, 1}, false}, {{320, 480}, false}};
    for (const auto& c : cases) {
        // Emptied for each case, so begins[0] belongs to the tap that follows.
        begins.clear();
        tap(c.at.x, c.at.y);
        ASSERT_EQ(begins.size(), 1u);
        EXPECT_EQ(begins[0].drink, c.drink) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(EatLayerTest, WidgetsBelowStillGetTheirTouches)
{
    ui::Button* button = ui::Button::create("content/common/button/btn_home.png");
    button->setPosition(Vec2(320, 480));
    int clicks = 0;
    button->addClickEventListener([&clicks](Ref*) { ++clicks; });
    // The button is at order 0 and the touch layer at 10, so the touch layer lies on top. One tap
    // must give both a click and a bite end, which shows that the upper layer does not swallow the
    // touch.
    screen->addChild(button, 0);
    stepFrames(1);
    tap(320, 480);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
