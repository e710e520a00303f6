// Hue, saturation and brightness on pixels made from raw RGBA data, the
// sample colour of a picture file, and pictures without pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../ScreenTest.h"
#include "Spare/ImageColorSpace.h"
#include "kiln/base/RefPtr.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"

using namespace kiln;
using RGBA = ImageColorSpace::RGBA;

namespace {

// Turns short lists of RGBA values into images one pixel high, recolours them and reads the pixels
// back. imageOf and pixelOf are the way in and out, so a pixel's index in the list is its x in the
// image. The table runs each case through both imageWithHSB and the static recolour, which must
// agree. Other tests go through picture files, either written by the test or taken from the
// content folder, and count log lines to see what was processed or refused.
RefPtr<Image> imageOf(const std::vector<RGBA>& pixels)
{
    std::vector<uint8_t> data;
    for (const RGBA& p : pixels)
        data.insert(data.end(), {static_cast<uint8_t>(p.r), static_cast<uint8_t>(p.g), static_cast<uint8_t>(p.b),
                                 static_cast<uint8_t>(p.a)});
    RefPtr<Image> image(new Image());
    // The new image starts with one reference and the RefPtr adds its own; dropping the first
    // leaves the RefPtr as the only owner.
    image->release();
    image->initWithRawData(data.data(), static_cast<int>(pixels.size()), 1);
    return image;
}

RGBA pixelOf(const Image* image, int x)
{
    const uint8_t* p = image->pixelAt(x, 0);
    return RGBA{p[0], p[1], p[2], p[3]};
}

class ImageColorSpaceTest : public ScreenTest {
protected:
    ImageColorSpace colours;
};

TEST_F(ImageColorSpaceTest, RecolouringOnePixel)
{
    struct Case {
        const char* what;
        RGBA in;
        int hue, saturation, brightness;
        RGBA out;
    };
    const RGBA red{255, 0, 0, 255};
    const RGBA green{0, 255, 0, 255};
    // With saturation at -100 a pixel falls to the middle of its largest and smallest channel:
    // (200 + 50) / 2 = 125. At alpha 128 full brightness stops at 128, not 255, so the channels do
    // not rise above alpha. Alpha 99 passes through untouched while 128 is recoloured. The long
    // turns come down to a third of a circle: 840 - 720 = 120 and -600 + 720 = 120. The magenta
    // has a hue of about -47, and -47 - 350 = -397 is still negative after one whole circle is
    // added.
    const std::vector<Case> cases = {
        {"a third of a turn", red, 120, 0, 0, green},
        {"a third back", red, -120, 0, 0, {0, 0, 255, 255}},
        {"no saturation", {200, 100, 50, 255}, 0, -100, 0, {125, 125, 125, 255}},
        {"full brightness", {10, 120, 30, 255}, 0, 0, 100, {255, 255, 255, 255}},
        {"full brightness at half alpha", {10, 120, 30, 128}, 0, 0, 100, {128, 128, 128, 128}},
        {"no brightness", {10, 120, 30, 255}, 0, 0, -100, {0, 0, 0, 255}},
        {"no brightness at half alpha", {10, 120, 30, 128}, 0, 0, -100, {0, 0, 0, 128}},
        {"alpha 99 is left alone", {200, 100, 50, 99}, 120, 50, 50, {200, 100, 50, 99}},
        {"black is left alone", {0, 0, 0, 255}, 120, 50, 100, {0, 0, 0, 255}},
        {"greys keep their hue", {90, 90, 90, 255}, 200, 0, 0, {90, 90, 90, 255}},
        // Turns beyond a whole circle, and far back from a hue below 0.
        {"840 degrees", red, 840, 0, 0, green},
        {"-600 degrees", red, -600, 0, 0, green},
        {"-350 from a magenta", {255, 0, 200, 255}, -350, 0, 0, {255, 0, 156, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<Image> source = imageOf({c.in});
        Image* result = colours.imageWithHSB(source.get(), c.hue, c.saturation, c.brightness);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(pixelOf(result, 0), c.out);
        EXPECT_EQ(pixelOf(source.get(), 0), c.in);  // the source is left as it was
        // The static function gets the same numbers, so a change to only one of the two paths
        // shows up here.
        EXPECT_EQ(ImageColorSpace::recolour(c.in, c.hue, c.saturation, c.brightness), c.out);
    }
}

TEST_F(ImageColorSpaceTest, EveryPixelOnItsOwnAndTheSizeKept)
{
    // The middle pixel is the same red as the first but has alpha 40, so it must stay red while
    // its neighbours turn.
    RefPtr<Image> source = imageOf({{255, 0, 0, 255}, {255, 0, 0, 40}, {0, 0, 255, 255}});
    Image* result = colours.imageWithHSB(source.get(), 120, 0, 0);
    ASSERT_NE(result, nullptr);
    EXPECT_NE(result, source.get());
    EXPECT_EQ(result->getWidth(), 3);
    EXPECT_EQ(result->getHeight(), 1);
    EXPECT_EQ(pixelOf(result, 0), (RGBA{0, 255, 0, 255}));
    EXPECT_EQ(pixelOf(result, 1), (RGBA{255, 0, 0, 40}));
    EXPECT_EQ(pixelOf(result, 2), (RGBA{255, 0, 0, 255}));
    // The logged length is in bytes: 3 pixels of 4 bytes each.
    EXPECT_EQ(countLogged("lLen 12"), 1);

    // Nothing to change: the same image comes back.
    EXPECT_EQ(colours.imageWithHSB(source.get(), 0, 0, 0), source.get());
}

TEST_F(ImageColorSpaceTest, WhiteHasNoHueOrSaturationToChange)
{
    // White has equal channels, so there is no hue to turn and no saturation to scale; only
    // brightness can move it, as the last check shows.
    for (int hue : {0, 45, -200, 720})
        for (int saturation : {-100, 0, 60})
            EXPECT_EQ(colours.getRGBA(hue, saturation, 0), (RGBA{255, 255, 255, 255})) << hue << " " << saturation;
    EXPECT_EQ(colours.getRGBA(0, 0, -100), (RGBA{0, 0, 0, 255}));
}

TEST_F(ImageColorSpaceTest, APictureFileGivesATextureOfItsSize)
{
    Texture2D* texture = colours.textureWithHSB("content/sale/bg.jpg", 60, 20, -10);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 400);
    EXPECT_EQ(texture->getPixelsHigh(), 360);
    // 400 x 360 pixels of 4 bytes make 576000.
    EXPECT_EQ(countLogged("lLen 576000"), 1);
}

TEST_F(ImageColorSpaceTest, TheSampleIsTheFirstOpaquePixelFromTheSecondOn)
{
    const std::string file = writablePath() + "sample.png";
    // Pixel 0 is opaque blue but is passed over, pixel 1 has alpha 200 and does not count as
    // opaque, so the red at index 2 is the sample.
    ASSERT_TRUE(imageOf({{0, 0, 255, 255}, {10, 10, 10, 200}, {255, 0, 0, 255}, {0, 255, 0, 255}})->saveToPNG(file));
    EXPECT_EQ(colours.getRGBA(file, 0, 0, 0), (RGBA{255, 0, 0, 255}));
    EXPECT_EQ(colours.getRGBA(file, 120, 0, 0), (RGBA{0, 255, 0, 255}));

    const std::string seeThrough = writablePath() + "see_through.png";
    // The only opaque pixel is the first one, which is not looked at, so the search finds nothing
    // and a default RGBA comes back.
    ASSERT_TRUE(imageOf({{0, 0, 255, 255}, {10, 10, 10, 200}})->saveToPNG(seeThrough));
    EXPECT_EQ(colours.getRGBA(seeThrough, 120, 0, 0), RGBA{});
    EXPECT_EQ(countLogged("has no opaque pixel"), 1);
}

TEST_F(ImageColorSpaceTest, NoPixelsIsAnErrorAndNothingComesBack)
{
    RefPtr<Image> empty(new Image());
    empty->release();
    EXPECT_EQ(colours.imageWithHSB(empty.get(), 10, 0, 0), nullptr);
    EXPECT_EQ(colours.textureWithHSB(empty.get(), 10, 0, 0), nullptr);
    EXPECT_EQ(colours.textureWithHSB("content/sale/none.png", 10, 0, 0), nullptr);
    EXPECT_EQ(colours.getRGBA("content/sale/none.png", 10, 0, 0), RGBA{});
    // One error from each of the four calls above, whether the pixels were missing from an image
    // or the file was missing.
    EXPECT_EQ(countLogged("Create PixelData error!"), 4);
}

}  // namespace
