// Reading a render texture's own pixels back: the share of fully
// transparent pixels and the alpha at a point, bottom row first.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Extension/MyRenderTexture.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// A sprite of straight RGBA pixels, row 0 at the top.
Sprite* spriteOf(const std::vector<uint8_t>& rgba, int w, int h)
{
    Image image;
    EXPECT_TRUE(image.initWithRawData(rgba.data(), w, h));
    auto* texture = new Texture2D();
    texture->initWithImage(&image);
    Sprite* sprite = Sprite::createWithTexture(texture);
    // The `new` above holds a reference of its own. It is given up only once the sprite has the
    // texture, so the sprite is what keeps it alive afterwards.
    texture->release();
    return sprite;
}

// Draws `sprite` centred in the texture, after clearing it to transparent.
void drawCentred(MyRenderTexture* rt, Sprite* sprite)
{
    // A node's position is its centre here. In a 4 x 4 texture the centre is (2, 2), so a 2 x 2
    // sprite covers columns and rows 1 to 2 and a 4 x 4 sprite covers every pixel.
    sprite->setPosition(rt->getPixelsWide() / 2.0f, rt->getPixelsHigh() / 2.0f);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(sprite);
    rt->end();
}

class MyRenderTextureTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        runScene(Scene::create());
    }
};

TEST_F(MyRenderTextureTest, ACleared4x4IsAllTransparentAndAnOpaque2x2TakesAQuarter)
{
    MyRenderTexture* rt = MyRenderTexture::create(4, 4);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getPixelFormat(), RenderTexture::PixelFormat::RGBA8888);
    // The clear colour is white with alpha 0, so a count that looked at the colour channels would
    // not give 100.
    rt->beginWithClear(1, 1, 1, 0);
    rt->end();
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 100.0f);

    Sprite* square = spriteOf(std::vector<uint8_t>(2 * 2 * 4, 255), 2, 2);
    square->setPosition(1, 1);  // the lower-left 2 x 2
    // Plain begin() keeps what is already in the texture, and the counts below add up because of
    // it. The square makes 4 of the 16 pixels opaque, leaving 12 / 16 = 75 %.
    rt->begin();
    rt->drawNode(square);
    rt->end();
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 75.0f);

    // One pixel at alpha 1 is no longer fully transparent.
    std::vector<uint8_t> faint(4, 0);
    faint[3] = 1;
    Sprite* dot = spriteOf(faint, 1, 1);
    // The centre (3.5, 3.5) puts the 1 x 1 dot exactly on the top-right pixel, which the square
    // left transparent. That leaves 11 of 16 pixels, or 68.75 %.
    dot->setPosition(3.5f, 3.5f);
    rt->begin();
    rt->drawNode(dot);
    rt->end();
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 68.75f);
}

struct AlphaCase {
    const char* name;
    Vec2 at;
    float alpha;
};

TEST_F(MyRenderTextureTest, TheAlphaAtAPointCountsRowsFromTheBottom)
{
    // A 4 x 4 picture whose alpha tells each pixel apart: 10 * (column + 1)
    // + 40 * (picture row), picture row 0 at the top.
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    // The values run from 10 to 160 in steps of 10, so no two pixels share one and none overflows
    // a byte. Column 1 of picture row 2, for example, gets 20 + 80 = 100.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            rgba[(row * 4 + col) * 4 + 3] = static_cast<uint8_t>(10 * (col + 1) + 40 * row);
    MyRenderTexture* rt = MyRenderTexture::create(4, 4);
    drawCentred(rt, spriteOf(rgba, 4, 4));

    // Row 2 from the bottom is picture row 1, so (1.7, 2.9) reads 20 + 40 = 60. The largest
    // accepted coordinate is w - 1 or h - 1, not w or h: 3.5 and 3.01 already answer 0, although
    // cutting off the fraction would give 3.
    const AlphaCase cases[] = {
        {"(w-1, h-1) is the top-right pixel", {3, 3}, 40},
        {"the origin is the bottom-left pixel", {0, 0}, 130},
        {"whole pixels: (1.7, 2.9) reads column 1, row 2 from the bottom", {1.7f, 2.9f}, 60},
        {"(w-0.5, 0) is outside", {3.5f, 0}, 0},
        {"left of the texture", {-0.1f, 1}, 0},
        {"above the texture", {1, 3.01f}, 0},
    };
    for (const AlphaCase& c : cases)
        EXPECT_FLOAT_EQ(rt->getAlphaWithLocation(c.at), c.alpha) << c.name;
}

TEST_F(MyRenderTextureTest, AnEmptyTextureHasNoShareToDivide)
{
    MyRenderTexture* rt = MyRenderTexture::create(0, 0);
    ASSERT_NE(rt, nullptr);
    // With no pixels the share would be 0 / 0; the answer is a plain 0 and one log line instead.
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 0.0f);
    EXPECT_EQ(countLogged("MyRenderTexture: no pixels in a 0x0 texture"), 1);
    EXPECT_FLOAT_EQ(rt->getAlphaWithLocation(Vec2(0, 0)), 0.0f);
}

TEST_F(MyRenderTextureTest, AnotherFormatIsLoggedAndReadAnyway)
{
    MyRenderTexture* rt =
        MyRenderTexture::create(4, 4, RenderTexture::PixelFormat::RGB565, RenderTexture::DEPTH24_STENCIL8);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getDepthStencilFormat(), RenderTexture::DEPTH24_STENCIL8);
    Sprite* square = spriteOf(std::vector<uint8_t>(2 * 2 * 4, 255), 2, 2);
    drawCentred(rt, square);
    // Messages logged before this point must not count. The two reads below each log the format
    // once, which makes the 2 expected at the end.
    clearLog();
    EXPECT_FLOAT_EQ(rt->getPercentageTransparent(), 75.0f);
    EXPECT_FLOAT_EQ(rt->getAlphaWithLocation(Vec2(2, 2)), 255.0f);
    EXPECT_EQ(countLogged("only RGBA8888 can be saved as image"), 2);
}

}  // namespace
