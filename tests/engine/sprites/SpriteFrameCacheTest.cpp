/*
 * Loads sprite sheets into the shared SpriteFrameCache and follows their frames from lookup by
 * name, through drawing, to removal. SetUp() writes one 3 x 2 picture and two property lists that
 * describe it in different layouts, so both sheets should end up sharing a single texture. The
 * removal test depends on the order of its steps, because frames stay while something holds them
 * and the texture stays while a frame holds it. Sheets that cannot be read, or whose picture is
 * missing, must leave the cache empty.
 */
#include "kiln/sprite/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "SpriteTestSupport.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/Value.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;
using spritetest::draw;

namespace {

// The sheet picture, 3 x 2:  A B C
//                            D E F
const Color4B A(255, 0, 0, 255), B(0, 255, 0, 255), C(0, 0, 255, 255);
const Color4B D(255, 255, 0, 255), E(0, 255, 255, 255), F(255, 0, 255, 255);
const Color4B CLEAR(0, 0, 0, 0);

// Builds one frame entry with the keys of format 2; the format 3 entry in SetUp() uses other keys.
// The size in rect is the upright one even for a rotated frame: {2,1} turned takes up an area 1
// wide and 2 high in the sheet.
ValueMap frame2(const std::string& rect, bool rotated, const std::string& offset, const std::string& source)
{
    ValueMap f;
    f["frame"] = rect;
    f["offset"] = offset;
    f["rotated"] = rotated;
    f["sourceSize"] = source;
    return f;
}

class SpriteFrameCacheTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FileUtils* files = FileUtils::getInstance();
        // The sheets are written under full paths but loaded as "sheets/...", which resolves
        // through this search path.
        files->addSearchPath(writablePath(), true);
        files->createDirectory(writablePath() + "sheets");
        ASSERT_TRUE(spritetest::writePng(writablePath() + "sheets/pic.png", 3, 2, {A, B, C, D, E, F}));

        // Format 2, picture named in the metadata, next to the sheet.
        ValueMap frames;
        frames["plain.png"] = frame2("{{0,0},{2,1}}", false, "{0,0}", "{2,1}");
        // C over F stored turned a quarter clockwise: upright it is C F.
        frames["turned.png"] = frame2("{{2,0},{2,1}}", true, "{0,0}", "{2,1}");
        ValueMap metadata;
        metadata["format"] = 2;
        metadata["textureFileName"] = "pic.png";
        ValueMap sheet;
        sheet["frames"] = frames;
        sheet["metadata"] = metadata;
        ASSERT_TRUE(files->writeValueMapToFile(sheet, writablePath() + "sheets/two.plist"));

        // Format 3, no picture named: the sheet's own name with ".png".
        ValueMap trimmed;
        trimmed["textureRect"] = "{{0,1},{1,1}}";  // D, trimmed out of a 3 x 1 picture, at its left
        // Measured between the centres of the trimmed piece and the full picture: 3 / 2 - 1 = 0.5
        // is the middle of the first pixel, so D sits at the left.
        trimmed["spriteOffset"] = "{-1,0}";
        trimmed["textureRotated"] = false;
        trimmed["spriteSourceSize"] = "{3,1}";
        trimmed["aliases"] = ValueVector{Value("trim-alias")};
        ValueMap frames3;
        frames3["trim.png"] = trimmed;
        ValueMap sheet3;
        sheet3["frames"] = frames3;
        sheet3["metadata"] = ValueMap{{"format", Value(3)}};
        ASSERT_TRUE(files->writeValueMapToFile(sheet3, writablePath() + "sheets/pic.plist"));
    }
    SpriteFrameCache* cache() { return SpriteFrameCache::getInstance(); }
    // Puts the sprite's lower left corner on canvas (0, 0). With a centred anchor, a sprite 2 wide
    // would begin at x = -1 and lose its first column.
    static Sprite* atOrigin(Sprite* sprite)
    {
        sprite->setAnchorPoint(Vec2());
        return sprite;
    }
};

TEST_F(SpriteFrameCacheTest, ReadsBothSheetLayouts)
{
    cache()->addSpriteFramesWithFile("sheets/two.plist");
    cache()->addSpriteFramesWithFile("sheets/pic.plist");
    EXPECT_TRUE(cache()->isSpriteFramesWithFileLoaded("sheets/two.plist"));
    // Two frames from the first sheet, one from the second, and the alias, which counts as an
    // entry of its own.
    EXPECT_EQ(cache()->getSpriteFrameCount(), 4u);

    SpriteFrame* plain = cache()->getSpriteFrameByName("plain.png");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getRect(), Rect(0, 0, 2, 1));
    EXPECT_FALSE(plain->isRotated());
    SpriteFrame* turned = cache()->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    SpriteFrame* trim = cache()->getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    EXPECT_EQ(trim->getOffset(), Vec2(-1, 0));
    EXPECT_EQ(trim->getOriginalSize(), Size(3, 1));
    EXPECT_EQ(cache()->getSpriteFrameByName("trim-alias"), trim);
    // One picture for both sheets.
    EXPECT_EQ(plain->getTexture(), trim->getTexture());
    EXPECT_EQ(cache()->getSpriteFrameByName("absent.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, SpritesOfFramesDrawTheRightPixels)
{
    cache()->addSpriteFramesWithFile("sheets/two.plist");
    cache()->addSpriteFramesWithFile("sheets/pic.plist");
    // row lists the canvas from left to right; a frame 2 wide leaves the third pixel clear.
    // Flipping mirrors the full untrimmed picture, so D moves from column 0 to column 2 of 3 and
    // does not stay at its trimmed place.
    struct Case {
        const char* name;
        bool flippedX;
        Size size;
        Color4B row[3];
    } cases[] = {
        {"plain.png", false, Size(2, 1), {A, B, CLEAR}},
        {"turned.png", false, Size(2, 1), {C, F, CLEAR}},
        {"turned.png", true, Size(2, 1), {F, C, CLEAR}},
        {"trim.png", false, Size(3, 1), {D, CLEAR, CLEAR}},
        {"trim.png", true, Size(3, 1), {CLEAR, CLEAR, D}},
    };
    for (const Case& c : cases) {
        // Looks the frame up in the cache by name, so both sheets have to be loaded before this
        // loop.
        Sprite* sprite = atOrigin(Sprite::createWithSpriteFrameName(c.name));
        sprite->setFlippedX(c.flippedX);
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.name;
        Canvas canvas = draw(sprite, 3, 1);
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.getPixel(x, 0), c.row[x]) << c.name << " flipped " << c.flippedX << " x " << x;
    }

    // Switching frames takes the new frame's size.
    Sprite* sprite = Sprite::createWithSpriteFrameName("trim.png");
    // From 3 x 1 down to 2 x 1: the untrimmed size of the old frame must not linger.
    sprite->setSpriteFrame("plain.png");
    EXPECT_EQ(sprite->getContentSize(), Size(2, 1));
    EXPECT_TRUE(sprite->isFrameDisplayed(cache()->getSpriteFrameByName("plain.png")));
}

TEST_F(SpriteFrameCacheTest, RemovingFramesBySheetUnusedAndPurge)
{
    cache()->addSpriteFramesWithFile("sheets/two.plist");
    cache()->addSpriteFramesWithFile("sheets/pic.plist");
    // Takes out what this sheet brought in, its alias included, and leaves the other sheet's
    // frames alone.
    cache()->removeSpriteFramesFromFile("sheets/pic.plist");
    EXPECT_EQ(cache()->getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_EQ(cache()->getSpriteFrameByName("trim-alias"), nullptr);
    EXPECT_NE(cache()->getSpriteFrameByName("plain.png"), nullptr);

    SpriteFrame* kept = cache()->getSpriteFrameByName("plain.png");
    // Makes plain.png count as used, so the purge has one frame to keep and one, turned.png, to
    // drop.
    kept->retain();
    // Pending autoreleased references would make frames look used, so they are dropped before the
    // purge.
    AutoreleasePool::getInstance()->drain();
    director()->purgeCachedData();
    EXPECT_EQ(cache()->getSpriteFrameByName("plain.png"), kept);
    EXPECT_EQ(cache()->getSpriteFrameByName("turned.png"), nullptr);
    // The sheet's picture is still held by the kept frame.
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 1u);
    // Gives back the reference taken above. The next call may destroy the frame, so kept must not
    // be used from here on.
    kept->release();
    cache()->removeUnusedSpriteFrames();
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
    // Works only after the frames are gone, since a frame still in the cache would hold the
    // texture.
    TextureCache::getInstance()->removeUnusedTextures();
    EXPECT_EQ(TextureCache::getInstance()->getTextureCount(), 0u);

    // A purged sheet loads again.
    cache()->addSpriteFramesWithFile("sheets/two.plist");
    // The sheet was never removed by name, only its frames were dropped, so a record of it as
    // loaded must not block this second load.
    EXPECT_NE(cache()->getSpriteFrameByName("turned.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, BadSheetsAreLoggedAndAddNothing)
{
    FileUtils* files = FileUtils::getInstance();
    files->writeStringToFile("<plist><dict><key>frames</key>", writablePath() + "sheets/broken.plist");
    ValueMap noPicture;
    // The frame entry itself is valid; only the picture named in the metadata is absent. x.png
    // must still not be added, as the count at the end shows.
    noPicture["frames"] = ValueMap{{"x.png", Value(frame2("{{0,0},{1,1}}", false, "{0,0}", "{1,1}"))}};
    noPicture["metadata"] = ValueMap{{"textureFileName", Value("missing.png")}};
    files->writeValueMapToFile(noPicture, writablePath() + "sheets/nopic.plist");

    spritetest::LogCapture logs;
    cache()->addSpriteFramesWithFile("sheets/none.plist");
    EXPECT_TRUE(logs.contains("sheets/none.plist"));
    cache()->addSpriteFramesWithFile("sheets/broken.plist");
    cache()->addSpriteFramesWithFile("sheets/nopic.plist");
    EXPECT_TRUE(logs.contains("missing.png"));
    EXPECT_EQ(cache()->getSpriteFrameCount(), 0u);
}

}  // namespace
