/*
 * Pins down how Value converts between types, copies and compares, and how ValueMap keeps its
 * order. A table drives the scalar conversions, each row checked through every scalar getter; the
 * remaining tests build small values and probe one rule at a time. The ValueMap tests mix
 * insertion, replacement, erasure and copying, then look entries up again, so that order and
 * lookup are checked together. No state is shared between tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "kiln/platform/Value.h"

using kiln::Value;
using kiln::ValueMap;
using kiln::ValueVector;

namespace {

// One input with the result expected from each getter. There is no field for asFloat, whose
// expectation is `asDouble` narrowed to float.
struct ConversionCase {
    const char* label;
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    std::string asString;
};

TEST(Value, ConversionsGiveWhatAPropertyListUserExpects)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Columns follow the struct's field order. Strings are read as a leading number, so "7px"
    // gives 7 and "abc" gives 0, while "true" and "YES" count as 1. Doubles lose their fraction
    // toward zero, and 1e20 is clamped to the largest int.
    const ConversionCase cases[] = {
        {"none", Value(), 0, 0, false, ""},
        {"true", Value(true), 1, 1, true, "true"},
        {"false", Value(false), 0, 0, false, "false"},
        {"int", Value(12), 12, 12, true, "12"},
        {"negative int", Value(-3), -3, -3, true, "-3"},
        {"zero", Value(0), 0, 0, false, "0"},
        {"float", Value(2.5f), 2, 2.5, true, "2.5"},
        {"double truncates", Value(12.7), 12, 12.7, true, "12.7"},
        {"negative double truncates toward zero", Value(-0.5), 0, -0.5, true, "-0.5"},
        {"whole double prints bare", Value(12.0), 12, 12, true, "12"},
        {"huge double saturates", Value(1e20), std::numeric_limits<int>::max(), 1e20, true, "1e+20"},
        {"NaN", Value(nan), 0, nan, false, "nan"},
        {"numeric string", Value("12"), 12, 12, true, "12"},
        {"string with spaces", Value(" 2.5 "), 2, 2.5, true, " 2.5 "},
        {"string with fraction", Value("12.7"), 12, 12.7, true, "12.7"},
        {"signed string", Value("+4"), 4, 4, true, "+4"},
        {"exponent string", Value("1e3"), 1000, 1000, true, "1e3"},
        {"number then text", Value("7px"), 7, 7, true, "7px"},
        {"word", Value("abc"), 0, 0, false, "abc"},
        {"string true", Value("true"), 1, 1, true, "true"},
        {"string YES", Value("YES"), 1, 1, true, "YES"},
        {"string false", Value("false"), 0, 0, false, "false"},
        {"string zero", Value("0"), 0, 0, false, "0"},
        {"empty string", Value(""), 0, 0, false, ""},
        {"vector", Value(ValueVector{Value(1)}), 0, 0, false, ""},
        {"map", Value(ValueMap{{"a", Value(1)}}), 0, 0, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // NaN is unequal even to itself, so an ordinary comparison would fail for a correct
        // result.
        if (std::isnan(c.asDouble)) {
            EXPECT_TRUE(std::isnan(c.value.asDouble()));
            EXPECT_TRUE(std::isnan(c.value.asFloat()));
        } else {
            EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
            EXPECT_FLOAT_EQ(c.value.asFloat(), static_cast<float>(c.asDouble));
        }
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
}

TEST(Value, ContainerConversionsOfOtherTypesAreEmpty)
{
    // Asking a scalar for a container gives an empty one, so callers can loop over the result
    // without checking the type first.
    for (const Value& v : {Value(), Value(3), Value("x"), Value(true)}) {
        EXPECT_TRUE(v.asValueVector().empty());
        EXPECT_TRUE(v.asValueMap().empty());
    }
    Value list(ValueVector{Value(1), Value("two")});
    EXPECT_TRUE(list.asValueMap().empty());
    ASSERT_EQ(list.asValueVector().size(), 2u);
    EXPECT_EQ(list.asValueVector()[1].asString(), "two");
}

TEST(Value, FloatTextReadsBackToTheSameFloat)
{
    for (float f : {0.1f, 1.0f / 3.0f, 12345.678f, -7.25e-5f, 3.4e38f}) {
        // Goes from float to text and back through a string Value. The comparison is exact, so
        // printing too few digits for 12345.678f, for instance, would fail.
        Value text(Value(f).asString());
        EXPECT_EQ(text.asFloat(), f) << text.asString();
    }
}

TEST(Value, OtherIntegerTypesAreIntsWhenTheyFit)
{
    EXPECT_EQ(Value(std::size_t{7}).getType(), Value::Type::INTEGER);
    EXPECT_EQ(Value(-5L).asInt(), -5);
    // 5000000000 and the unsigned 4000000000 below both exceed the largest 32-bit int, 2147483647.
    // They become doubles, which hold them exactly, instead of wrapping.
    Value big(5000000000LL);
    EXPECT_EQ(big.getType(), Value::Type::DOUBLE);
    EXPECT_DOUBLE_EQ(big.asDouble(), 5e9);
    EXPECT_EQ(Value(4000000000u).getType(), Value::Type::DOUBLE);
}

TEST(Value, CopiesAreDeepAndAssignmentFromOwnContentIsSafe)
{
    Value original(ValueMap{{"inner", Value(ValueMap{{"n", Value(1)}})}, {"s", Value("x")}});
    Value copy = original;
    EXPECT_EQ(copy, original);

    // Edits a separate map and wraps it again, so a change showing up in `original` would mean the
    // two values share content.
    ValueMap edited = copy.asValueMap();
    edited["s"] = Value("changed");
    copy = Value(edited);
    EXPECT_EQ(original.asValueMap().at("s").asString(), "x");
    EXPECT_NE(copy, original);

    // The right-hand side lives inside the left-hand side.
    copy = copy.asValueMap().at("inner");
    // Freeing the old map before taking over its inner value would have lost this 1.
    EXPECT_EQ(copy.asValueMap().at("n").asInt(), 1);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): moved-from is none
    EXPECT_EQ(moved.asValueMap().size(), 1u);
}

TEST(Value, EqualityNeedsTheSameType)
{
    EXPECT_EQ(Value(1), Value(1));
    // The numbers are equal, but one is an integer and the other a double.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_EQ(Value(), Value::Null);
}

TEST(Value, DescriptionShowsNestedContentInOrder)
{
    Value v(ValueMap{{"zeta", Value(1)}, {"alpha", Value(ValueVector{Value("a"), Value(2.5)})}});
    std::string d = v.getDescription();
    // "zeta" was inserted first, so alphabetical output would fail this.
    EXPECT_LT(d.find("zeta: 1"), d.find("alpha:"));
    EXPECT_NE(d.find("\"a\""), std::string::npos);
    EXPECT_NE(d.find("2.5"), std::string::npos);
}

TEST(ValueMap, IteratesInInsertionOrder)
{
    ValueMap map;
    map["c"] = Value(1);
    map.insert("a", Value(2));
    map.emplace("b", Value(3));
    // Erasing gives up the key's place: c, a, b becomes a, b, and setting "c" again appends it.
    map.erase("c");
    map["c"] = Value(4);  // back, at the end

    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(ValueMap, InsertKeepsAndAssignReplacesInPlace)
{
    ValueMap map{{"x", Value(1)}, {"y", Value(2)}};
    // insert leaves an existing entry alone and returns an iterator to it with `added` false, so x
    // is still 1 and not 9.
    auto [it, added] = map.insert("x", Value(9));
    EXPECT_FALSE(added);
    EXPECT_EQ(it->second.asInt(), 1);

    // Replaces the value but keeps the entry's position, so "x" stays in front of "y".
    map.insert_or_assign("x", Value(9));
    EXPECT_EQ(map.begin()->first, "x");
    EXPECT_EQ(map.at("x").asInt(), 9);
    EXPECT_EQ(map.size(), 2u);
}

TEST(ValueMap, LookupsOfMissingKeysAreNeutral)
{
    const ValueMap map{{"x", Value(1)}};
    EXPECT_EQ(map.count("nope"), 0u);
    EXPECT_EQ(map.find("nope"), map.end());
    // Unlike std::map, at() does not throw for a missing key but gives a null Value, which
    // converts to 0.
    EXPECT_TRUE(map.at("nope").isNull());
    EXPECT_EQ(map.at("nope").asInt(), 0);
    ValueMap copy = map;
    EXPECT_EQ(copy.erase("nope"), 0u);
}

TEST(ValueMap, CopiesHaveTheirOwnIndex)
{
    ValueMap original{{"a", Value(1)}, {"b", Value(2)}};
    ValueMap copy = original;
    // Writes through an iterator found in the copy; a lookup that led back to the original's
    // entries would turn its 1 into 10.
    copy.find("a")->second = Value(10);
    copy.erase("b");
    EXPECT_EQ(original.at("a").asInt(), 1);
    EXPECT_EQ(original.count("b"), 1u);

    ValueMap assigned;
    assigned = original;
    // Clearing the source after the assignment shows that `assigned` relies on nothing in it.
    original.clear();
    EXPECT_EQ(assigned.at("b").asInt(), 2);
    ValueMap moved = std::move(assigned);
    // Lookup by key, not just the entries, must still work after a move.
    EXPECT_EQ(moved.find("b")->second.asInt(), 2);
}

}  // namespace
