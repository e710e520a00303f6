/*
 * Builds pictures the way particle files carry them, as PNG bytes, gzipped or not, in base64 text,
 * and checks that the decoder takes them apart again. The fixture's png() makes the bytes, and
 * gzip() and base64() wrap them in that order. The last test puts the result into a particle file
 * and looks at the texture the system ends up with.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "kiln/image/Image.h"
#include "kiln/particle/EmbeddedImage.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

// Packs three bytes into 24 bits and cuts them into four 6-bit digits, with '=' for digits that
// have no byte behind them. "Man" becomes TWFu, and a lone "M" becomes TQ==.
std::string base64(const std::vector<uint8_t>& bytes)
{
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            n |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            n |= bytes[i + 2];
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
        // True after 76 characters. The newline makes 77, so the next line fills up at 153, and
        // 153 % 77 is 76 again.
        if (out.size() % 77 == 76)
            out += '\n';  // files wrap their data
    }
    return out;
}

std::vector<uint8_t> gzip(const std::vector<uint8_t>& in)
{
    z_stream s{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&s, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // The bound needs an initialised stream. A buffer this large lets one deflate call with
    // Z_FINISH take the whole input.
    std::vector<uint8_t> out(deflateBound(&s, static_cast<uLong>(in.size())) + 32);
    s.next_in = const_cast<Bytef*>(in.data());
    s.avail_in = static_cast<uInt>(in.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // Cuts the buffer to the bytes really written; the count is read before deflateEnd gives up
    // the stream's state.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

class EmbeddedImageTest : public EngineTest {
protected:
    // A 5 x 3 PNG, red with one transparent corner.
    std::vector<uint8_t> png()
    {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 15; ++i)
            rgba.insert(rgba.end(), {255, 0, 0, uint8_t(i == 0 ? 0 : 255)});
        Image image;
        image.initWithRawData(rgba.data(), 5, 3);
        const std::string path = writablePath() + "tiny.png";
        EXPECT_TRUE(image.saveToPNG(path));
        return FileUtils::getInstance()->getDataFromFile(path);
    }
};

}  // namespace

TEST(Base64Test, DecodesGroupsPaddingAndWhitespaceAndRefusesTheRest)
{
    struct Case {
        const char* text;
        bool ok;
        const char* bytes;
    };
    // Missing padding is accepted, but "T" alone is refused: its 6 bits do not make a byte. More
    // data after the padding is refused too.
    const Case cases[] = {
        {"TWFu", true, "Man"},   {"TWE=", true, "Ma"},    {"TQ==", true, "M"},  {"TW\nFu\r\n", true, "Man"},
        {"TWE", true, "Ma"},     {"", true, ""},          {"TW*u", false, ""},  {"T", false, ""},
        {"TQ==TQ==", false, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_EQ(c.ok, EmbeddedImage::decodeBase64(c.text, out)) << c.text;
        // Compared for refused text as well, so what a failed decode leaves in out is part of the
        // rule.
        EXPECT_EQ(std::string(c.bytes), std::string(out.begin(), out.end())) << c.text;
    }
}

TEST_F(EmbeddedImageTest, GzippedOrPlainPngDecodesAndBrokenDataIsRefused)
{
    const std::vector<uint8_t> bytes = png();
    for (const std::string& text : {base64(gzip(bytes)), base64(bytes)}) {
        Image* image = EmbeddedImage::decode(text, "test");
        ASSERT_NE(nullptr, image);
        EXPECT_EQ(5, image->getWidth());
        EXPECT_EQ(3, image->getHeight());
        // The first pixel is the transparent one and its neighbour is red, which shows that
        // neither alpha nor order was lost.
        EXPECT_EQ(0, image->pixelAt(0, 0)[3]);
        EXPECT_EQ(255, image->pixelAt(1, 0)[0]);
        // The caller owns the decoded image and has to release it.
        image->release();
    }
    std::vector<uint8_t> cut = gzip(bytes);
    // Half the stream still starts with a good gzip header, so the failure shows only while
    // inflating.
    cut.resize(cut.size() / 2);
    EXPECT_EQ(nullptr, EmbeddedImage::decode(base64(cut), "test"));
    EXPECT_EQ(nullptr, EmbeddedImage::decode("not base64 at all!", "test"));
    // Good base64, but the five bytes are neither gzip nor a PNG.
    EXPECT_EQ(nullptr, EmbeddedImage::decode(base64({1, 2, 3, 4, 5}), "test"));
}

TEST_F(EmbeddedImageTest, AParticleFileCarriesItsOwnPicture)
{
    const std::string path = writablePath() + "embedded.plist";
    FileUtils::getInstance()->writeStringToFile(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><integer>5</integer>"
        "<key>particleLifespan</key><real>1</real>"
        "<key>textureFileName</key><string>not_shipped.png</string>"
        "<key>textureImageData</key><string>" +
            base64(gzip(png())) + "</string></dict></plist>",
        path);
    ParticleSystem* system = ParticleSystemQuad::create(path);
    ASSERT_NE(nullptr, system);
    ASSERT_NE(nullptr, system->getTexture());
    // The file also names a picture that does not exist, so a 5 x 3 texture can only be the
    // embedded one.
    EXPECT_EQ(5, system->getTexture()->getPixelsWide());
    EXPECT_EQ(3, system->getTexture()->getPixelsHigh());
}
