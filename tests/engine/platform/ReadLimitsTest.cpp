// The limits every reader of outside files keeps: picture sizes from the
// header, nesting depth of property lists and JSON, whole-file size.
#include <gtest/gtest.h>

#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "EngineTest.h"
#include "LogCapture.h"
#include "TempDir.h"
#include "../image/TestJpeg.h"
#include "kiln/armature/ArmatureFileParser.h"
#include "kiln/image/Image.h"
#include "kiln/layout/LayoutReader.h"
#include "kiln/node/Node.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/ReadLimits.h"

using namespace kiln;
using platformtest::LogCapture;
using platformtest::TempDir;

namespace {

// Part of the message logged when a picture is refused for its size. The header test looks for it
// to tell that refusal from an ordinary decoding failure.
const char* const kRefusedSize = "more than a picture may have";

// Appends the highest byte first, as PNG stores its numbers: 8193 becomes 0, 0, 32, 1.
void putBigEndian(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(v >> shift));
}

// A PNG signature and a well-formed header chunk declaring w x h, then
// nothing: no pixel data.
std::vector<uint8_t> pngHeaderOnly(uint32_t w, uint32_t h)
{
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The length counts only the chunk's data: four bytes each for width and height and five more,
    // 13 in all. The type and the checksum are not part of it.
    putBigEndian(png, 13);
    // The checksum starts at the chunk type and leaves out the length, so the position is noted
    // before the type is added.
    const size_t typeAt = png.size();
    for (char c : std::string("IHDR"))
        png.push_back(static_cast<uint8_t>(c));
    putBigEndian(png, w);
    putBigEndian(png, h);
    // Bit depth 8 and colour type 6, which is RGBA, then the standard compression and filter
    // methods and no interlacing.
    png.insert(png.end(), {8, 6, 0, 0, 0});
    // Covers the 4 type bytes and the 13 data bytes. A wrong checksum could get the picture
    // refused as damaged, before its size is looked at.
    putBigEndian(png, static_cast<uint32_t>(crc32(0, png.data() + typeAt, 17)));
    return png;
}

// A small JPEG whose frame header is then made to declare w x h (the scan
// data stays that of 16 x 16).
std::vector<uint8_t> jpegDeclaring(uint16_t w, uint16_t h)
{
    std::vector<uint8_t> bytes = imagetest::makeJpeg(16, 16, 128, 128, 128);
    // The search starts behind the two-byte start marker, and the upper bound keeps the writes up
    // to i + 8 inside the buffer.
    for (size_t i = 2; i + 9 < bytes.size(); ++i)
        if (bytes[i] == 0xff && bytes[i + 1] == 0xc0) {  // baseline frame header
            // After the marker come two length bytes and one for the sample precision, so the
            // sizes begin at offset 5, with the height before the width.
            bytes[i + 5] = static_cast<uint8_t>(h >> 8);
            bytes[i + 6] = static_cast<uint8_t>(h);
            bytes[i + 7] = static_cast<uint8_t>(w >> 8);
            bytes[i + 8] = static_cast<uint8_t>(w);
            break;
        }
    return bytes;
}

// Depth 3 gives "[[[]]]". The depth must not be negative, since the cast would turn it into a huge
// length.
std::string nestedArrays(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

// The enclosing plist element is a level of its own, so the text nests one deeper than the number
// of arrays.
std::string nestedPlist(int depth)
{
    std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>";
}

// A layout whose root holds a chain of `depth` nodes in all.
std::string nestedLayout(int depth)
{
    std::string text;
    // Each node but the last opens an object and a list, and the last is a leaf. Depth 2 gives
    // {"children":[{"name":"leaf"}]}, three levels of JSON; in general it is twice the depth less
    // one.
    for (int i = 0; i < depth; ++i)
        text += i + 1 < depth ? "{\"children\":[" : "{\"name\":\"leaf\"}";
    // Starts at 1 because the leaf has already closed itself.
    for (int i = 1; i < depth; ++i)
        text += "]}";
    return text;
}

}  // namespace

TEST(ReadLimitsTest, PictureSizesAllowedUpTo8192ASideAnd32MiPixels)
{
    struct Case {
        uint64_t w, h;
        bool allowed;
    };
    // 8192 x 4096 is exactly 33554432 pixels and still allowed; one more row is too many. 5793 x
    // 5793 is 33558849, just over, so a check of the sides alone would let it through. A side of
    // zero is refused too.
    const Case cases[] = {
        {1, 1, true},       {8192, 4096, true},  {4096, 8192, true}, {8192, 4097, false},
        {8193, 1, false},   {1, 8193, false},    {0, 10, false},     {10, 0, false},
        {5793, 5793, false},  // 33.56 M pixels: both sides fit, the count does not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        EXPECT_EQ(c.allowed, Image::isSizeAllowed(c.w, c.h));
    }
    // Raw pixels are held to the same sizes.
    std::vector<uint8_t> row(8193 * 4, 0);
    Image image;
    // The buffer really holds 8193 pixels of four bytes, so it is the width that gets this refused
    // and not a lack of data.
    EXPECT_FALSE(image.initWithRawData(row.data(), 8193, 1));
    EXPECT_TRUE(image.initWithRawData(row.data(), 8192, 1));
}

TEST(ReadLimitsTest, PictureHeadersDeclaringTooManyPixelsAreRefusedFromTheHeader)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool refusedBySize;
    };
    // 6000 x 6000 has sides within the limit but 36 million pixels. The two rows marked false
    // declare an allowed size without the pixel data to match, so they must get past the size
    // check.
    const Case cases[] = {
        {"png 8193 x 1", pngHeaderOnly(8193, 1), true},
        {"png 6000 x 6000", pngHeaderOnly(6000, 6000), true},
        {"png 2^31 x 2^31", pngHeaderOnly(0x7fffffffu, 0x7fffffffu), true},
        {"png 8192 x 16 (no data)", pngHeaderOnly(8192, 16), false},
        {"jpeg 8193 x 16", jpegDeclaring(8193, 16), true},
        {"jpeg 6000 x 6000", jpegDeclaring(6000, 6000), true},
        {"jpeg 65500 x 65500", jpegDeclaring(65500, 65500), true},
        {"jpeg 8192 x 16 (data for 16 x 16)", jpegDeclaring(8192, 16), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Image image;
        const bool decoded = image.initWithImageData(c.bytes.data(), c.bytes.size());
        EXPECT_EQ(c.refusedBySize, log.contains(kRefusedSize));
        // For the rows with an allowed size only the absence of the message counts; whether a
        // decoder accepts the missing data is left open.
        if (c.refusedBySize) {
            EXPECT_FALSE(decoded);
            EXPECT_TRUE(image.isEmpty());
        }
    }
}

TEST(ReadLimitsTest, NestingIsMeasuredWithoutBeingFooledByStringsCommentsOrQuotes)
{
    struct Case {
        const char* text;
        int json, xml;
    };
    // In the first JSON row the brackets open as { [ { [, which makes 4. Brackets inside strings
    // do not count, also after an escaped quote, and surplus closing ones do not take the depth
    // below zero, so "]]]][[" gives 2. In XML a self-closing element adds no level, while
    // comments, CDATA, processing instructions and quoted attributes are skipped. The 2 in the
    // CDATA row comes from the brackets of the CDATA mark itself, read as JSON.
    const Case cases[] = {
        {"", 0, 0},
        {R"({"a":[1,{"b":[]}]})", 4, 0},
        {R"(["[[[", "\"[[", {}])", 2, 0},
        {R"(]]]][[)", 2, 0},
        {"<a><b/><c></c></a>", 0, 2},
        {"<a><!-- <b><c><d> --><![CDATA[<e><f>]]><?pi <g>?></a>", 2, 1},
        {"<a x='/>' y=\"<b>\"><c/></a>", 0, 1},
        {"<!DOCTYPE plist><plist><dict></dict></plist>", 0, 2},
        {"<a><b><c", 0, 3},  // cut short: still entered, as a parser would
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.json, ReadLimits::jsonNesting(c.text));
        EXPECT_EQ(c.xml, ReadLimits::xmlNesting(c.text));
    }
    // The scan gives up as soon as it passes the limit.
    EXPECT_EQ(ReadLimits::kMaxNestingDepth + 1, ReadLimits::jsonNesting(nestedArrays(100000)));
    // The result is one more than the limit and not 100000, so a caller learns that a text is too
    // deep but not by how much.
    EXPECT_EQ(ReadLimits::kMaxNestingDepth + 1, ReadLimits::xmlNesting(nestedPlist(100000)));
}

TEST(ReadLimitsTest, PlistNestingDeeperThan256IsRefusedBeforeParsing)
{
    LogCapture log;
    // A refused document gives a null value, which differs from the empty vector that a single
    // empty array would give.
    EXPECT_TRUE(PlistParser::parse(nestedPlist(ReadLimits::kMaxNestingDepth + 1)).isNull());
    EXPECT_TRUE(log.contains("nests deeper than 256 levels; refused"));
    // A hostile depth is refused the same way, without a crash.
    EXPECT_TRUE(PlistParser::parse(nestedPlist(1000000)).isNull());

    // Shallow enough for the XML parser too: read as it stands.
    log.clear();
    Value v = PlistParser::parse(nestedPlist(90));
    ASSERT_EQ(Value::Type::VECTOR, v.getType());
    // Takes off 89 of the 90 layers, checking that each holds exactly one item, and ends at the
    // innermost array, which is empty.
    for (int i = 1; i < 90; ++i) {
        ASSERT_EQ(1u, v.asValueVector().size());
        // The element lives inside v, so it is copied into a new Value before v is overwritten.
        v = Value(v.asValueVector()[0]);
    }
    EXPECT_TRUE(v.asValueVector().empty());
    EXPECT_FALSE(log.contains("refused"));
}

class ReadLimitsJsonTest : public EngineTest {};

TEST_F(ReadLimitsJsonTest, ArmatureAndLayoutNestingDeeperThan256IsRefusedAndUpTo256Read)
{
    LogCapture log;
    const int limit = ReadLimits::kMaxNestingDepth;
    // The root object is the first level.
    auto armature = [](int depth) {
        // The object around the list uses up one level, so depth - 1 arrays make the whole text
        // exactly as deep as asked. The list sits under a key called "ignored" to test the depth
        // check and not the armature content.
        return "{\"armature\":\"deep\",\"ignored\":" + nestedArrays(depth - 1) + "}";
    };
    EXPECT_NE(nullptr, ArmatureFileParser::parse(armature(limit), "deep.json"));
    EXPECT_FALSE(log.contains("refused"));
    EXPECT_EQ(nullptr, ArmatureFileParser::parse(armature(limit + 1), "deep.json"));
    EXPECT_TRUE(log.contains("armature file deep.json: nests deeper than 256 levels; refused"));
    EXPECT_EQ(nullptr, ArmatureFileParser::parse(armature(1000000), "deep.json"));

    // Each node of a layout is an object and its children a list: two levels.
    log.clear();
    // 128 nodes nest 2 * 128 - 1 = 255 levels, which is within the limit; the 129 nodes tried
    // further down make 257 and are refused.
    Node* root = LayoutReader::loadSceneFromString(nestedLayout(limit / 2), "deep.csb");
    ASSERT_NE(nullptr, root);
    Node* node = root;
    // Walks 127 steps down the only child of each node; finding the leaf's name at the end shows
    // that nothing was cut off on the way.
    for (int i = 1; i < limit / 2; ++i) {
        ASSERT_EQ(1u, node->getChildrenCount());
        node = node->getChildren().at(0);
    }
    EXPECT_EQ("leaf", node->getName());
    EXPECT_FALSE(log.contains("refused"));
    EXPECT_EQ(nullptr, LayoutReader::loadSceneFromString(nestedLayout(limit / 2 + 1), "deep.csb"));
    EXPECT_TRUE(log.contains("layout deep.csb: nests deeper than 256 levels; refused"));
}

TEST_F(ReadLimitsJsonTest, FilesOver64MiBAreRefusedUnreadByTheWholeFileReaders)
{
    TempDir dir;
    // Sparse files: no disk space, and the refusal must come from the size.
    auto sized = [&dir](const std::string& name, size_t bytes) {
        const std::string path = dir.file(name);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(nullptr, f);
        // Sets the length without writing any content, so the file reads as zeros.
        EXPECT_EQ(0, ::ftruncate(fileno(f), static_cast<off_t>(bytes)));
        std::fclose(f);
        return path;
    };
    // The limit is inclusive: a file of exactly 67108864 bytes is read in full, and a single byte
    // more is refused.
    const std::string atLimit = sized("at-limit.plist", ReadLimits::kMaxFileBytes);
    const std::string over = sized("over.plist", ReadLimits::kMaxFileBytes + 1);
    FileUtils* files = FileUtils::getInstance();
    LogCapture log;
    EXPECT_EQ(ReadLimits::kMaxFileBytes, files->getDataFromFile(atLimit).size());
    EXPECT_FALSE(log.contains("larger than"));

    // All three readers have to refuse the file, the plist reader included, and give their usual
    // empty result.
    EXPECT_TRUE(files->getDataFromFile(over).empty());
    EXPECT_TRUE(files->getStringFromFile(over).empty());
    EXPECT_TRUE(files->getValueMapFromFile(over).empty());
    EXPECT_TRUE(log.contains("FileUtils: " + over + " is 67108865 bytes, larger than the 67108864"));

    log.clear();
    Image image;
    // The picture loader puts its own name in front of the message, so the log shows which reader
    // refused the file.
    EXPECT_FALSE(image.initWithImageFile(over));
    EXPECT_TRUE(log.contains("Image: " + over + " is 67108865 bytes"));
    // The armature and layout loaders answer an oversized file with a null pointer, as they do for
    // a text that nests too deep.
    EXPECT_EQ(nullptr, ArmatureFileParser::parseFile(over));
    EXPECT_EQ(nullptr, LayoutReader::loadScene(over));
}
