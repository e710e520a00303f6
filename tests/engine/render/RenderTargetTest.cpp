/*
 * Draws solid rectangles into small offscreen targets and checks the pixels that come out again
 * through the raw read-back, the canvas, an Image, a PNG file and the texture. Drawing goes
 * through a Renderer between begin or beginWithClear and end of the target, and the results are
 * read after end. Read-back, canvas and texture count rows from the bottom, while newImage(true)
 * and the PNG count from the top. The canvas holds premultiplied colour, and the upright image
 * holds straight alpha.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "RenderTestHelpers.h"
#include "kiln/image/Image.h"
#include "kiln/render/RenderTarget.h"

using namespace kiln;
using namespace kiln::testing;
namespace fs = std::filesystem;

namespace {

// A failed read is recorded but the test goes on with whatever is in the buffer; ASSERT could not
// be used, as it returns void.
std::vector<uint8_t> pixelsOf(const RenderTarget& target)
{
    std::vector<uint8_t> out;
    EXPECT_TRUE(target.readPixels(out));
    return out;
}

int alphaAt(const RenderTarget& target, int x, int y)
{
    std::vector<uint8_t> p = pixelsOf(target);
    // Four bytes a pixel, alpha last: in a 4 x 3 target, (3, 2) gives (2 * 4 + 3) * 4 + 3 = 47,
    // the last of 48 bytes. Nothing checks the range, so x and y must lie inside the target.
    return p[(static_cast<size_t>(y) * target.getWidth() + x) * 4 + 3];
}

}  // namespace

TEST(RenderTargetTest, ReadBackIsBottomRowFirstAndCountsTransparentPixels)
{
    RenderTarget target(4, 4);
    EXPECT_EQ(100.0, percentTransparent(pixelsOf(target)));  // a new target starts transparent
    Renderer renderer;
    target.beginWithClear(renderer, Color4F(0, 0, 0, 0));
    renderer.drawSolidRect(translation(0, 0), Size(2, 2), Color4B(255, 0, 0, 255));
    target.end(renderer);

    std::vector<uint8_t> p = pixelsOf(target);
    ASSERT_EQ(4u * 4 * 4, p.size());
    // The 2 x 2 square covers 4 of 16 pixels, which leaves 12 / 16 = 75 percent.
    EXPECT_EQ(75.0, percentTransparent(p));
    // Bottom row first: the square is in the first two rows of the buffer.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(x < 2 && y < 2 ? 255 : 0, p[(y * 4 + x) * 4 + 3]) << x << "," << y;
}

TEST(RenderTargetTest, TopRightPixelIsAtWidthMinusOneHeightMinusOneAndExportsUpright)
{
    // Width and height differ, so swapping them anywhere would move the sampled pixels.
    RenderTarget target(4, 3);
    Renderer renderer;
    target.begin(renderer);
    renderer.drawSolidRect(translation(3, 2), Size(1, 1), Color4B(0, 0, 255, 255));    // top right
    renderer.drawSolidRect(translation(0, 0), Size(1, 1), Color4B(255, 128, 0, 128));  // bottom left, half
    target.end(renderer);

    EXPECT_EQ(255, alphaAt(target, 3, 2));
    EXPECT_EQ(0, alphaAt(target, 0, 2));
    // At alpha 128, 255 becomes 128 and 128 becomes 128 * 128 / 255, about 64.
    EXPECT_EQ(Color4B(128, 64, 0, 128), target.getCanvas().getPixel(0, 0));  // premultiplied as drawn

    // The caller owns the image from newImage and must release it.
    Image* upright = target.newImage(true);
    ASSERT_NE(nullptr, upright);
    EXPECT_EQ(4, upright->getWidth());
    EXPECT_EQ(3, upright->getHeight());
    // Turning maps row y to 3 - 1 - y, so canvas row 2 is image row 0 and canvas row 0 is image
    // row 2.
    const uint8_t* tr = upright->pixelAt(3, 0);
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 255, 255}), std::vector<uint8_t>(tr, tr + 4));
    const uint8_t* bl = upright->pixelAt(0, 2);
    // Dividing by alpha undoes the premultiplying: 64 * 255 / 128 = 127.5, which comes back as
    // 128.
    EXPECT_EQ((std::vector<uint8_t>{255, 128, 0, 128}), std::vector<uint8_t>(bl, bl + 4));  // straight alpha
    upright->release();

    Image* asStored = target.newImage(false);
    EXPECT_EQ(128, asStored->pixelAt(0, 0)[3]);
    EXPECT_EQ(255, asStored->pixelAt(3, 2)[3]);
    asStored->release();
}

TEST(RenderTargetTest, SavedPngReadsBackAsDrawn)
{
    // The process id in the name keeps test processes running side by side off each other's file.
    const fs::path file = fs::temp_directory_path() / ("kiln_target_" + std::to_string(::getpid()) + ".png");
    RenderTarget target(5, 4);
    Renderer renderer;
    target.beginWithClear(renderer, Color4F(1, 1, 1, 0));  // transparent white stays white
    // Alpha 180 makes pixels whose stored colour differs from their straight colour, so the file
    // must hold converted values to match.
    renderer.drawSolidRect(AffineTransform(1, 0, 0, 1, 0.5f, 0.5f).rotated(0.3f), Size(3, 2),
                           Color4B(30, 200, 90, 180));
    renderer.drawSolidRect(translation(2, 2), Size(3, 2), Color4B(250, 10, 10, 255));
    target.end(renderer);
    ASSERT_TRUE(target.saveToPNG(file.string()));

    Image back;
    ASSERT_TRUE(back.initWithImageFile(file.string()));
    Image* drawn = target.newImage(true);
    // The lengths must agree first, as memcmp reads that many bytes from both buffers.
    ASSERT_EQ(drawn->getDataLen(), back.getDataLen());
    EXPECT_EQ(0, std::memcmp(drawn->getData(), back.getData(), back.getDataLen()));
    // Row 0 of the loaded picture is the top row, so this is the top-left corner.
    EXPECT_EQ(255, back.pixelAt(0, 0)[0]);  // (255, 255, 255, 0) in the untouched corner
    EXPECT_EQ(0, back.pixelAt(0, 0)[3]);
    drawn->release();
    fs::remove(file);
}

TEST(RenderTargetTest, EmptyTargetIsValidAndNeverSaved)
{
    LogCapture log;
    const fs::path file = fs::temp_directory_path() / ("kiln_empty_" + std::to_string(::getpid()) + ".png");
    // A zero on either side or a negative side is enough to make the target empty.
    for (auto size : {std::pair<int, int>{0, 5}, {7, 0}, {-3, 2}}) {
        RenderTarget target(size.first, size.second);
        EXPECT_TRUE(target.isEmpty());
        Renderer renderer;
        target.beginWithClear(renderer, Color4F(1, 0, 0, 1));
        renderer.drawSolidRect(translation(0, 0), Size(10, 10), Color4B(255, 0, 0, 255));
        target.end(renderer);
        // The vector starts filled to show that a successful empty read clears it rather than
        // leaving old bytes behind.
        std::vector<uint8_t> p = {1, 2, 3};
        EXPECT_TRUE(target.readPixels(p));
        EXPECT_TRUE(p.empty());
        Image* image = target.newImage();
        ASSERT_NE(nullptr, image);
        EXPECT_TRUE(image->isEmpty());
        image->release();
        EXPECT_TRUE(target.getTexture()->isEmpty());
        // Earlier messages are dropped, so the line expected below can come from saveToPNG alone.
        log.lines.clear();
        EXPECT_FALSE(target.saveToPNG(file.string()));
        EXPECT_FALSE(log.lines.empty());
        EXPECT_FALSE(fs::exists(file));
    }
}

TEST(RenderTargetTest, TextureFollowsTheCanvasAndIsStoredBottomUp)
{
    RenderTarget target(2, 2);
    Renderer renderer;
    target.begin(renderer);
    renderer.drawSolidRect(translation(0, 0), Size(2, 1), Color4B(255, 0, 0, 255));  // bottom row red
    target.end(renderer);
    Texture2D* texture = target.getTexture();
    EXPECT_EQ(255, texture->getData()[0]);  // texture row 0 is the bottom row
    // A row is 2 * 4 = 8 bytes, so 8 + 3 is the alpha of the first pixel in row 1, not drawn yet.
    EXPECT_EQ(0, texture->getData()[8 + 3]);

    // A plain begin does not clear, so the red row stays while the green one is added.
    target.begin(renderer);
    renderer.drawSolidRect(translation(0, 1), Size(2, 1), Color4B(0, 255, 0, 255));
    target.end(renderer);
    // The texture object stays the same across drawings; after this call its bytes hold the green
    // row too.
    EXPECT_EQ(texture, target.getTexture());
    EXPECT_EQ(255, texture->getData()[8 + 1]);

    // Drawn plainly, the picture of a target shows upside down; flipped it
    // shows as drawn.
    RenderTarget screen(2, 2);
    screen.begin(renderer);
    renderer.drawTexture(texture, Rect(0, 0, 2, 2), translation(0, 0), Size(2, 2), Color4B(255, 255, 255, 255),
                         BlendFunc::NORMAL, false, true);
    screen.end(renderer);
    EXPECT_EQ(Color4B(255, 0, 0, 255), screen.getCanvas().getPixel(0, 0));
    EXPECT_EQ(Color4B(0, 255, 0, 255), screen.getCanvas().getPixel(1, 1));
}

TEST(RenderTargetTest, NestedTargetsDrawIntoTheirOwnCanvas)
{
    RenderTarget outer(2, 1), inner(2, 1);
    Renderer renderer;
    outer.begin(renderer);
    renderer.drawSolidRect(translation(0, 0), Size(1, 1), Color4B(255, 0, 0, 255));
    // Begun while outer is still open: drawing goes to inner until its end, which hands the
    // renderer back to outer for the blue square.
    inner.begin(renderer);
    renderer.drawSolidRect(translation(1, 0), Size(1, 1), Color4B(0, 255, 0, 255));
    inner.end(renderer);
    renderer.drawSolidRect(translation(1, 0), Size(1, 1), Color4B(0, 0, 255, 255));
    outer.end(renderer);
    // Each begin has had its end, so no target is left current.
    EXPECT_EQ(nullptr, renderer.getTarget());
    EXPECT_EQ(Color4B(255, 0, 0, 255), outer.getCanvas().getPixel(0, 0));
    EXPECT_EQ(Color4B(0, 0, 255, 255), outer.getCanvas().getPixel(1, 0));
    EXPECT_EQ(Color4B(0, 0, 0, 0), inner.getCanvas().getPixel(0, 0));
    EXPECT_EQ(Color4B(0, 255, 0, 255), inner.getCanvas().getPixel(1, 0));
}
