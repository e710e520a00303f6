/*
 * Exercises loading and saving of Image and its conversion to Texture2D, with real files in a
 * scratch folder. Each test gets its own folder and redirects the log into a vector, so a failed
 * load can be checked for both its result and its message. A small pixel table with mixed alpha
 * feeds the PNG round trips and the premultiplication test, and yields the sound PNG from which
 * damaged ones are made.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestJpeg.h"
#include "kiln/base/Log.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"

using namespace kiln;
using imagetest::makeJpeg;
namespace fs = std::filesystem;

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Process id plus test name keeps the folders apart when several test processes run at the
        // same time.
        dir = fs::temp_directory_path() / ("kiln_image_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        setLogToStderr(false);
        setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    // The sink captures this fixture, so it is unhooked before the fixture is destroyed.
    void TearDown() override
    {
        setLogSink(nullptr);
        setLogToStderr(true);
        fs::remove_all(dir);
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        std::ofstream(path(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> readFile(const std::string& p)
    {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir;
    std::vector<std::string> logged;
};

// Two rows of three RGBA pixels with straight alpha, from opaque through partial to transparent.
// The transparent pixel still has a blue of 255.
const std::vector<uint8_t> kPixels = {
    255, 0,   0,   255, 0,  255, 0,  128, 0,   0,   255, 0,   // top row
    10,  20,  30,  40,  50, 60,  70, 80,  255, 255, 255, 255,  // bottom row
};

}  // namespace

TEST_F(ImageTest, PngSavedAndReadBackIsEqualAndTheTemporaryFileIsGone)
{
    Image image;
    ASSERT_TRUE(image.initWithRawData(kPixels.data(), 3, 2));
    writeFile("pic.png", {1, 2, 3});  // an old file is replaced
    ASSERT_TRUE(image.saveToPNG(path("pic.png")));
    // This lists the whole folder: a single entry means the save left no temporary file beside the
    // result.
    EXPECT_EQ(std::vector<fs::path>{dir / "pic.png"},
              std::vector<fs::path>(fs::directory_iterator(dir), fs::directory_iterator()));

    Image back;
    ASSERT_TRUE(back.initWithImageFile(path("pic.png")));
    EXPECT_EQ(3, back.getWidth());
    EXPECT_EQ(2, back.getHeight());
    EXPECT_TRUE(back.hasAlpha());
    // Equality holds for the transparent pixel too, so saving neither multiplies colours by alpha
    // nor clears hidden ones.
    EXPECT_EQ(kPixels, std::vector<uint8_t>(back.getData(), back.getData() + back.getDataLen()));

    ASSERT_TRUE(image.saveToPNG(path("rgb.png"), false));
    ASSERT_TRUE(back.initWithImageFile(path("rgb.png")));
    EXPECT_FALSE(back.hasAlpha());
    // Pixel (1, 1) was 50, 60, 70, 80: dropping alpha leaves its colours unscaled.
    const uint8_t* p = back.pixelAt(1, 1);
    EXPECT_EQ((std::vector<uint8_t>{50, 60, 70, 255}), std::vector<uint8_t>(p, p + 4));
}

TEST_F(ImageTest, JpegDecodesToOpaqueRgba)
{
    writeFile("pic.jpg", makeJpeg(16, 8, 200, 100, 50));
    Image image;
    ASSERT_TRUE(image.initWithImageFile(path("pic.jpg")));
    EXPECT_EQ(16, image.getWidth());
    EXPECT_EQ(8, image.getHeight());
    EXPECT_FALSE(image.hasAlpha());
    // JPEG is lossy, so a flat colour may come back slightly off; the format stores no alpha, so
    // that value must be exactly 255.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            const uint8_t* p = image.pixelAt(x, y);
            EXPECT_NEAR(200, p[0], 2);
            EXPECT_NEAR(100, p[1], 2);
            EXPECT_NEAR(50, p[2], 2);
            EXPECT_EQ(255, p[3]);
        }
}

TEST_F(ImageTest, BrokenInputIsLoggedAndGivesAnEmptyImage)
{
    std::vector<uint8_t> jpeg = makeJpeg(64, 64, 1, 2, 3);
    std::vector<uint8_t> truncated(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    // The signature is valid but what follows it is not a chunk, so the file fails past its first
    // eight bytes.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 64; ++i)
        png.push_back(static_cast<uint8_t>(i * 37));
    Image good;
    ASSERT_TRUE(good.initWithRawData(kPixels.data(), 3, 2));
    ASSERT_TRUE(good.saveToPNG(path("good.png")));
    std::vector<uint8_t> cutPng = readFile(path("good.png"));
    // The closing IEND chunk takes 12 bytes, so a cut of 20 also removes the last 8 bytes of the
    // chunk before it.
    cutPng.resize(cutPng.size() - 20);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {{"truncated.jpg", truncated},
                          {"garbage.png", png},
                          {"cut.png", cutPng},
                          {"unknown.bin", {'h', 'e', 'l', 'l', 'o'}},
                          {"empty.png", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(c.name, c.bytes);
        logged.clear();
        Image image;
        image.initWithRawData(kPixels.data(), 3, 2);  // a failed init leaves nothing of this behind
        EXPECT_FALSE(image.initWithImageFile(path(c.name)));
        EXPECT_FALSE(logged.empty());
        EXPECT_TRUE(image.isEmpty());
        EXPECT_EQ(0u, image.getDataLen());
    }
    logged.clear();
    Image missing;
    EXPECT_FALSE(missing.initWithImageFile(path("nowhere.png")));
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(std::string::npos, logged[0].find("nowhere.png"));
    // An image whose load failed has nothing to save, and the attempt must not leave an empty
    // file.
    EXPECT_FALSE(missing.saveToPNG(path("empty-out.png")));
    EXPECT_FALSE(fs::exists(path("empty-out.png")));
    EXPECT_FALSE(good.saveToPNG(path("no/such/folder/x.png")));
}

TEST_F(ImageTest, TextureFromImagePremultipliesAndKeepsRowOrder)
{
    Image image;
    ASSERT_TRUE(image.initWithRawData(kPixels.data(), 3, 2));
    Texture2D texture;
    ASSERT_TRUE(texture.initWithImage(&image));
    EXPECT_EQ(3, texture.getPixelsWide());
    EXPECT_EQ(2, texture.getPixelsHigh());
    EXPECT_EQ(Size(3, 2), texture.getContentSize());
    EXPECT_TRUE(texture.hasPremultipliedAlpha());
    // Colours are scaled by alpha: 255 at alpha 128 gives 128, and at alpha 0 everything becomes
    // 0. Results are rounded to nearest; cutting off would give 1, 3, 4 for the pixel at byte 12,
    // where the second row starts.
    const uint8_t* t = texture.getData();
    EXPECT_EQ((std::vector<uint8_t>{255, 0, 0, 255, 0, 128, 0, 128, 0, 0, 0, 0}), std::vector<uint8_t>(t, t + 12));
    // 10 * 40 / 255 = 1.57, 20 * 40 / 255 = 3.14, 30 * 40 / 255 = 4.71
    EXPECT_EQ((std::vector<uint8_t>{2, 3, 5, 40}), std::vector<uint8_t>(t + 12, t + 16));

    // A null image is an error, whereas data of size 0 x 0 is accepted and gives an empty texture.
    EXPECT_FALSE(texture.initWithImage(nullptr));
    Texture2D empty;
    EXPECT_TRUE(empty.initWithData(nullptr, 0, 0, true));
    EXPECT_TRUE(empty.isEmpty());
}

// libpng allocates a chunk's declared length before reading it: a 90-byte
// file declaring a 1.2 GB chunk cost that much memory. Such a chunk is
// refused from the bytes at hand.
TEST_F(ImageTest, PngChunkRunningPastTheEndIsRefusedBeforeLibpngAllocatesIt)
{
    Image good;
    ASSERT_TRUE(good.initWithRawData(kPixels.data(), 3, 2));
    ASSERT_TRUE(good.saveToPNG(path("good.png")));
    std::vector<uint8_t> png = readFile(path("good.png"));
    // 8 bytes of signature, then the IHDR chunk: 12 bytes of length, type and checksum around 13
    // of data. The sum, 33, is the offset the log message names.
    const size_t afterHeader = 8 + 12 + 13;
    // A chunk opens with its length and type. Behind these come four bytes and the rest of the
    // good file, far less than the length promises.
    const std::vector<uint8_t> hugeChunk = {0x47, 0x0d, 0x0a, 0x1a, 's', 'P', 'L', 'T', 0, 0, 0, 0};
    png.insert(png.begin() + static_cast<long>(afterHeader), hugeChunk.begin(), hugeChunk.end());

    Image image;
    EXPECT_FALSE(image.initWithImageData(png.data(), png.size()));
    EXPECT_TRUE(image.isEmpty());
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(std::string::npos, logged[0].find("a chunk at byte 33 runs past the end of the data"));
}
