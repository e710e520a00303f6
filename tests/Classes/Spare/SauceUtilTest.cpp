// The sauce cup: its two pictures, and the edible copies it hands out, the
// cup with the sauce on top as a bite layer.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../Scenes/Decorate/FoodTextures.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/MakeEatLayer.h"
#include "Spare/SauceUtil.h"
#include "SpareTest.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/image/Image.h"
#include "kiln/node/Layer.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// The pack's sauce is a 160 x 80 ellipse in a 200 x 120 cup.
constexpr float kSauceW = 160;
constexpr float kSauceH = 80;

class SauceUtilTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        startScene();
        // The cup starts without pictures. Tests dress it with initWithIndex, and one first uses
        // it as it is.
        sauce = SauceUtil::create();
        sauce->setPosition(300, 400);
        layer->addChild(sauce);
    }

    // A result placed where the cup stands, so the two can be compared.
    Node* placedResult()
    {
        // The result comes without a parent. Adding it to the cup's own layer at the cup's
        // position makes equal local places equal world places too.
        Node* result = sauce->getDecorateResult();
        result->setPosition(sauce->getPosition());
        layer->addChild(result);
        return result;
    }
    static MakeEatLayer* biteLayerOf(const Node* result)
    {
        // Gives null for a missing child and for one of another type, as dynamic_cast passes null
        // through.
        return dynamic_cast<MakeEatLayer*>(result->getChildByName("eatLayer"));
    }
    static MyRenderTexture* sauceTextureOf(const Node* result)
    {
        std::vector<MyRenderTexture*> found =
            findNodes<MyRenderTexture>(result, [](const MyRenderTexture*) { return true; });
        // Null for none and also for more than one, so a test that asserts a texture also asserts
        // that it is the only one under the result.
        return found.size() == 1 ? found[0] : nullptr;
    }
    // Pixels of the texture that differ from the picture file: alpha
    // everywhere, colour where the picture is opaque (the texture holds
    // premultiplied colour).
    static int pixelsUnlike(const MyRenderTexture* texture, const std::string& file)
    {
        // Created with one reference and released at the end, so a new way out of this method
        // would have to release it as well.
        Image* picture = new Image();
        picture->initWithImageFile(FileUtils::getInstance()->fullPathForFilename(file));
        std::vector<uint8_t> pixels;
        texture->readPixels(pixels);
        int unlike = 0;
        // A size mismatch gives -1, which no count can equal, and skips the loop, so the index
        // into pixels stays within the texture's data.
        if (picture->getWidth() != texture->getPixelsWide() || picture->getHeight() != texture->getPixelsHigh())
            unlike = -1;
        for (int y = 0; unlike >= 0 && y < picture->getHeight(); ++y)
            for (int x = 0; x < picture->getWidth(); ++x) {
                // The two count rows from opposite ends: row 0 of the texture is compared with row
                // 79 of the 80-row sauce picture.
                const uint8_t* want = picture->pixelAt(x, picture->getHeight() - 1 - y);
                const uint8_t* got = &pixels[(static_cast<size_t>(y) * picture->getWidth() + x) * 4];
                bool same = got[3] == want[3];
                // In premultiplied form a colour of 200 at alpha 128 is held as about 100, so
                // colour bytes can only be matched directly at alpha 255.
                for (int c = 0; same && want[3] == 255 && c < 3; ++c)
                    same = got[c] == want[c];
                unlike += same ? 0 : 1;
            }
        picture->release();
        return unlike;
    }

    SauceUtil* sauce = nullptr;
};

TEST_F(SauceUtilTest, TheCupHoldsTheNumberedSauceAboveIt)
{
    // Both numbers go to the same cup in turn, so the second pass finds out whether the first
    // one's pictures were taken away.
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        sauce->initWithIndex(index);
        ASSERT_EQ(sauce->getChildrenCount(), 2u) << "dressing again replaces the pictures";
        EXPECT_EQ(sauce->getChildren()[0], sauce->getCupSprite());
        EXPECT_EQ(sauce->getChildren()[1], sauce->getSauceSprite());
        EXPECT_TRUE(shows(sauce->getCupSprite(), "content/category/sauce/sauce_cup.png"));
        EXPECT_TRUE(shows(sauce->getSauceSprite(), "content/category/sauce/sauce" + std::to_string(index) + ".png"));
        EXPECT_EQ(sauce->getCupSprite()->getPosition(), Vec2::ZERO);
        EXPECT_EQ(sauce->getSauceSprite()->getPosition(), Vec2::ZERO);
        EXPECT_EQ(sauce->getContentSize(), Size(200, 120));
    }
}

TEST_F(SauceUtilTest, TheResultIsACupCopyWithTheSauceAsABiteLayerWhereItStood)
{
    sauce->initWithIndex(1);
    Node* result = placedResult();

    ASSERT_EQ(result->getChildrenCount(), 2u);
    auto* cupCopy = dynamic_cast<Sprite*>(result->getChildren()[0]);
    ASSERT_NE(cupCopy, nullptr);
    EXPECT_NE(cupCopy, sauce->getCupSprite());
    // The copy is a new node over the same texture; the picture itself is shared.
    EXPECT_EQ(cupCopy->getTexture(), sauce->getCupSprite()->getTexture());
    EXPECT_EQ(cupCopy->getPosition(), Vec2::ZERO);

    MakeEatLayer* bites = biteLayerOf(result);
    ASSERT_NE(bites, nullptr);
    EXPECT_GT(bites->getLocalZOrder(), cupCopy->getLocalZOrder());
    // The sauce is centred on the cup's origin, so the layer's corner goes to (-160 / 2, -80 / 2)
    // = (-80, -40).
    EXPECT_EQ(bites->getPosition(), Vec2(-kSauceW / 2, -kSauceH / 2));
    MyRenderTexture* texture = sauceTextureOf(result);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getParent(), bites);
    EXPECT_EQ(texture->getPixelsWide(), kSauceW);
    EXPECT_EQ(texture->getPixelsHigh(), kSauceH);
    EXPECT_EQ(pixelsUnlike(texture, "content/category/sauce/sauce1.png"), 0);
    EXPECT_EQ(pixelAt(texture, 0, 0)[3], 0) << "the ellipse's corners stay clear";
    // On screen the edible sauce covers the cup's own sauce exactly.
    EXPECT_EQ(texture->convertToWorldSpace(Vec2::ZERO),
              sauce->getSauceSprite()->convertToWorldSpace(Vec2(kSauceW / 2, kSauceH / 2)));
}

TEST_F(SauceUtilTest, EachResultIsEatenOnItsOwnAndTheCupStaysAsItWas)
{
    sauce->initWithIndex(0);
    Node* first = placedResult();
    Node* second = placedResult();
    // The sauce sits at the cup's origin, so this world point is the middle of both results as
    // well. Only the first layer is told to eat there, which leaves the second as the control.
    const Vec2 middle = sauce->convertToWorldSpace(Vec2::ZERO);
    for (int bite = 0; bite < 5; ++bite)
        biteLayerOf(first)->doEat(middle);

    // (80, 40) is the middle pixel of the 160 x 80 texture, right under the bites.
    EXPECT_EQ(pixelAt(sauceTextureOf(first), 80, 40)[3], 0);
    EXPECT_GT(biteLayerOf(first)->getPercent(), 0);
    EXPECT_EQ(pixelsUnlike(sauceTextureOf(second), "content/category/sauce/sauce0.png"), 0);
    EXPECT_EQ(biteLayerOf(second)->getPercent(), 0);
    ASSERT_EQ(sauce->getChildrenCount(), 2u);
    EXPECT_EQ(sauce->getSauceSprite()->getParent(), sauce);
    EXPECT_EQ(sauce->getSauceSprite()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(sauce->getCupSprite()->getParent(), sauce);

    // Eaten without a decorating screen, the sauce never brings the
    // decoration manager into being (ctest runs each test in a process of
    // its own, so none was made before).
    const bool madeBefore = DecorateManager::existingInstance() != nullptr;
    // Leaving the parent only drops a reference. Draining the pool and running a frame lets
    // pending releases happen, so that the check below also covers what the layers do on their way
    // out.
    first->removeFromParent();
    second->removeFromParent();
    AutoreleasePool::getInstance()->drain();
    stepFrames(1);
    // When the tests share one process, an earlier one may have made the manager, and then its
    // presence proves nothing.
    if (!madeBefore) {
        EXPECT_EQ(DecorateManager::existingInstance(), nullptr);
    }
}

TEST_F(SauceUtilTest, AnUndressedCupGivesAnEmptyResultAndAMissingSauceAnEmptyBiteLayer)
{
    Node* empty = sauce->getDecorateResult();
    // Without a sauce the caller still gets a node to work with, one without children, and a line
    // in the log.
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
    EXPECT_EQ(countLogged("SauceUtil::getDecorateResult: no sauce yet"), 1);

    sauce->initWithIndex(9);  // no such sauce in the pack
    Node* bare = placedResult();
    ASSERT_NE(biteLayerOf(bare), nullptr);
    ASSERT_NE(sauceTextureOf(bare), nullptr);
    EXPECT_TRUE(sauceTextureOf(bare)->isEmpty());
    // Nothing is asserted after this bite: the test passes if biting an empty texture and running
    // the next frame go through.
    biteLayerOf(bare)->doEat(sauce->convertToWorldSpace(Vec2::ZERO));
    stepFrames(1);
}

}  // namespace
