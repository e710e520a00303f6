#pragma once
#include <string>

#include "kiln/math/Rect.h"
#include "kiln/math/Size.h"
#include "kiln/math/Vec2.h"
#include "kiln/platform/Value.h"

namespace kiln {

// XML property lists to and from Value.
//
// Reading understands dict, array, string, integer, real, true and false;
// date and data come through as their text. Dictionaries keep the file's key
// order; a key given twice keeps its first position and its last value.
// Integers that do not fit an int become doubles. Anything unreadable
// (broken XML, a root that is not a property list, a key without a value)
// is logged, and the broken part is left out: a broken document gives an
// empty result. A document nesting deeper than ReadLimits::kMaxNestingDepth
// elements is refused whole, before it is parsed. (Debian's tinyxml2 9 itself
// stops at 100 levels of elements, which no property list of ours nears.)
class PlistParser {
public:
    // The root object of a property-list document; none when unreadable.
    // `source` names the document in log lines.
    static Value parse(const std::string& xml, const std::string& source = "plist");
    // The root dictionary (or array); empty, with a log line, when the root is
    // something else.
    static ValueMap parseValueMap(const std::string& xml, const std::string& source = "plist");
    static ValueVector parseValueVector(const std::string& xml, const std::string& source = "plist");

    // A complete XML property-list document with the value as its root.
    // Values of type none have no property-list form and are left out.
    static std::string write(const Value& root);
    static std::string writeValueMap(const ValueMap& map);
    static std::string writeValueVector(const ValueVector& vector);
};

// The text forms that property lists use for geometry: "{x, y}" for points
// and sizes, "{{x, y}, {w, h}}" for rectangles. Spaces are allowed anywhere
// between the parts. Any other form gives zero (and a log line).
Vec2 PointFromString(const std::string& text);
Size SizeFromString(const std::string& text);
Rect RectFromString(const std::string& text);

}  // namespace kiln
