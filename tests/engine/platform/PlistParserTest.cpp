/*
 * Checks the property list reader and writer, and the small parsers for geometry strings such as
 * "{1, 2}". Documents are given as text, so no files are involved, and captured log lines tell a
 * refused input from one that is merely empty. The tests share the rule that bad input never
 * throws: it yields an empty or zero result, or leaves out the bad part, and writes a log line.
 * The writer is tested by reading its output back.
 */
#include <gtest/gtest.h>

#include "LogCapture.h"
#include "kiln/platform/PlistParser.h"

using kiln::PlistParser;
using kiln::Value;
using kiln::ValueMap;
using kiln::ValueVector;

namespace {

// Holds each element type the reader knows, with nested and empty containers. The keys are
// deliberately not in alphabetical order, so a map that sorted them would fail the order check.
const char* kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
	<key>zeta</key>
	<string>last letter, first key</string>
	<key>count</key>
	<integer> 42 </integer>
	<key>negative</key>
	<integer>-7</integer>
	<key>huge</key>
	<integer>5000000000</integer>
	<key>ratio</key>
	<real>0.75</real>
	<key>on</key>
	<true/>
	<key>off</key>
	<false/>
	<key>when</key>
	<date>2020-01-02T03:04:05Z</date>
	<key>blob</key>
	<data>
	AAEC
	</data>
	<key>empty</key>
	<string/>
	<key>escaped</key>
	<string>cakes &amp; &lt;pies&gt;</string>
	<key>dectype</key>
	<dict>
		<key>normal</key>
		<array>
			<dict>
				<key>TypeName</key>
				<string>icing</string>
				<key>IconImageName</key>
				<string>icon_icing.png</string>
			</dict>
			<dict>
				<key>TypeName</key>
				<string>sprinkle</string>
			</dict>
		</array>
	</dict>
	<key>alpha</key>
	<array>
		<integer>1</integer>
		<array><string>deep</string></array>
		<array/>
		<dict/>
	</array>
</dict>
</plist>
)";

// Lists the keys in the map's own iteration order, which lets the tests compare order and content
// in one step.
std::vector<std::string> keysOf(const ValueMap& map)
{
    std::vector<std::string> keys;
    for (const auto& entry : map)
        keys.push_back(entry.first);
    return keys;
}

TEST(PlistParser, ReadsEveryTypeInFileOrder)
{
    platformtest::LogCapture logs;
    ValueMap map = PlistParser::parseValueMap(kCatalogue, "catalogue");
    // A valid document must be read without a single complaint; this has to be checked before
    // anything else logs.
    EXPECT_TRUE(logs.lines().empty());

    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"zeta", "count", "negative", "huge", "ratio",
                                                      "on", "off", "when", "blob", "empty",
                                                      "escaped", "dectype", "alpha"}));
    EXPECT_EQ(map.at("zeta").asString(), "last letter, first key");
    EXPECT_EQ(map.at("count").getType(), Value::Type::INTEGER);
    // The source text is " 42 " with blanks around the number, which must not make it unreadable.
    EXPECT_EQ(map.at("count").asInt(), 42);
    EXPECT_EQ(map.at("negative").asInt(), -7);
    // 5000000000 is above 2147483647, the largest 32-bit int, so the value is kept as a double
    // instead of being cut down.
    EXPECT_EQ(map.at("huge").getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(map.at("huge").asDouble(), 5e9);
    EXPECT_DOUBLE_EQ(map.at("ratio").asDouble(), 0.75);
    EXPECT_EQ(map.at("on"), Value(true));
    EXPECT_EQ(map.at("off"), Value(false));
    // Dates are handed on as their text and not turned into a time.
    EXPECT_EQ(map.at("when").asString(), "2020-01-02T03:04:05Z");
    // Data is not decoded; the text comes back as written, without the line breaks and tabs around
    // it.
    EXPECT_EQ(map.at("blob").asString(), "AAEC");
    // A self-closing string is an empty text, not a missing value.
    EXPECT_EQ(map.at("empty"), Value(""));
    EXPECT_EQ(map.at("escaped").asString(), "cakes & <pies>");

    const ValueVector& buttons = map.at("dectype").asValueMap().at("normal").asValueVector();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(keysOf(buttons[0].asValueMap()), (std::vector<std::string>{"TypeName", "IconImageName"}));
    EXPECT_EQ(buttons[1].asValueMap().at("TypeName").asString(), "sprinkle");

    const ValueVector& alpha = map.at("alpha").asValueVector();
    ASSERT_EQ(alpha.size(), 4u);
    EXPECT_EQ(alpha[1].asValueVector().at(0).asString(), "deep");
    // Empty containers keep their type, so an empty array can still be told from an empty
    // dictionary.
    EXPECT_EQ(alpha[2].getType(), Value::Type::VECTOR);
    EXPECT_EQ(alpha[3].getType(), Value::Type::MAP);
}

TEST(PlistParser, UnreadableDocumentsGiveAnEmptyMapAndALogLine)
{
    // Each row pairs a document with the piece of the message it must cause. Every one of them
    // gives an empty map, so the message is what shows that the right check refused it.
    const struct {
        const char* label;
        const char* xml;
        const char* logged;
    } cases[] = {
        {"broken XML", "<plist><dict><key>a</key><string>x</dict></plist>", "not readable XML"},
        {"not XML at all", "\x89PNG\r\n", "not readable XML"},
        {"empty text", "", "not readable XML"},
        {"empty plist", "<plist version=\"1.0\"></plist>", "no property list"},
        {"array root", "<plist><array><integer>1</integer></array></plist>", "not a dictionary"},
        {"foreign root", "<html><body/></html>", "unknown element <html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platformtest::LogCapture logs;
        EXPECT_TRUE(PlistParser::parseValueMap(c.xml, "broken.plist").empty());
        // The first logged line is printed on failure; the test for an empty list keeps that
        // message from indexing into nothing.
        EXPECT_TRUE(logs.contains(c.logged)) << (logs.lines().empty() ? "" : logs.lines()[0]);
        // The name passed as second argument has to appear in the log, since the text alone does
        // not say which file was bad.
        EXPECT_TRUE(logs.contains("broken.plist"));
    }
}

TEST(PlistParser, BrokenPartsAreLeftOutAndTheRestIsRead)
{
    platformtest::LogCapture logs;
    // Each line breaks one rule inside an otherwise sound dictionary, and the good entries between
    // them show that reading picks up again after each fault.
    ValueMap map = PlistParser::parseValueMap(R"(<plist><dict>
        <key>lonely</key>
        <key>ok</key><integer>1</integer>
        <string>stray</string>
        <key>odd</key><colour>red</colour>
        <key>bad</key><integer>twelve</integer>
        <key>twice</key><integer>1</integer>
        <key>after</key><true/>
        <key>twice</key><integer>2</integer>
    </dict></plist>)");
    // "lonely" is dropped because another key follows it, and "odd" because its value is of no
    // known type. "twice" stays in the place of its first appearance, ahead of "after".
    EXPECT_EQ(keysOf(map), (std::vector<std::string>{"ok", "bad", "twice", "after"}));
    // A number that cannot be read keeps its key with the value 0, unlike an unknown element,
    // which loses its key too.
    EXPECT_EQ(map.at("bad"), Value(0));
    // For a repeated key the later value wins.
    EXPECT_EQ(map.at("twice").asInt(), 2);
    EXPECT_TRUE(logs.contains("\"lonely\" without a value"));
    EXPECT_TRUE(logs.contains("<string> where a <key> belongs"));
    EXPECT_TRUE(logs.contains("unknown element <colour>"));
    EXPECT_TRUE(logs.contains("unreadable <integer> \"twelve\""));
}

TEST(PlistParser, ArrayRootsReadAsVectors)
{
    // The first item looks like a point, but the plist reader leaves it as plain text.
    ValueVector items = PlistParser::parseValueVector(
        "<plist><array><string>{1, 2}</string><real>-3.5</real></array></plist>");
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].asString(), "{1, 2}");
    EXPECT_DOUBLE_EQ(items[1].asDouble(), -3.5);

    platformtest::LogCapture logs;
    // A dictionary root is refused by the vector reader, just as an array root is by the map
    // reader.
    EXPECT_TRUE(PlistParser::parseValueVector("<plist><dict/></plist>").empty());
    EXPECT_TRUE(logs.contains("not an array"));
}

TEST(PlistParser, WrittenDocumentsReadBackTheSame)
{
    // Covers the value types along with characters that XML reserves, in a text and in a key. The
    // long fraction comes back equal only if the writer puts out enough digits for a double.
    ValueMap map{
        {"Coint", Value(12.5f)},
        {"rated", Value(true)},
        {"muted", Value(false)},
        {"level", Value(-3)},
        {"pi", Value(3.141592653589793)},
        {"Box", Value("a <b> & c")},
        {"key & <odd>", Value("")},
        {"list", Value(ValueVector{Value(1), Value(ValueVector{}), Value(ValueMap{{"x", Value(2)}})})},
        {"nested", Value(ValueMap{{"deeper", Value(ValueMap{})}})},
    };
    ValueMap back = PlistParser::parseValueMap(PlistParser::writeValueMap(map));
    // Order is part of the round trip; the assertion also ensures that each lookup in the loop
    // below finds its key.
    ASSERT_EQ(keysOf(back), keysOf(map));
    for (const auto& [key, value] : map) {
        SCOPED_TRACE(key);
        if (value.getType() == Value::Type::FLOAT) {
            // Floats come back as reals, which read as doubles.
            EXPECT_EQ(back.at(key).asFloat(), value.asFloat());
        } else {
            EXPECT_EQ(back.at(key), value);
        }
    }
}

// XML reads a bare carriage return as a line feed, so a stored text (or
// key) holding one came back changed after a restart.
TEST(PlistParser, CarriageReturnsInTextsAndKeysReadBackTheSame)
{
    // The texts hold a carriage return alone, one before a line feed, and a line feed at the end,
    // so a reader that merges or trims line ends would be noticed.
    const ValueMap map{{"line\r\nend", Value("a\rb\r\nc\n")}, {"\r", Value("\r")}};
    const std::string written = PlistParser::writeValueMap(map);
    // No raw carriage return may stand in the document, because an XML reader would change it; it
    // has to be written in an escaped form.
    EXPECT_EQ(std::string::npos, written.find('\r'));
    const ValueMap back = PlistParser::parseValueMap(written);
    ASSERT_EQ(keysOf(back), keysOf(map));
    for (const auto& [key, value] : map)
        EXPECT_EQ(back.at(key), value);
}

TEST(PlistParser, ValuesOfTypeNoneAreNotWritten)
{
    ValueMap map{{"kept", Value(1)}, {"none", Value()}};
    ValueMap back = PlistParser::parseValueMap(PlistParser::writeValueMap(map));
    // The key is left out together with its value. A key written alone would be reported as having
    // no value when read back.
    EXPECT_EQ(keysOf(back), (std::vector<std::string>{"kept"}));
}

TEST(GeometryStrings, PointsSizesAndRectangles)
{
    // The forms differ in blanks, signs and exponents: "{1e2, +3}" is the point 100, 3. All the
    // numbers have exact float values, so plain equality is enough.
    const struct {
        const char* text;
        kiln::Vec2 point;
    } points[] = {
        {"{1, 2}", {1, 2}},
        {"{-3.5,4.25}", {-3.5f, 4.25f}},
        {"  { 10 ,  -20 }  ", {10, -20}},
        {"{1e2, +3}", {100, 3}},
    };
    for (const auto& c : points) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(kiln::PointFromString(c.text), c.point);
        // Sizes use the same notation as points, with x as the width and y as the height.
        EXPECT_EQ(kiln::SizeFromString(c.text), kiln::Size(c.point.x, c.point.y));
    }
    // The first pair is the origin and the second the size, so 30 and 40 are width and height, not
    // a far corner.
    EXPECT_EQ(kiln::RectFromString("{{1, 2}, {30, 40}}"), kiln::Rect(1, 2, 30, 40));
    EXPECT_EQ(kiln::RectFromString("{ {-1,2.5} ,{3,4} }"), kiln::Rect(-1, 2.5f, 3, 4));
}

TEST(GeometryStrings, OtherFormsGiveZeroAndALogLine)
{
    // Each text departs from the form in one respect: missing braces or comma, a number too many
    // or too few, letters, wrong brackets, an unclosed brace, or something left over after the
    // end.
    for (const char* text : {"", "1, 2", "{1 2}", "{1, 2, 3}", "{a, b}", "{1, }", "{1,2", "(1, 2)",
                             "{{1, 2}}", "{1, 2}x"}) {
        SCOPED_TRACE(text);
        platformtest::LogCapture logs;
        // Zero is also what a valid "{0, 0}" would give, so the log line is what marks the
        // failure.
        EXPECT_EQ(kiln::PointFromString(text), kiln::Vec2::ZERO);
        EXPECT_TRUE(logs.contains("not a point string"));
    }
    // The last text has both pairs complete and lacks only the outer closing brace, which must be
    // enough to refuse it.
    for (const char* text : {"{1, 2}", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}, {5, 6}}", "{{1,2},{3,4}"}) {
        SCOPED_TRACE(text);
        platformtest::LogCapture logs;
        EXPECT_EQ(kiln::RectFromString(text), kiln::Rect::ZERO);
        EXPECT_TRUE(logs.contains("not a rectangle string"));
    }
}

}  // namespace
