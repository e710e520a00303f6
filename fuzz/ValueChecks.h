#pragma once
#include "kiln/platform/Value.h"

namespace fuzz {

// Checks on the values the property-list reader builds, shared by the
// targets that read property lists.
class ValueChecks {
public:
    // Every conversion of every value, the text forms of geometry, and the
    // description: none may crash or be undefined, whatever the value.
    static void exercise(const kiln::Value& value, int depth = 0);
    // Equal, NaN counting as equal to NaN.
    static bool same(const kiln::Value& a, const kiln::Value& b);
    // The value written as a property list and read again is the same:
    // what the stored settings rely on to never lose a value.
    static void expectRoundTrip(const kiln::Value& root);
};

}  // namespace fuzz
