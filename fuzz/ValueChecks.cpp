/*
 * Walks values built from property lists and checks that they convert, compare and survive being
 * written out. exercise and same both recurse through vectors and maps. expectRoundTrip writes a
 * value, parses the text and uses same to compare the result with the original, stopping the run
 * on a difference.
 */
#include "ValueChecks.h"

#include <cmath>

#include "FuzzEnvironment.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/ReadLimits.h"
#include "kiln/platform/ValueMap.h"

namespace fuzz {

using kiln::Value;

void ValueChecks::exercise(const Value& value, int depth)
{
    // Volatile, so the compiler has to keep the stores although nothing reads the results.
    volatile int i = value.asInt();
    volatile unsigned u = value.asUnsignedInt();
    volatile float f = value.asFloat();
    volatile double d = value.asDouble();
    volatile bool b = value.asBool();
    (void)i, (void)u, (void)f, (void)d, (void)b;
    const std::string text = value.asString();
    if (value.getType() == Value::Type::STRING) {
        kiln::PointFromString(text);
        kiln::SizeFromString(text);
        kiln::RectFromString(text);
    }
    if (depth == 0)
        value.getDescription();
    // Both containers are asked for whatever the value's type, so the mismatched conversions run
    // too.
    for (const Value& item : value.asValueVector())
        exercise(item, depth + 1);
    for (const auto& entry : value.asValueMap())
        exercise(entry.second, depth + 1);
}

bool ValueChecks::same(const Value& a, const Value& b)
{
    // An integer 1 and a double 1.0 differ here: a type changed by the writing counts as a
    // difference.
    if (a.getType() != b.getType())
        return false;
    switch (a.getType()) {
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: {
        const double x = a.asDouble(), y = b.asDouble();
        // NaN is unequal to itself, so == alone would reject a NaN that read back correctly.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    case Value::Type::VECTOR: {
        const auto& va = a.asValueVector();
        const auto& vb = b.asValueVector();
        if (va.size() != vb.size())
            return false;
        for (size_t k = 0; k < va.size(); ++k)
            if (!same(va[k], vb[k]))
                return false;
        return true;
    }
    case Value::Type::MAP: {
        const auto& ma = a.asValueMap();
        const auto& mb = b.asValueMap();
        if (ma.size() != mb.size())
            return false;
        for (const auto& entry : ma) {
            // Equal sizes plus each key of ma found in mb mean the key sets match, so mb needs no
            // loop of its own.
            if (!mb.contains(entry.first) || !same(entry.second, mb.at(entry.first)))
                return false;
        }
        return true;
    }
    default: return a == b;
    }
}

void ValueChecks::expectRoundTrip(const Value& root)
{
    if (root.isNull())
        return;
    const std::string written = kiln::PlistParser::write(root);
    // The XML parser has a depth limit of its own: keep to documents well
    // inside it (the writer adds the <plist> level).
    if (kiln::ReadLimits::xmlNesting(written) > 64)
        return;
    if (!same(root, kiln::PlistParser::parse(written, "written back")))
        FuzzEnvironment::fail("a value written as a property list does not read back the same");
}

}  // namespace fuzz
