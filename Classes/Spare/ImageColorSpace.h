#pragma once
#include <string>

namespace kiln {
class Image;
class Texture2D;
}  // namespace kiln

// Recolours pictures the way a paint program's hue, saturation and
// brightness sliders do: every coloured pixel turns round the colour wheel
// by `hue` degrees, becomes more or less vivid by `saturation` (-100 to 100
// percent) and lighter or darker by `brightness` (-100 to 100 percent), in
// integer arithmetic. Pixels of alpha 99 or less and pure black ones keep
// their colour; alpha never changes. Images are the engine's 8-bit RGBA.
//
// As the game has always done it: the brightness step multiplies by the
// pixel's alpha only when it lightens; all-zero arguments hand back the
// image given; a file's sample colour (getRGBA) is the first fully opaque
// pixel from the second one on, and (0, 0, 0, 0) with a log line when there
// is none. A new hue is brought into 0 to 360 degrees whatever the turn.
class ImageColorSpace {
public:
    struct RGBA {
        int r = 0, g = 0, b = 0, a = 0;
        bool operator==(const RGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
        bool operator!=(const RGBA& o) const { return !(*this == o); }
    };

    // A new image (autoreleased) of the same size; the image itself for
    // all-zero arguments; none, with "Create PixelData error!", for an image
    // without pixels.
    kiln::Image* imageWithHSB(kiln::Image* image, int hue, int saturation, int brightness);
    // A new texture (autoreleased) of imageWithHSB's result, or none.
    kiln::Texture2D* textureWithHSB(kiln::Image* image, int hue, int saturation, int brightness);
    kiln::Texture2D* textureWithHSB(const std::string& file, int hue, int saturation, int brightness);
    RGBA getRGBA(const std::string& file, int hue, int saturation, int brightness);
    // Opaque white recoloured.
    RGBA getRGBA(int hue, int saturation, int brightness);

    // One pixel's colour as the image operations change it.
    static RGBA recolour(RGBA pixel, int hue, int saturation, int brightness);
};
