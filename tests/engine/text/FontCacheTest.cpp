/*
 * Checks that the font cache returns one face per path and size, and that an unusable font file
 * gives the fallback face and a single log line. Each test has its own cache and collects log
 * lines through a sink, so the counts start from zero.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "kiln/base/Log.h"
#include "kiln/text/FontCache.h"
#include "kiln/text/TextRasterizer.h"

namespace {

using kiln::FontCache;

const std::string kDejaVu = FontCache::kDefaultFallbackFontPath;

class FontCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kiln::setLogToStderr(false);
        // The lambda captures this fixture, so TearDown has to put the old sink back before the
        // fixture is destroyed.
        _previousSink = kiln::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override
    {
        kiln::setLogSink(std::move(_previousSink));
        kiln::setLogToStderr(true);
    }
    long countLogged(const std::string& line) const
    {
        // Compares whole lines, so the expected text must match the logged wording exactly.
        return std::count(logged.begin(), logged.end(), line);
    }

    FontCache cache;
    std::vector<std::string> logged;

private:
    kiln::LogSink _previousSink;
};

TEST_F(FontCacheTest, CachesFacesByPathAndSize)
{
    auto a = cache.getFont(kDejaVu, 30);
    ASSERT_TRUE(a);
    EXPECT_EQ(a, cache.getFont(kDejaVu, 30));
    auto b = cache.getFont(kDejaVu, 40);
    ASSERT_TRUE(b);
    EXPECT_NE(a, b);
    EXPECT_GT(b->getLineHeight(), a->getLineHeight());
    EXPECT_TRUE(logged.empty());
}

TEST_F(FontCacheTest, MissingOrBrokenFontFallsBackAndIsReportedOnce)
{
    const std::string broken = ::testing::TempDir() + "kiln_broken_font.ttf";
    {
        // The inner scope closes the stream, so the bytes are on disk before the cache opens the
        // file.
        std::ofstream out(broken, std::ios::binary);
        out << "not a font at all, just some bytes";
    }
    for (const std::string& path : {std::string("/no/such/dir/fonts/Chewy.ttf"), broken}) {
        SCOPED_TRACE(path);
        auto font = cache.getFont(path, 40);
        ASSERT_TRUE(font);
        EXPECT_EQ(font->getPath(), kDejaVu);
        // One repeat at the same size and one at a new size: a count of 1 shows that the report is
        // per path, not per request or per size.
        cache.getFont(path, 40);
        cache.getFont(path, 20);
        EXPECT_EQ(countLogged("missing font " + path + ", using fallback"), 1);

        kiln::TextLayout layout("Bake!", font);
        kiln::TextBitmap bitmap = kiln::TextRasterizer::render(layout);
        EXPECT_GT(bitmap.width, 0);
        EXPECT_GT(bitmap.height, 0);
        // A blank bitmap would pass the size checks too, so at least one pixel must have coverage.
        EXPECT_TRUE(std::any_of(bitmap.alpha.begin(), bitmap.alpha.end(),
                                [](uint8_t a) { return a > 0; }));
    }
    std::remove(broken.c_str());
}

TEST_F(FontCacheTest, NoFallbackEitherGivesNothingButAnEmptyBoxNotACrash)
{
    cache.setFallbackFontPath("/no/such/fallback.ttf");
    auto font = cache.getFont("/no/such/font.ttf", 30);
    EXPECT_FALSE(font);
    EXPECT_EQ(countLogged("missing fallback font /no/such/fallback.ttf; no text"), 1);
    EXPECT_FALSE(cache.getFont(kDejaVu, 0));

    kiln::TextBitmap bitmap =
        kiln::TextRasterizer::render(kiln::TextLayout("text", font, kiln::Size(60, 35)));
    EXPECT_EQ(bitmap.width, 60);
    EXPECT_EQ(bitmap.height, 35);
    // Without a font the box alone sets the size: 60 x 35 gives 2100 coverage bytes, each 0.
    EXPECT_EQ(bitmap.alpha, std::vector<uint8_t>(60 * 35, 0));
}

}  // namespace
