/*
 * Implements a tagged union that holds nothing, a scalar, or an owned string, vector or map on the
 * heap. The type tag decides which union member may be read, so every change of contents must keep
 * the two in step. Copies are deep, moves hand over the pointer, and assignment is built from both
 * through a temporary. The as... methods convert without throwing on unsuitable contents: text
 * passes through one number parser, doubles are clamped to the integer ranges, and whatever has no
 * conversion gives zero, false or an empty result.
 */
#include "kiln/platform/Value.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "kiln/platform/ValueMap.h"

namespace kiln {
namespace {

// Shared empties, so that asValueVector and asValueMap can return a reference even when the value
// holds another type.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

std::string lowerTrimmed(const std::string& text)
{
    // The casts to unsigned char matter here and below: isspace and tolower are undefined for
    // negative values, which bytes from 0x80 up become where char is signed.
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    std::string out = text.substr(begin, end - begin);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The leading decimal number of a text, in the C locale whatever the
// process locale is. Words that plainly mean a truth value count as 1 or 0.
double numberFromString(const std::string& text)
{
    // Parsing stops at the first character that does not fit, so " 12px" gives 12, "0x10" gives 0
    // and "abc" gives 0.
    std::string t = lowerTrimmed(text);
    if (t == "true" || t == "yes")
        return 1;
    if (t.empty() || t == "false" || t == "no")
        return 0;
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand.
    if (*first == '+')
        ++first;
    double result = 0;
    auto [ptr, ec] = std::from_chars(first, last, result, std::chars_format::general);
    if (ec == std::errc::result_out_of_range)
        return (*first == '-') ? -HUGE_VAL : HUGE_VAL;
    if (ec != std::errc() || ptr == first)
        return 0;
    return result;
}

int saturatingInt(double v)
{
    // Converting a double outside int's range is undefined behaviour, so the limits are tested
    // before the cast. NaN needs its own test because it fails both comparisons. 3e9 gives
    // 2147483647, and -2.9 is cut towards zero to -2.
    if (std::isnan(v))
        return 0;
    if (v >= 2147483647.0)
        return std::numeric_limits<int>::max();
    if (v <= -2147483648.0)
        return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

unsigned int saturatingUnsigned(double v)
{
    if (std::isnan(v) || v <= 0)
        return 0;
    if (v >= 4294967295.0)
        return std::numeric_limits<unsigned int>::max();
    return static_cast<unsigned int>(v);
}

template <typename T>
std::string shortestText(T v)
{
    // to_chars writes the fewest digits that read back as the same T, so 0.1f gives "0.1".
    // Widening a float to double before the call would give 0.10000000149011612.
    char buffer[64];
    auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    if (ec != std::errc())
        return {};
    return std::string(buffer, ptr);
}

}  // namespace

const Value Value::Null;

Value::Value() { _u.d = 0; }
Value::Value(bool v) : _type(Type::BOOLEAN) { _u.b = v; }
Value::Value(int v) : _type(Type::INTEGER) { _u.i = v; }
Value::Value(float v) : _type(Type::FLOAT) { _u.f = v; }
Value::Value(double v) : _type(Type::DOUBLE) { _u.d = v; }
// A null pointer becomes an empty string. Without this overload a string literal would convert to
// bool rather than to std::string.
Value::Value(const char* v) : _type(Type::STRING) { _u.s = new std::string(v ? v : ""); }
Value::Value(std::string v) : _type(Type::STRING) { _u.s = new std::string(std::move(v)); }
Value::Value(ValueVector v) : _type(Type::VECTOR) { _u.vec = new ValueVector(std::move(v)); }
Value::Value(ValueMap v) : _type(Type::MAP) { _u.map = new ValueMap(std::move(v)); }

// copyFrom and moveFrom overwrite the tag and the union without freeing anything, so they may be
// called only on a value that owns no storage: one under construction or just cleared.
Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept { moveFrom(other); }

Value& Value::operator=(const Value& other)
{
    if (this != &other) {
        // Copy first: `other` may live inside this value's own container.
        Value copy(other);
        clear();
        moveFrom(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept
{
    if (this != &other) {
        // As with copying, the source may be an element of this value's own container. Taking its
        // contents out first keeps them alive when clear() destroys that container.
        Value taken(std::move(other));
        clear();
        moveFrom(taken);
    }
    return *this;
}

Value::~Value() { clear(); }

void Value::clear()
{
    switch (_type) {
    case Type::STRING: delete _u.s; break;
    case Type::VECTOR: delete _u.vec; break;
    case Type::MAP: delete _u.map; break;
    default: break;
    }
    // Resetting the tag prevents a second delete, since the destructor calls clear() again on a
    // value that was already emptied.
    _type = Type::NONE;
    _u.d = 0;
}

void Value::copyFrom(const Value& other)
{
    // Strings and containers are duplicated, and a container's elements are copied through this
    // same path in turn, so the two values share no storage afterwards.
    _type = other._type;
    switch (_type) {
    case Type::STRING: _u.s = new std::string(*other._u.s); break;
    case Type::VECTOR: _u.vec = new ValueVector(*other._u.vec); break;
    case Type::MAP: _u.map = new ValueMap(*other._u.map); break;
    default: _u = other._u; break;
    }
}

void Value::moveFrom(Value& other) noexcept
{
    _type = other._type;
    _u = other._u;
    // The source becomes NONE, so its destructor does not free the pointer that now belongs to
    // this value.
    other._type = Type::NONE;
    other._u.d = 0;
}

int Value::asInt() const
{
    switch (_type) {
    case Type::BOOLEAN: return _u.b ? 1 : 0;
    case Type::INTEGER: return _u.i;
    case Type::FLOAT: return saturatingInt(_u.f);
    case Type::DOUBLE: return saturatingInt(_u.d);
    // Text goes through double, so "12.7" gives 12 and "true" gives 1.
    case Type::STRING: return saturatingInt(numberFromString(*_u.s));
    default: return 0;
    }
}

unsigned int Value::asUnsignedInt() const
{
    switch (_type) {
    case Type::BOOLEAN: return _u.b ? 1u : 0u;
    // A negative int wraps modulo 2^32, so -1 gives 4294967295, whereas the double -1.0 is clamped
    // to 0 below.
    case Type::INTEGER: return static_cast<unsigned int>(_u.i);
    case Type::FLOAT: return saturatingUnsigned(_u.f);
    case Type::DOUBLE: return saturatingUnsigned(_u.d);
    case Type::STRING: return saturatingUnsigned(numberFromString(*_u.s));
    default: return 0;
    }
}

float Value::asFloat() const
{
    // A stored float is returned as it is; the other types are converted to double first and then
    // narrowed.
    return _type == Type::FLOAT ? _u.f : static_cast<float>(asDouble());
}

double Value::asDouble() const
{
    switch (_type) {
    case Type::BOOLEAN: return _u.b ? 1.0 : 0.0;
    case Type::INTEGER: return _u.i;
    case Type::FLOAT: return _u.f;
    case Type::DOUBLE: return _u.d;
    case Type::STRING: return numberFromString(*_u.s);
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BOOLEAN: return _u.b;
    case Type::INTEGER: return _u.i != 0;
    case Type::FLOAT: return _u.f != 0 && !std::isnan(_u.f);
    case Type::DOUBLE: return _u.d != 0 && !std::isnan(_u.d);
    case Type::STRING: {
        std::string t = lowerTrimmed(*_u.s);
        // "y" and "on" count as true here only; asInt gives 0 for them. Other text is judged by
        // its number, so "2" is true while "0.0" and "off" are false.
        if (t == "true" || t == "yes" || t == "y" || t == "on")
            return true;
        double n = numberFromString(t);
        return n != 0 && !std::isnan(n);
    }
    default: return false;
    }
}

std::string Value::asString() const
{
    switch (_type) {
    case Type::BOOLEAN: return _u.b ? "true" : "false";
    case Type::INTEGER: return std::to_string(_u.i);
    case Type::FLOAT: return shortestText(_u.f);
    case Type::DOUBLE: return shortestText(_u.d);
    case Type::STRING: return *_u.s;
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    // The reference points into this value and is valid only until it is assigned to or destroyed;
    // copy the vector to keep it longer.
    return _type == Type::VECTOR ? *_u.vec : kEmptyVector;
}

const ValueMap& Value::asValueMap() const { return _type == Type::MAP ? *_u.map : kEmptyMap; }

bool Value::operator==(const Value& other) const
{
    // Values of different types are never equal, even when they convert alike: the int 1 differs
    // from the double 1.0. Containers compare element by element through this operator, so the
    // rule holds at every level. A NaN is unequal even to itself.
    if (_type != other._type)
        return false;
    switch (_type) {
    case Type::NONE: return true;
    case Type::BOOLEAN: return _u.b == other._u.b;
    case Type::INTEGER: return _u.i == other._u.i;
    case Type::FLOAT: return _u.f == other._u.f;
    case Type::DOUBLE: return _u.d == other._u.d;
    case Type::STRING: return *_u.s == *other._u.s;
    case Type::VECTOR: return *_u.vec == *other._u.vec;
    case Type::MAP: return *_u.map == *other._u.map;
    }
    return false;
}

const char* Value::typeName(Type type)
{
    switch (type) {
    case Type::NONE: return "none";
    case Type::BOOLEAN: return "bool";
    case Type::INTEGER: return "int";
    case Type::FLOAT: return "float";
    case Type::DOUBLE: return "double";
    case Type::STRING: return "string";
    case Type::VECTOR: return "vector";
    case Type::MAP: return "map";
    }
    return "?";
}

std::string Value::getDescription() const
{
    std::string out;
    describe(out, 0);
    return out;
}

void Value::describe(std::string& out, int depth) const
{
    // Items sit one level deeper than the closing bracket: at depth 0 they are indented by two
    // spaces and the bracket by none. The caller writes the indent before a nested value, so
    // describe() never indents its own first line.
    const std::string indent(static_cast<size_t>(depth + 1) * 2, ' ');
    const std::string closing(static_cast<size_t>(depth) * 2, ' ');
    switch (_type) {
    case Type::NONE: out += "(none)"; break;
    // Quotes set the string "12" apart from the int 12. The contents are not escaped, so the text
    // is for reading, not for parsing back.
    case Type::STRING: out += '"' + *_u.s + '"'; break;
    case Type::VECTOR:
        out += "[\n";
        for (const Value& item : *_u.vec) {
            out += indent;
            item.describe(out, depth + 1);
            out += '\n';
        }
        out += closing + "]";
        break;
    case Type::MAP:
        out += "{\n";
        for (const auto& [key, item] : *_u.map) {
            out += indent + key + ": ";
            item.describe(out, depth + 1);
            out += '\n';
        }
        out += closing + "}";
        break;
    default: out += asString(); break;
    }
}

}  // namespace kiln
