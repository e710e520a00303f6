/*
 * Converts property-list XML to a tree of Value objects and back, and reads the brace strings for
 * points, sizes and rectangles. Reading measures the nesting, lets tinyxml2 build a document, then
 * has Reader walk it recursively; writing recurses through the Value tree and appends to one
 * string. A null Value from the reader means that a part was left out: it has been logged where it
 * arose, and the containers drop it. An unknown element thus costs that element and not the
 * document, while unparsable XML or too deep nesting gives up the whole.
 */
#include "kiln/platform/PlistParser.h"

#include <tinyxml2.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <limits>

#include "kiln/base/Log.h"
#include "kiln/platform/ReadLimits.h"

namespace kiln {
namespace {

// The text is measured before it is parsed (ReadLimits::xmlNesting), so this
// only guards the reader's own recursion. The root sits inside <plist>.
constexpr int kMaxDepth = ReadLimits::kMaxNestingDepth;

// GetText gives null for an element without text, which is treated like an empty one.
std::string trimmed(const char* text)
{
    if (!text)
        return {};
    size_t len = std::strlen(text);
    size_t begin = 0, end = len;
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return std::string(text + begin, end - begin);
}

// Parses all of `text` as a number; false when anything is left over.
template <typename T>
bool parseWhole(const std::string& text, T& out)
{
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars does not accept a leading plus, so it is stepped over here. "+5" reads as 5,
    // while "+-5" is refused, which skipping the plus alone would let through.
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return false;
    }
    if (first == last)
        return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(first, last, out, std::chars_format::general);
    else
        r = std::from_chars(first, last, out);
    // Out-of-range numbers fail through ec, and trailing characters through ptr: "12px" stops at
    // the p. from_chars ignores the locale, so the decimal separator is a point everywhere.
    return r.ec == std::errc() && r.ptr == last;
}

// Walks the elements from the root down, one depth level per container. It keeps a reference to
// the source name, used in log lines, so that string must outlive it.
class Reader {
public:
    explicit Reader(const std::string& source) : _source(source) {}

    Value element(const tinyxml2::XMLElement* e, int depth)
    {
        if (depth > kMaxDepth) {
            log("PlistParser: %s nests deeper than %d levels; the rest is left out",
                _source.c_str(), kMaxDepth);
            return Value();
        }
        const char* name = e->Name();
        if (std::strcmp(name, "dict") == 0)
            return dict(e, depth);
        if (std::strcmp(name, "array") == 0)
            return array(e, depth);
        if (std::strcmp(name, "string") == 0) {
            // Taken untrimmed, since spaces in a string are part of its value; an element without
            // text gives "".
            const char* text = e->GetText();
            return Value(std::string(text ? text : ""));
        }
        if (std::strcmp(name, "integer") == 0)
            return integer(e);
        if (std::strcmp(name, "real") == 0)
            return real(e);
        if (std::strcmp(name, "true") == 0)
            return Value(true);
        if (std::strcmp(name, "false") == 0)
            return Value(false);
        // Kept as text and not decoded; writeValue later puts it out as a string element.
        if (std::strcmp(name, "date") == 0 || std::strcmp(name, "data") == 0)
            return Value(trimmed(e->GetText()));
        log("PlistParser: %s has an unknown element <%s> (line %d); left out", _source.c_str(),
            name, e->GetLineNum());
        return Value();
    }

private:
    Value dict(const tinyxml2::XMLElement* e, int depth)
    {
        ValueMap map;
        // The loop has no step of its own, as each branch moves k by a different amount: past a
        // stray element, onto the next key, or past a key and its value.
        for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k;) {
            if (std::strcmp(k->Name(), "key") != 0) {
                log("PlistParser: %s has <%s> where a <key> belongs (line %d); left out",
                    _source.c_str(), k->Name(), k->GetLineNum());
                k = k->NextSiblingElement();
                continue;
            }
            std::string key = k->GetText() ? k->GetText() : "";
            const tinyxml2::XMLElement* v = k->NextSiblingElement();
            // For key a, key b, integer 1, the key a is dropped and the loop resumes at b, which
            // still gets its 1.
            if (!v || std::strcmp(v->Name(), "key") == 0) {
                log("PlistParser: %s has the key \"%s\" without a value (line %d); left out",
                    _source.c_str(), key.c_str(), k->GetLineNum());
                k = v;
                continue;
            }
            Value value = element(v, depth + 1);
            // A repeated key keeps its last readable value.
            if (!value.isNull())
                map.insert_or_assign(key, std::move(value));
            k = v->NextSiblingElement();
        }
        return Value(std::move(map));
    }

    Value array(const tinyxml2::XMLElement* e, int depth)
    {
        ValueVector items;
        for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
            Value value = element(c, depth + 1);
            // Dropping an item moves the later ones up, so indexes count the items kept and not
            // the elements.
            if (!value.isNull())
                items.push_back(std::move(value));
        }
        return Value(std::move(items));
    }

    Value integer(const tinyxml2::XMLElement* e)
    {
        std::string text = trimmed(e->GetText());
        long long n = 0;
        if (parseWhole(text, n)) {
            // Whole numbers outside the range of int become doubles instead of wrapping:
            // 2147483648 gives 2147483648.0.
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return Value(static_cast<int>(n));
            return Value(static_cast<double>(n));
        }
        // Reached for text such as "1.5", or for whole numbers beyond long long, which are kept
        // approximately.
        double d = 0;
        if (parseWhole(text, d))
            return Value(d);
        log("PlistParser: %s has an unreadable <integer> \"%s\" (line %d); read as 0",
            _source.c_str(), text.c_str(), e->GetLineNum());
        return Value(0);
    }

    Value real(const tinyxml2::XMLElement* e)
    {
        std::string text = trimmed(e->GetText());
        double d = 0;
        if (parseWhole(text, d))
            return Value(d);
        log("PlistParser: %s has an unreadable <real> \"%s\" (line %d); read as 0",
            _source.c_str(), text.c_str(), e->GetLineNum());
        return Value(0.0);
    }

    const std::string& _source;
};

// Fit for element text only: quotes pass through unchanged, so the result must not go into an
// attribute.
void escapeInto(std::string& out, const std::string& text)
{
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // XML reads a bare carriage return as a line feed.
        case '\r': out += "&#13;"; break;
        default: out += c; break;
        }
    }
}

// Appends the value indented by depth tabs, and nothing at all for a null one, so nulls vanish
// from arrays.
void writeValue(std::string& out, const Value& value, int depth)
{
    const std::string indent(static_cast<size_t>(depth), '\t');
    switch (value.getType()) {
    case Value::Type::NONE: return;
    case Value::Type::BOOLEAN: out += indent + (value.asBool() ? "<true/>\n" : "<false/>\n"); return;
    case Value::Type::INTEGER: out += indent + "<integer>" + value.asString() + "</integer>\n"; return;
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE: out += indent + "<real>" + value.asString() + "</real>\n"; return;
    case Value::Type::STRING:
        out += indent + "<string>";
        escapeInto(out, value.asString());
        out += "</string>\n";
        return;
    case Value::Type::VECTOR:
        if (value.asValueVector().empty()) {
            out += indent + "<array/>\n";
            return;
        }
        out += indent + "<array>\n";
        for (const Value& item : value.asValueVector())
            writeValue(out, item, depth + 1);
        out += indent + "</array>\n";
        return;
    case Value::Type::MAP:
        if (value.asValueMap().empty()) {
            out += indent + "<dict/>\n";
            return;
        }
        out += indent + "<dict>\n";
        for (const auto& [key, item] : value.asValueMap()) {
            // The key has to go with its null value, or the reader would find a key without one.
            if (item.isNull())
                continue;
            out += indent + "\t<key>";
            escapeInto(out, key);
            out += "</key>\n";
            writeValue(out, item, depth + 1);
        }
        out += indent + "</dict>\n";
        return;
    }
}

}  // namespace

Value PlistParser::parse(const std::string& xml, const std::string& source)
{
    // Refused before the XML parser recurses into it.
    if (ReadLimits::xmlNesting(xml) > ReadLimits::kMaxNestingDepth) {
        log("PlistParser: %s nests deeper than %d levels; refused", source.c_str(), ReadLimits::kMaxNestingDepth);
        return Value();
    }
    // Entity processing is on, which undoes escapeInto on reading; the whitespace mode keeps the
    // spaces before and after text.
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        log("PlistParser: %s is not readable XML: %s", source.c_str(), doc.ErrorStr());
        return Value();
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    // The plist wrapper is optional. Inside it the first element is the root, and any after it are
    // not read.
    if (root && std::strcmp(root->Name(), "plist") == 0)
        root = root->FirstChildElement();
    if (!root) {
        log("PlistParser: %s holds no property list", source.c_str());
        return Value();
    }
    return Reader(source).element(root, 0);
}

ValueMap PlistParser::parseValueMap(const std::string& xml, const std::string& source)
{
    Value root = parse(xml, source);
    if (root.getType() == Value::Type::MAP)
        return root.asValueMap();
    // A null root has been logged on the way already, so just a wrong type is reported here.
    if (!root.isNull())
        log("PlistParser: the root of %s is a %s, not a dictionary", source.c_str(),
            Value::typeName(root.getType()));
    return {};
}

ValueVector PlistParser::parseValueVector(const std::string& xml, const std::string& source)
{
    Value root = parse(xml, source);
    if (root.getType() == Value::Type::VECTOR)
        return root.asValueVector();
    if (!root.isNull())
        log("PlistParser: the root of %s is a %s, not an array", source.c_str(),
            Value::typeName(root.getType()));
    return {};
}

std::string PlistParser::write(const Value& root)
{
    // A null root gives a plist element with nothing inside, which parse reports as holding no
    // property list.
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    writeValue(out, root, 0);
    out += "</plist>\n";
    return out;
}

std::string PlistParser::writeValueMap(const ValueMap& map) { return write(Value(map)); }

std::string PlistParser::writeValueVector(const ValueVector& vector) { return write(Value(vector)); }

// ---- geometry strings ----

namespace {

// Whitespace goes everywhere, also between the braces, so "{ 10, 20 }" becomes "{10,20}" and
// parsePair need not handle any.
std::string stripSpaces(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// "{a,b}" with both parts whole numbers.
bool parsePair(const std::string& compact, float& a, float& b)
{
    // "{1,2}", with 5 characters, is the shortest pair there is.
    if (compact.size() < 5 || compact.front() != '{' || compact.back() != '}')
        return false;
    std::string inner = compact.substr(1, compact.size() - 2);
    size_t comma = inner.find(',');
    if (comma == std::string::npos || inner.find(',', comma + 1) != std::string::npos)
        return false;
    // a may be set already when b fails, so callers must use neither on false.
    return parseWhole(inner.substr(0, comma), a) && parseWhole(inner.substr(comma + 1), b);
}

}  // namespace

Vec2 PointFromString(const std::string& text)
{
    float x = 0, y = 0;
    if (!parsePair(stripSpaces(text), x, y)) {
        log("PointFromString: \"%s\" is not a point string", text.c_str());
        return Vec2::ZERO;
    }
    return {x, y};
}

Size SizeFromString(const std::string& text)
{
    float w = 0, h = 0;
    if (!parsePair(stripSpaces(text), w, h)) {
        log("SizeFromString: \"%s\" is not a size string", text.c_str());
        return Size::ZERO;
    }
    return {w, h};
}

Rect RectFromString(const std::string& text)
{
    std::string compact = stripSpaces(text);
    // "{{x,y},{w,h}}": the two inner pairs meet at "},{".
    size_t middle = compact.find("},{");
    float x = 0, y = 0, w = 0, h = 0;
    // In "{{1,2},{3,4}}", 13 characters long, middle is 5. The first pair is the 5 characters from
    // 1, "{1,2}", and the second the 13 - 5 - 3 = 5 characters from 7, "{3,4}"; the outer braces
    // are left out of both. The test for npos has to come before the substr calls that use middle.
    if (compact.size() < 2 || compact.front() != '{' || compact.back() != '}' ||
        middle == std::string::npos ||
        !parsePair(compact.substr(1, middle), x, y) ||
        !parsePair(compact.substr(middle + 2, compact.size() - middle - 3), w, h)) {
        log("RectFromString: \"%s\" is not a rectangle string", text.c_str());
        return Rect::ZERO;
    }
    return {x, y, w, h};
}

}  // namespace kiln
