#pragma once
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace kiln {

class Value;
class ValueMap;
using ValueVector = std::vector<Value>;

// A loosely typed value as property lists and stored settings carry it.
//
// Conversions never fail: asking for the wrong type gives a neutral value
// (0, false, an empty string or container). Numbers and strings convert the
// way a property-list user expects:
//   - string -> number reads a leading decimal number ("12" -> 12,
//     " 2.5 " -> 2.5, "12.7" asInt -> 12); text that is not a number gives 0;
//     "true"/"yes" count as 1 and "false"/"no" as 0;
//   - string -> bool is true for "true", "yes", "y", "on" (any case) and for
//     any non-zero number; everything else is false;
//   - number -> string is the shortest text that reads back to the same
//     number ("12", "0.5"); bools give "true"/"false";
//   - floating point -> int truncates toward zero and saturates at the int
//     range (NaN gives 0);
//   - containers and none give 0, false and "" for every scalar conversion.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP };

    static const Value Null;

    Value();
    Value(bool v);
    Value(int v);
    // Other integer types (sizes, longs): an int when it fits, else a double,
    // so that no constructor call is ambiguous.
    template <typename T,
              typename = std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                                          !std::is_same_v<T, int>>>
    Value(T v) : Value(fromInteger(v))
    {
    }
    Value(float v);
    Value(double v);
    Value(const char* v);
    Value(std::string v);
    Value(ValueVector v);
    Value(ValueMap v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return _type; }
    bool isNull() const { return _type == Type::NONE; }

    int asInt() const;
    unsigned int asUnsignedInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    // References into this value; a shared empty container for other types.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;

    // Same type and same content; 1 and 1.0 are different values.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // A readable, multi-line dump for logs.
    std::string getDescription() const;

    static const char* typeName(Type type);

private:
    template <typename T>
    static Value fromInteger(T v)
    {
        bool fits;
        if constexpr (std::is_signed_v<T>)
            fits = v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
        else
            fits = v <= static_cast<unsigned long long>(std::numeric_limits<int>::max());
        return fits ? Value(static_cast<int>(v)) : Value(static_cast<double>(v));
    }
    void clear();
    void copyFrom(const Value& other);
    void moveFrom(Value& other) noexcept;
    void describe(std::string& out, int depth) const;

    Type _type = Type::NONE;
    union {
        bool b;
        int i;
        float f;
        double d;
        std::string* s;
        ValueVector* vec;
        ValueMap* map;
    } _u;
};

}  // namespace kiln

// Values and maps are used together everywhere; one include gives both.
#include "kiln/platform/ValueMap.h"
