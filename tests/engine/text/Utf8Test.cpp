/*
 * Runs the UTF-8 decoder over a table of byte strings, one test per row, and compares the code
 * points that come out. The malformed rows pin down how many U+FFFD replacements each kind of
 * error gives.
 */
#include <gtest/gtest.h>

#include "kiln/text/Utf8.h"

namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    // Holds one element per code point, so its length counts characters: the 2 + 3 + 4 = 9 bytes
    // of "AllLengths" become 3 elements.
    std::u32string expected;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decode, DecodesOrReplaces)
{
    EXPECT_EQ(kiln::decodeUtf8(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(
        Utf8Case{"Ascii", "Cake", U"Cake"},
        Utf8Case{"AllLengths", "\xC3\xA9\xE2\x98\x95\xF0\x9F\x8D\xB0", U"\u00E9\u2615\U0001F370"},
        Utf8Case{"StrayContinuation", "a\x80z", U"a\uFFFDz"},
        Utf8Case{"InvalidLeads", "\xC0\xC1\xF5\xFF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"Overlong", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"Surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"AboveMax", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        // A valid start cut short is one replacement, and the byte that cut
        // it is read afresh.
        Utf8Case{"Truncated", "\xE2\x98z\xF0\x9F\x8D", U"\uFFFDz\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

}  // namespace
