/*
 * Changes colours pixel by pixel in integer arithmetic. Each pixel goes through recolour, which
 * turns the hue, then scales the saturation, then applies the brightness, each step working on the
 * result of the one before. The image method runs this over a copy of the pixels, and the texture
 * methods build on the image method. The sampling methods apply it to a single colour.
 */
#include "Spare/ImageColorSpace.h"

#include <algorithm>
#include <vector>

#include "kiln/base/Log.h"
#include "kiln/base/RefPtr.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

int clampByte(int v) { return std::min(255, std::max(0, v)); }

// Turns the colour by `hue` and scales its saturation by `sat` (-255..255).
void hueAndSaturation(int& r, int& g, int& b, int hue, int sat)
{
    const int maxC = std::max({r, g, b});
    const int minC = std::min({r, g, b});
    const int d = maxC - minC;
    // No hue to turn and no saturation to scale. Leaving here also keeps the divisions by d, sum
    // and 510 - sum below from dividing by 0.
    if (d == 0)
        return;  // a grey
    const int sum = maxC + minC;
    const int lightness = sum >> 1;
    // For (200, 100, 50): d = 150, sum = 250, lightness 125, saturation 150 * 255 / 250 = 153.
    const int saturation = lightness <= 127 ? d * 255 / sum : d * 255 / (510 - sum);

    if (hue != 0) {
        int h;
        if (r == maxC)
            h = (g - b) * 60 / d;
        else if (g == maxC)
            h = (b - r) * 60 / d + 120;
        else
            h = (r - g) * 60 / d + 240;
        // Into 0..360 whatever the turn, so the sector is one of the table's
        // and f is never negative.
        h = (h + hue) % 360;
        if (h < 0)
            h += 360;
        const int k = h / 60;
        int f = h - 60 * k;
        // In odd sectors the middle channel falls as the angle grows, so the position in the
        // sector is mirrored.
        if (k % 2 == 1)
            f = 60 - f;
        f = (f * 255 + 30) / 60;
        // m is the new middle channel, pulled towards 128 by low saturation and then towards white
        // or black by the lightness. (200, 100, 50) has h = 20; turned by 120 it is in sector 2
        // with f = 85, m goes from 102 to 100, and the colour becomes (50, 200, 100).
        int m = f - (f - 128) * (255 - saturation) / 255;
        const int t = lightness - 128;
        if (t > 0)
            m = m + ((255 - m) * t + 64) / 128;
        else if (t < 0)
            m = m + m * t / 128;
        m = clampByte(m);
        // The largest and smallest values only change channels, so the lightness stays valid for
        // the saturation step. The default is sector 0.
        switch (k) {
        case 1: r = m, g = maxC, b = minC; break;
        case 2: r = minC, g = maxC, b = m; break;
        case 3: r = minC, g = m, b = maxC; break;
        case 4: r = m, g = minC, b = maxC; break;
        case 5: r = maxC, g = minC, b = m; break;
        default: r = maxC, g = m, b = minC; break;
        }
    }

    if (sat != 0) {
        if (sat > 0) {
            // Limits the gain by the pixel's own saturation. With saturation 153 and sat = 127, k
            // is 153 and the factor 425 - 255 = 170, which turns (200, 100, 50) into (250, 84, 0).
            // For sat up to 255 k is never 0, as a pixel that is not grey has a saturation of at
            // least 1.
            const int k = sat + saturation > 254 ? saturation : 255 - sat;
            sat = 65025 / k - 255;
        }
        // Moves each channel away from the lightness, or towards it when sat is negative; at -255
        // all three meet there as a grey.
        r = clampByte(r + sat * (r - lightness) / 255);
        g = clampByte(g + sat * (g - lightness) / 255);
        b = clampByte(b + sat * (b - lightness) / 255);
    }
}

int brightnessOf(int c, int v, int alpha)
{
    // Goes towards 255 by v / 255 of the way: c = 100 with v = 127 gives 177, and an alpha of 200
    // brings that to 138.
    if (v > 0)
        return clampByte(((255 - c) * v / 255 + c) * alpha / 255);
    // Shrinks towards 0: c = 100 with v = -127 gives 51.
    if (v < 0)
        return clampByte(c * v / 255 + c);
    return c;
}

Image* loadImage(const std::string& file)
{
    // The caller owns the reference returned and has to release it.
    auto* image = new Image();
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() || !image->initWithImageFile(path)) {
        image->release();
        return nullptr;
    }
    return image;
}

}  // namespace

ImageColorSpace::RGBA ImageColorSpace::recolour(RGBA p, int hue, int saturation, int brightness)
{
    // Without the test for black, a positive brightness would lift black outlines to grey.
    if (p.a <= 99 || (p.r == 0 && p.g == 0 && p.b == 0))
        return p;
    // Percent to the -255..255 scale of the helpers, cut towards zero: 50 becomes 127. The hue
    // stays in degrees.
    const int sat = saturation * 255 / 100;
    const int bright = brightness * 255 / 100;
    hueAndSaturation(p.r, p.g, p.b, hue, sat);
    p.r = brightnessOf(p.r, bright, p.a);
    p.g = brightnessOf(p.g, bright, p.a);
    p.b = brightnessOf(p.b, bright, p.a);
    return p;
}

Image* ImageColorSpace::imageWithHSB(Image* image, int hue, int saturation, int brightness)
{
    // Here the caller gets its own image back, not a new one, so changing the result would change
    // the source. A null image also comes back as null, without the log line.
    if (hue == 0 && saturation == 0 && brightness == 0)
        return image;
    if (!image || image->getDataLen() == 0) {
        log("Create PixelData error!");
        return nullptr;
    }
    const size_t length = image->getDataLen();
    log("lLen %ld", static_cast<long>(length));
    // Works on a copy, so the image given keeps its colours.
    std::vector<uint8_t> pixels(image->getData(), image->getData() + length);
    // Written as i + 3 < length because length - 3 would wrap round for fewer than 3 bytes; an
    // incomplete last pixel is left as it is.
    for (size_t i = 0; i + 3 < length; i += 4) {
        RGBA p{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
        p = recolour(p, hue, saturation, brightness);
        pixels[i] = static_cast<uint8_t>(p.r);
        pixels[i + 1] = static_cast<uint8_t>(p.g);
        pixels[i + 2] = static_cast<uint8_t>(p.b);
    }
    auto* result = new Image();
    result->initWithRawData(pixels.data(), image->getWidth(), image->getHeight());
    result->autorelease();
    return result;
}

Texture2D* ImageColorSpace::textureWithHSB(Image* image, int hue, int saturation, int brightness)
{
    Image* recoloured = imageWithHSB(image, hue, saturation, brightness);
    if (!recoloured)
        return nullptr;
    auto* texture = new Texture2D();
    texture->initWithImage(recoloured);
    texture->autorelease();
    return texture;
}

Texture2D* ImageColorSpace::textureWithHSB(const std::string& file, int hue, int saturation, int brightness)
{
    Image* image = loadImage(file);
    if (!image) {
        log("Create PixelData error!");
        return nullptr;
    }
    Texture2D* texture = textureWithHSB(image, hue, saturation, brightness);
    // Given back only after the texture is made, since with all-zero arguments the texture is
    // built from this very image.
    image->release();
    return texture;
}

ImageColorSpace::RGBA ImageColorSpace::getRGBA(const std::string& file, int hue, int saturation, int brightness)
{
    RefPtr<Image> image(loadImage(file));
    if (image)
        image->release();  // the RefPtr holds it now
    if (!image || image->getDataLen() == 0) {
        log("Create PixelData error!");
        return RGBA{};
    }
    const uint8_t* data = image->getData();
    const size_t length = image->getDataLen();
    // From the second pixel on.
    for (size_t i = 4; i + 3 < length; i += 4) {
        // Only alpha 255 counts, so half-transparent edge pixels are not taken as the sample.
        if (data[i + 3] != 255)
            continue;
        RGBA sample{data[i], data[i + 1], data[i + 2], data[i + 3]};
        if (hue == 0 && saturation == 0 && brightness == 0)
            return sample;
        return recolour(sample, hue, saturation, brightness);
    }
    log("ImageColorSpace: %s has no opaque pixel to sample", file.c_str());
    return RGBA{};
}

ImageColorSpace::RGBA ImageColorSpace::getRGBA(int hue, int saturation, int brightness)
{
    // White is a grey to hueAndSaturation, so only a negative brightness shows: -50 becomes -127
    // and gives (128, 128, 128, 255).
    return recolour(RGBA{255, 255, 255, 255}, hue, saturation, brightness);
}
