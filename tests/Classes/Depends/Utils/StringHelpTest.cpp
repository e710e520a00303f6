/*
 * Runs StringHelp::split over a table of texts and separators and compares the returned parts in
 * order; a failing row prints its text and separator.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Depends/Utils/StringHelp.h"

namespace {

struct SplitCase {
    const char* text;
    const char* separator;
    std::vector<std::string> parts;
};

TEST(StringHelpTest, SplitCutsAtEverySeparatorAndKeepsEmptyParts)
{
    // Two separators give three parts: "a,," yields "a" and two empty strings, "a--b--" yields
    // "a", "b" and one.
    const SplitCase cases[] = {
        {"a,,", ",", {"a", "", ""}},
        {"", ",", {""}},
        {"plain", ",", {"plain"}},
        {"cake_1_star", "_", {"cake", "1", "star"}},
        {",a", ",", {"", "a"}},
        {"2,5", ",", {"2", "5"}},
        {"a--b--", "--", {"a", "b", ""}},
        // No separator to cut at: the text stays whole instead of looping.
        {"a,b", "", {"a,b"}},
    };
    for (const SplitCase& c : cases)
        EXPECT_EQ(StringHelp::split(c.text, c.separator), c.parts)
            << '"' << c.text << "\" at \"" << c.separator << '"';
}

}  // namespace
