// Choosing categories and items on the decorating screen, and what each
// kind of item does to the cookie: icing painted by finger, fruit and candy
// tapped onto the cookie's opaque pixels, sprinkles poured, plates, framed
// stickers and fill-material toppers placed at once, and the first-time
// hints.
#include <set>
#include <string>
#include <vector>

#include "AddSprinkle.h"
#include "DecorateSceneTest.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Depends/Utils/GameDataManager.h"
#include "GuideLayer.h"
#include "ScribbleNode.h"
#include "Scenes/Decorate/DecTypeScrollView.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/DecorationUtil.h"
#include "Scenes/Decorate/FillMaterialModel.h"
#include "Scenes/Decorate/ItemCell.h"
#include "Scenes/Decorate/ItemScrollView.h"
#include "kiln/base/Random.h"
#include "kiln/base/RefPtr.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Scale9Sprite.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"
#include "kiln/ui/Button.h"
#include "kiln/ui/ControlButton.h"

using namespace kiln;

namespace {

class DecoratePlacingTest : public DecorateSceneTest {
protected:
    // The canvas's pixel under a world point (premultiplied RGBA).
    std::vector<uint8_t> canvasPixel(const Vec2& world) const
    {
        ScribbleNode* canvas = screen->getScribbleNode();
        const Vec2 at = canvas->convertToNodeSpace(world);
        std::vector<uint8_t> pixels;
        canvas->getCanvas().readPixels(pixels);
        const size_t i = (static_cast<size_t>(at.y) * canvas->getCanvas().getWidth() + static_cast<size_t>(at.x)) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }

    // The pixel of an icing picture that the canvas reveals at a world point.
    std::vector<uint8_t> icingPixel(int number, const Vec2& world) const
    {
        const Vec2 at = screen->getScribbleNode()->convertToNodeSpace(world);
        const std::string path = FileUtils::getInstance()->fullPathForFilename(
            "content/category/icing/heart/" + std::to_string(number) + ".png");
        RefPtr<Image> image(new Image());
        image->release();
        if (!image->initWithImageFile(path))
            return {};
        const uint8_t* p = image->pixelAt(static_cast<int>(at.x), image->getHeight() - 1 - static_cast<int>(at.y));
        return {p[0], p[1], p[2], p[3]};
    }

    std::vector<Sprite*> onCookie(const std::string& picture) const
    {
        return findSprites(screen->getDecorationNode(), picture);
    }

    // The choices' sparkles, not the strip's own.
    size_t sparkles() const
    {
        size_t count = 0;
        for (Node* child : screen->getUILayer()->getChildren())
            count += dynamic_cast<ParticleSystem*>(child) != nullptr;
        return count;
    }

    // The draws a placement makes right after the random streams are seeded.
    static Vec2 dropPointForSeed(uint32_t seed)
    {
        random::seedAll(seed);
        const uint32_t x = random::arc4random() % 15;
        const uint32_t y = random::arc4random() % 20;
        return Vec2(260 + 10.0f * static_cast<float>(x), 400 + 10.0f * static_cast<float>(y));
    }

    void drag(const Vec2& from, const Vec2& to)
    {
        std::vector<Vec2> points;
        for (int step = 0; step <= 6; ++step)
            points.push_back(from + (to - from) * (static_cast<float>(step) / 6));
        stroke(points);
    }
};

// ---------------------------------------------------------------- icing

// Nothing paints before an item is chosen. Then a finger paints only where
// it is over the cookie's box: a move that ends inside paints, one that ends
// outside does not. A new item changes what later strokes reveal, not what
// was painted.
TEST_F(DecoratePlacingTest, IcingPaintsOnlyWhereTheFingerIsOverTheCookie)
{
    ASSERT_NE(open(), nullptr);
    enter();
    ScribbleNode* canvas = screen->getScribbleNode();
    stroke({{250, 400}, {300, 400}});
    EXPECT_EQ(canvas->getStampCount(), 0u) << "no item yet";

    chooseItem(1);
    EXPECT_EQ(screen->getItemIndex(), 1);
    EXPECT_TRUE(hintShown()) << "the move hint";
    touchDown(0, 100, 400);
    stepFrames(1);
    EXPECT_EQ(canvas->getStampCount(), 0u) << "down outside the cookie";
    touchMove(0, 200, 400);
    stepFrames(1);
    const size_t inside = canvas->getStampCount();
    EXPECT_GT(inside, 0u) << "a move that ends over the cookie";
    touchMove(0, 500, 400);
    stepFrames(1);
    EXPECT_EQ(canvas->getStampCount(), inside) << "a move that ends outside it";
    touchUp(0, 500, 400);
    stepFrames(1);
    EXPECT_FALSE(hintShown()) << "a touch end removes it";

    const Vec2 first(230, 400), second(400, 330);
    tap(first.x, first.y);
    EXPECT_EQ(canvasPixel(first), icingPixel(1, first));
    chooseItem(2);
    EXPECT_FALSE(hintShown()) << "once per visit";
    tap(second.x, second.y);
    EXPECT_EQ(canvasPixel(second), icingPixel(2, second));
    EXPECT_EQ(canvasPixel(first), icingPixel(1, first));
    EXPECT_NE(icingPixel(1, first), icingPixel(2, first));
}

// ---------------------------------------------------------------- fruit and candy

// Candy chosen first places nothing until the cookie is tapped. Each tap on
// an opaque pixel places one more turned picture with a sparkle; a tap on the
// cookie's transparent corner places nothing. Every tap plays the selection
// sound.
TEST_F(DecoratePlacingTest, CandyAndFruitLandOnlyOnTheCookiesOpaquePixels)
{
    ASSERT_NE(open(), nullptr);
    enter();
    const size_t sparklesBefore = sparkles();
    clearSounds();
    chooseItemOf(kCandy, 3);
    EXPECT_TRUE(onCookie("content/category/candy/3.png").empty());
    EXPECT_EQ(countEffect("sound/decoration_texture.mp3"), 1);
    EXPECT_EQ(sparkles(), sparklesBefore + 1);
    EXPECT_TRUE(screen->isPlacingEnabled());
    tap(300, 350);
    ASSERT_EQ(onCookie("content/category/candy/3.png").size(), 1u);

    chooseItemOf(kFruit, 2);
    clearSounds();
    tap(320, 400);
    tap(320, 400);
    const std::vector<Sprite*> fruit = onCookie("content/category/fruit/2.png");
    ASSERT_EQ(fruit.size(), 2u);
    for (Sprite* item : fruit) {
        EXPECT_EQ(item->getParent(), screen->getDecorationNode());
        EXPECT_EQ(item->getLocalZOrder(), 2);
        EXPECT_EQ(worldOf(item), Vec2(320, 400));
        const int turn = static_cast<int>(item->getRotation());
        EXPECT_TRUE(turn % 20 == 0 && turn >= 0 && turn <= 180) << turn;
    }
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 2);
    EXPECT_EQ(sparkles(), sparklesBefore + 4) << "the candy choice, its tap and the two fruit taps";

    // (178, 268) is 8 points inside the cookie's box corner: transparent.
    tap(178, 268);
    EXPECT_EQ(onCookie("content/category/fruit/2.png").size(), 2u);
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 3);
}

// The cookie's picture is mirrored inside an unchanged node space, so the
// pixel tested for a tap is the pixel the child sees there. A cookie opaque
// only in the left half of its picture shows that half on the right.
TEST_F(DecoratePlacingTest, TheMirroredCookieTakesFruitWhereItShowsOpaque)
{
    std::vector<uint8_t> pixels(300 * 280 * 4, 0);
    for (int y = 0; y < 280; ++y)
        for (int x = 0; x < 150; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * 300 + x) * 4];
            p[0] = 200, p[1] = 120, p[2] = 40, p[3] = 255;
        }
    RefPtr<Image> image(new Image());
    image->release();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), 300, 280));
    // Held, so the screen's purge of unused pictures keeps it.
    RefPtr<Texture2D> cookie(TextureCache::getInstance()->addImage(
        image.get(), FileUtils::getInstance()->fullPathForFilename("content/make/classic/dec/round_1.png")));
    ASSERT_TRUE(cookie);

    ASSERT_NE(open(0, 0), nullptr);
    enter();
    ASSERT_EQ(screen->getFoodSprite()->getTexture(), cookie.get());
    chooseItemOf(kFruit, 1);
    tap(240, 400);
    EXPECT_TRUE(onCookie("content/category/fruit/1.png").empty()) << "the left half shows transparent";
    tap(400, 400);
    EXPECT_EQ(onCookie("content/category/fruit/1.png").size(), 1u) << "the right half shows opaque";

    // The sprinkle node measured the same mirrored cookie.
    const std::vector<int>& tops = screen->getAddSprinkle()->getTops();
    ASSERT_EQ(tops.size(), 300u);
    EXPECT_EQ(tops[100], 0);
    EXPECT_GT(tops[200], 0);
}

// ---------------------------------------------------------------- sprinkles

// The first tap over the cookie after an item pours; the item's picture and
// its variants that exist are poured; another category switches pouring off.
TEST_F(DecoratePlacingTest, SprinklesPourOnTheFirstTapUntilAnotherCategory)
{
    ASSERT_NE(open(), nullptr);
    enter();
    AddSprinkle* sprinkles = screen->getAddSprinkle();
    auto pouredPictures = [&](size_t from) {
        std::set<std::string> pictures;
        for (size_t i = from; i < sprinkles->getChildrenCount(); ++i)
            pictures.insert(static_cast<Sprite*>(sprinkles->getChildren()[i])->getDescriptionPicture());
        return pictures;
    };

    chooseItemOf(kSprinkle, 3);
    EXPECT_TRUE(hintShown());
    tap(320, 480);
    ASSERT_GT(sprinkles->getChildrenCount(), 0u) << "the first tap pours";
    EXPECT_FALSE(hintShown());
    EXPECT_EQ(pouredPictures(0), std::set<std::string>{"content/category/sprinkle/3.png"}) << "item 3 has no variants";

    chooseItem(1);
    const size_t before = sprinkles->getChildrenCount();
    tap(300, 450);
    ASSERT_GT(sprinkles->getChildrenCount(), before);
    const std::set<std::string> all{"content/category/sprinkle/1.png",   "content/category/sprinkle/1_1.png",
                                    "content/category/sprinkle/1_2.png", "content/category/sprinkle/1_3.png",
                                    "content/category/sprinkle/1_4.png", "content/category/sprinkle/1_5.png"};
    const std::set<std::string> poured = pouredPictures(before);
    EXPECT_GT(poured.size(), 1u);
    for (const std::string& picture : poured)
        EXPECT_EQ(all.count(picture), 1u) << picture;

    chooseCategory(kFruit);
    EXPECT_FALSE(sprinkles->isEnable());
    const size_t after = sprinkles->getChildrenCount();
    tap(320, 480);
    EXPECT_EQ(sprinkles->getChildrenCount(), after);
}

// ---------------------------------------------------------------- placed at once

// A plate replaces the default one at the cookie's centre, cannot be moved,
// and the food's plate number follows it; so does the next plate.
TEST_F(DecoratePlacingTest, APlateReplacesThePlateBeforeItAndStaysPut)
{
    ASSERT_NE(open(), nullptr);
    enter();
    for (int number : {2, 3}) {
        chooseItemOf(kPlate, number);
        ASSERT_EQ(layerOfKind(0)->getChildrenCount(), 1u) << number;
        auto* plate = dynamic_cast<DecorationUtil*>(layerOfKind(0)->getChildByName("plate"));
        ASSERT_NE(plate, nullptr) << number;
        EXPECT_EQ(findSprite(plate, "content/category/plate/" + std::to_string(number) + ".png") != nullptr, true);
        EXPECT_EQ(worldOf(plate), Vec2(320, 400));
        EXPECT_EQ(GameDataManager::getInstance()->plateIndex, number);
        drag(Vec2(320, 590), Vec2(450, 650));
        EXPECT_EQ(worldOf(plate), Vec2(320, 400)) << "plates cannot be moved";
    }
}

// A sticker is framed: its frame is the picture + 50, it drops at
// (260 + 10 x, 400 + 10 y) with x drawn first, on the eatable food, each
// choice adds one more, and a drag stays inside (0, 90) to (640, 750).
TEST_F(DecoratePlacingTest, AStickerDropsOnTheFoodAndIsDraggedInsideItsLimit)
{
    ASSERT_NE(open(), nullptr);
    enter();
    chooseCategory(kSticker);
    clearSounds();
    chooseItem(2, 7);
    const Vec2 drop = dropPointForSeed(7);
    ASSERT_EQ(layerOfKind(1)->getChildrenCount(), 3u);
    auto* sticker = dynamic_cast<DecorationUtil*>(layerOfKind(1)->getChildren().back());
    ASSERT_NE(sticker, nullptr);
    EXPECT_EQ(worldOf(sticker), drop);
    EXPECT_EQ(sticker->getLocalZOrder(), 1);
    EXPECT_EQ(sticker->getFrameSprite()->getContentSize(), Size(150, 150));
    EXPECT_EQ(sticker->getMoveLimitRect(), Rect(0, 90, 640, 660));
    EXPECT_NE(findSprite(sticker, "content/category/sticker/2.png"), nullptr);
    EXPECT_EQ(countEffect("sound/decoration_texture.mp3"), 1);
    bool sparkleOnIt = false;
    for (ParticleSystem* sparkle : findParticles(screen->getUILayer()))
        sparkleOnIt = sparkleOnIt || sparkle->getPosition() == drop;
    EXPECT_TRUE(sparkleOnIt);

    chooseItem(2);
    EXPECT_EQ(layerOfKind(1)->getChildrenCount(), 4u) << "not a single category";
    drag(drop, Vec2(700, 50));
    EXPECT_EQ(worldOf(sticker), Vec2(640, 90));
}

// A topper is a fill-material item in front of the food: moved inside
// (220, 380) to (420, 630), zoomed and turned by its handle, and removed by
// its close button.
TEST_F(DecoratePlacingTest, AToppersModelIsMovedZoomedTurnedAndClosed)
{
    ASSERT_NE(open(), nullptr);
    enter();
    chooseCategory(kTopper);
    chooseItem(1, 3);
    Layer* front = layerOfKind(7);
    ASSERT_EQ(front->getChildrenCount(), 1u);
    auto* model = dynamic_cast<FillMaterialModel*>(front->getChildren().front());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(worldOf(model), dropPointForSeed(3));
    EXPECT_EQ(model->getModelSize(), 310);
    EXPECT_EQ(model->getMoveLimitRect(), Rect(220, 380, 200, 250));

    drag(worldOf(model), Vec2(320, 400));
    EXPECT_EQ(worldOf(model), Vec2(320, 400));

    // The handle, at the lower-right corner, turned towards the upper right
    // and pulled out a fifth: bigger, turned, the close button lower.
    const Vec2 handle = model->convertToWorldSpace(model->getZoomHandle()->getPosition());
    const Vec2 arm = handle - Vec2(320, 400);
    const float turn = 30.0f * 3.14159265f / 180;
    const Vec2 turned(arm.x * std::cos(turn) - arm.y * std::sin(turn), arm.x * std::sin(turn) + arm.y * std::cos(turn));
    drag(handle, Vec2(320, 400) + turned * 1.2f);
    EXPECT_GT(model->getScale(), 1.1f);
    EXPECT_NE(model->getRotation(), 0.0f);

    RefPtr<FillMaterialModel> hold(model);
    ui::ControlButton* close = model->getCloseButton();
    const Size& size = close->getContentSize();
    const Vec2 at = close->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
    ASSERT_LT(at.y, 690) << "clear of the item strip";
    tap(at.x, at.y);
    EXPECT_EQ(front->getChildrenCount(), 0u);
    EXPECT_EQ(model->getParent(), nullptr);
}

// The cases the pack leaves out, on records of their own: a single framed
// category that is not eatable puts its item on the cookie's centre under
// the food, replacing its item there, and it can still be moved; a small
// model; an eatable model goes with the food.
TEST_F(DecoratePlacingTest, RecordsThePackLacksPlaceTheirItemsAsTheyAsk)
{
    ASSERT_NE(open(), nullptr);
    enter();
    chooseCategory(kSticker);
    DecorateConfigData single = screen->getItemScrollView()->categoryData;
    single.single = true;
    single.eatable = false;
    screen->onDecorationCallback(1, single);
    screen->onDecorationCallback(2, single);
    Layer* under = layerOfKind(0);
    ASSERT_EQ(under->getChildrenCount(), 2u) << "the default plate and one sticker";
    auto* sticker = dynamic_cast<DecorationUtil*>(under->getChildByName("sticker"));
    ASSERT_NE(sticker, nullptr);
    EXPECT_NE(findSprite(sticker, "content/category/sticker/2.png"), nullptr);
    EXPECT_EQ(worldOf(sticker), Vec2(320, 400));
    EXPECT_TRUE(sticker->getTouchEnable());

    chooseCategory(kTopper);
    DecorateConfigData small = screen->getItemScrollView()->categoryData;
    small.small = true;
    small.eatable = true;
    const size_t onFood = layerOfKind(1)->getChildrenCount();
    screen->onDecorationCallback(2, small);
    ASSERT_EQ(layerOfKind(1)->getChildrenCount(), onFood + 1);
    auto* model = dynamic_cast<FillMaterialModel*>(layerOfKind(1)->getChildren().back());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getModelSize(), 115);
    EXPECT_EQ(layerOfKind(7)->getChildrenCount(), 0u);
}

// A picture that cannot be loaded is logged and places nothing.
TEST_F(DecoratePlacingTest, AMissingPictureIsLoggedAndPlacesNothing)
{
    ASSERT_NE(open(), nullptr);
    enter();
    chooseCategory(kSticker);
    const size_t onFood = layerOfKind(1)->getChildrenCount();
    const size_t sparklesBefore = sparkles();
    screen->onDecorationCallback(9, screen->getItemScrollView()->categoryData);
    EXPECT_EQ(layerOfKind(1)->getChildrenCount(), onFood);
    EXPECT_EQ(sparkles(), sparklesBefore);
    EXPECT_EQ(countLogged("no picture content/category/sticker/9.png"), 1);

    chooseCategory(kFruit);
    screen->onDecorationCallback(9, screen->getItemScrollView()->categoryData);
    clearSounds();
    tap(320, 400);
    EXPECT_EQ(countLogged("no picture content/category/fruit/9.png"), 1);
    EXPECT_EQ(screen->getDecorationNode()->getChildrenCount(), 2u) << "only the canvas and the sprinkle node";
    EXPECT_EQ(countEffect("sound/basic/select.mp3"), 1);

    chooseCategory(kIcing);
    screen->onDecorationCallback(9, screen->getItemScrollView()->categoryData);
    EXPECT_EQ(countLogged("no picture content/category/icing/heart/9.png"), 1);
    tap(320, 400);
    EXPECT_EQ(canvasPixel(Vec2(320, 400))[3], 0) << "no target to reveal";
}

// ---------------------------------------------------------------- categories and hints

// A category fills the one item strip at (25, 690) with its items; the
// fruit's first tap hint stays through the item tap (the strip keeps its
// touches) and goes at the next touch on the cookie; a category choice also
// takes a hint away; each hint shows once a visit.
TEST_F(DecoratePlacingTest, OneStripServesEveryCategoryAndHintsShowOnce)
{
    ASSERT_NE(open(), nullptr);
    enter();
    ItemScrollView* strip = screen->getItemScrollView();
    chooseCategory(kFruit);
    EXPECT_EQ(screen->getItemScrollView(), strip);
    EXPECT_EQ(worldOf(strip), Vec2(25, 690));
    EXPECT_EQ(screen->getPathName(), "fruit");
    EXPECT_EQ(screen->getDecTypeName(), "fruit_1_heart");
    EXPECT_EQ(cells().size(), 6u);
    EXPECT_EQ(cell(6)->getIconName(), "content/category/fruit_icon/6.png");

    chooseItem(1);
    ASSERT_TRUE(hintShown());
    const Vec2 finger = screen->getGuideLayer()->ringSprite->getPosition();
    EXPECT_EQ(finger, Vec2(320, 400));
    chooseItem(2);
    EXPECT_TRUE(hintShown()) << "the strip keeps its taps";
    tap(100, 100);
    EXPECT_FALSE(hintShown()) << "the next touch end";

    chooseItemOf(kSprinkle, 1);
    ASSERT_TRUE(hintShown());
    chooseCategory(kCandy);
    EXPECT_FALSE(hintShown()) << "a category choice";
    EXPECT_EQ(screen->getItemIndex(), -1);

    chooseItemOf(kFruit, 1);
    chooseItemOf(kSprinkle, 1);
    EXPECT_FALSE(hintShown()) << "once a visit";
}

}  // namespace
