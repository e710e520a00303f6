/*
 * Checks Sprite from creation to drawn pixels: where its picture comes from, how size and
 * rectangle follow that picture, and how flips, tint, opacity and blending change the result.
 * SetUp() writes a 2 x 2 picture with four different colours, so a pixel's colour tells which
 * corner it came from, and a 4 x 1 picture for tests that switch. The drawing tests render into a
 * small canvas and read single pixels back.
 */
#include "kiln/sprite/Sprite.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "SpriteTestSupport.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/SpriteFrame.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;
using spritetest::draw;
using spritetest::LogCapture;

namespace {

const Color4B RED(255, 0, 0, 255), GREEN(0, 255, 0, 255), BLUE(0, 0, 255, 255), WHITE(255, 255, 255, 255);
const Color4B CLEAR(0, 0, 0, 0);

class SpriteTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FileUtils::getInstance()->addSearchPath(writablePath(), true);
        // Top row red, green; bottom row blue, white.
        ASSERT_TRUE(spritetest::writePng(writablePath() + "quad.png", 2, 2, {RED, GREEN, BLUE, WHITE}));
        ASSERT_TRUE(spritetest::writeSolidPng(writablePath() + "wide.png", 4, 1, WHITE));
    }
    // Moves the anchor from the default centre to the lower left, so picture pixels line up with
    // canvas pixels from (0, 0), and returns the sprite so that calls can be nested.
    static Sprite* atOrigin(Sprite* sprite)
    {
        sprite->setAnchorPoint(Vec2());
        return sprite;
    }
};

TEST_F(SpriteTest, MissingPicturesGiveEmptySpritesAndALogLine)
{
    // Has to exist before the sprites are created, because the lines are logged during creation.
    LogCapture logs;
    Sprite* fromFile = Sprite::create("nowhere.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_TRUE(logs.contains("missing picture nowhere.png"));
    Sprite* fromFrame = Sprite::createWithSpriteFrameName("no-frame.png");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_TRUE(logs.contains("missing sprite frame no-frame.png"));

    // A failed load, an unknown frame name and a sprite made without a picture must all behave
    // alike.
    for (Sprite* empty : {fromFile, fromFrame, Sprite::create()}) {
        EXPECT_TRUE(empty->isEmpty());
        EXPECT_EQ(empty->getContentSize(), Size::ZERO);
        Canvas canvas = draw(atOrigin(empty), 2, 2);
        EXPECT_EQ(canvas.getPixel(0, 0), CLEAR);
    }
    // create() hands back an empty sprite for a missing file; this variant reports it with null
    // instead.
    EXPECT_EQ(Sprite::createOrNull("nowhere.png"), nullptr);
    EXPECT_NE(Sprite::createOrNull("quad.png"), nullptr);

    // Changing to a missing picture empties the sprite too.
    Sprite* sprite = Sprite::create("quad.png");
    sprite->setTexture("gone.png");
    EXPECT_TRUE(sprite->isEmpty());
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
}

TEST_F(SpriteTest, SizeAnchorAndChangingThePictureResetsTheRectangle)
{
    Sprite* sprite = Sprite::create("quad.png");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getDescriptionPicture(), "quad.png");

    sprite->setTextureRect(Rect(0, 0, 1, 2));
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    // The narrowed rectangle belongs to the old picture. Keeping (0, 0, 1, 2) would reach below
    // the new one, which is 1 high, so the rectangle becomes the whole 4 x 1.
    sprite->setTexture("wide.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 4, 1));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 1));

    Sprite* other = Sprite::create("quad.png");
    // Sharing a frame carries over texture, rectangle and size together, without loading by file
    // name.
    other->setSpriteFrame(sprite->getSpriteFrame());
    EXPECT_EQ(other->getTexture(), sprite->getTexture());
    EXPECT_EQ(other->getContentSize(), Size(4, 1));
    EXPECT_TRUE(other->isFrameDisplayed(sprite->getSpriteFrame()));
    EXPECT_EQ(sprite->getDescriptionPicture(), "wide.png");
    // Given a frame object, it names the texture's cache key instead.
    EXPECT_EQ(other->getDescriptionPicture(), writablePath() + "wide.png");
}

// Canvas rows count from the bottom: (0, 0) is the picture's lower left.
TEST_F(SpriteTest, FlipsMirrorThePictureInPlace)
{
    // Three corners are enough to fix the orientation. Flipping x swaps the columns, so the lower
    // left goes from blue to white; flipping y swaps the rows, so it goes from blue to red; both
    // together bring in green from the opposite corner.
    struct Case {
        bool x, y;
        Color4B lowerLeft, lowerRight, upperLeft;
    } cases[] = {
        {false, false, BLUE, WHITE, RED},
        {true, false, WHITE, BLUE, GREEN},
        {false, true, RED, GREEN, BLUE},
        {true, true, GREEN, RED, WHITE},
    };
    for (const Case& c : cases) {
        Sprite* sprite = atOrigin(Sprite::create("quad.png"));
        sprite->setFlippedX(c.x);
        sprite->setFlippedY(c.y);
        Canvas canvas = draw(sprite, 2, 2);
        EXPECT_EQ(canvas.getPixel(0, 0), c.lowerLeft) << c.x << c.y;
        EXPECT_EQ(canvas.getPixel(1, 0), c.lowerRight) << c.x << c.y;
        EXPECT_EQ(canvas.getPixel(0, 1), c.upperLeft) << c.x << c.y;
        // A flip changes only which pixels are drawn where, so the space the sprite takes up stays
        // the same.
        EXPECT_EQ(sprite->getBoundingBox(), Rect(0, 0, 2, 2));
    }
}

TEST_F(SpriteTest, DrawsItsRectangleWithTransformOpacityAndColour)
{
    Sprite* sprite = Sprite::create("quad.png", Rect(1, 0, 1, 2));  // green over white
    EXPECT_EQ(sprite->getContentSize(), Size(1, 2));
    // The half pixel matters: a sprite 1 wide and centred on 2.5 fills column 2 exactly, while
    // centred on 2 it would straddle columns 1 and 2.
    sprite->setPosition(2.5f, 2);  // centred: covers x 2..3, y 1..3
    sprite->setColor(Color3B(255, 0, 255));
    sprite->setOpacity(128);
    Canvas canvas = draw(sprite, 4, 4);
    // The canvas holds colours already multiplied by alpha: white times (255, 0, 255) is magenta,
    // and at opacity 128 its 255 becomes 128. Green has nothing in the two channels the tint lets
    // through, so only its alpha remains.
    EXPECT_EQ(canvas.getPixel(2, 1), Color4B(128, 0, 128, 128));  // white tinted magenta, half
    EXPECT_EQ(canvas.getPixel(2, 2), Color4B(0, 0, 0, 128));      // green tinted to black
    EXPECT_EQ(canvas.getPixel(1, 1), CLEAR);
    EXPECT_EQ(canvas.getPixel(2, 3), CLEAR);
}

TEST_F(SpriteTest, BlendModesApplyToWhatIsBeneath)
{
    ASSERT_TRUE(spritetest::writePng(writablePath() + "dot.png", 1, 1, {Color4B(255, 255, 255, 255)}));
    // The dot is opaque white and lies on the blue lower left pixel. With alpha 255, NORMAL and
    // COPY both give white, ERASE takes the blue away completely and MASK keeps it in full.
    struct Case {
        BlendFunc blend;
        Color4B expected;
    } cases[] = {
        {BlendFunc::NORMAL, WHITE},
        {BlendFunc::ERASE, CLEAR},
        {BlendFunc::COPY, WHITE},
        {BlendFunc::MASK, BLUE},
    };
    for (const Case& c : cases) {
        Sprite* base = atOrigin(Sprite::create("quad.png"));
        Sprite* dot = atOrigin(Sprite::create("dot.png"));
        dot->setBlendFunc(c.blend);
        base->addChild(dot);
        Canvas canvas = draw(base, 2, 2);
        EXPECT_EQ(canvas.getPixel(0, 0), c.expected);
        // The upper right pixel lies outside the 1 x 1 dot, so no blend mode may touch it.
        EXPECT_EQ(canvas.getPixel(1, 1), GREEN);
    }
}

TEST_F(SpriteTest, TextureMadeOutsideTheCacheDraws)
{
    const uint8_t rgba[] = {0, 0, 255, 255};
    Image image;
    ASSERT_TRUE(image.initWithRawData(rgba, 1, 1));
    Texture2D* texture = new Texture2D();
    ASSERT_TRUE(texture->initWithImage(&image));
    Sprite* sprite = atOrigin(Sprite::createWithTexture(texture));
    // From here on the sprite's own reference is what keeps the texture alive, so the drawing
    // below also proves that the sprite took one.
    texture->release();
    EXPECT_EQ(draw(sprite, 1, 1).getPixel(0, 0), BLUE);
    // Using a texture in a sprite must not register it in the cache.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);
}

}  // namespace
