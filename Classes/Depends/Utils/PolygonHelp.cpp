/*
 * Turns outlines read from a plist into physics shapes, and answers plain geometry questions about
 * point lists. loadFile fills the polygons map and addShapesWithFile looks names up in it, so
 * loading has to come first. Each point string passes through parsePoint before it reaches a
 * shape. The geometry methods leave the map alone and work only on their arguments.
 */
#include "Depends/Utils/PolygonHelp.h"

#include <cerrno>
#include <cstdlib>

#include "kiln/base/Log.h"
#include "kiln/node/Node.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapePolygon.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

void skipSpaces(const char*& p)
{
    while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')
        ++p;
}

bool readNumber(const char*& p, float& out)
{
    char* end = nullptr;
    // strtof sets errno only on failure, so a stale ERANGE from an earlier call would refuse a
    // good number without this reset.
    errno = 0;
    out = std::strtof(p, &end);
    if (end == p || errno == ERANGE)
        return false;
    p = end;
    return true;
}

// "{x, y}" with spaces allowed around every part; anything else is refused,
// so that a broken entry cannot pass for the origin.
bool parsePoint(const std::string& text, Vec2& point)
{
    const char* p = text.c_str();
    skipSpaces(p);
    // At the end of the text *p is the terminating zero, which fails the comparison, so parsing
    // returns before it could read past the string.
    if (*p++ != '{')
        return false;
    skipSpaces(p);
    if (!readNumber(p, point.x))
        return false;
    skipSpaces(p);
    if (*p++ != ',')
        return false;
    skipSpaces(p);
    if (!readNumber(p, point.y))
        return false;
    skipSpaces(p);
    if (*p++ != '}')
        return false;
    skipSpaces(p);
    // Only the end of the text may follow the brace: "{1, 2}" passes, "{1, 2} 3" does not.
    return *p == '\0';
}

}  // namespace

void PolygonHelp::loadFile(std::string path)
{
    polygons = FileUtils::getInstance()->getValueMapFromFile(path);
}

void PolygonHelp::addShapesWithFile(std::string name, PhysicsBody* body, float offsetX,
                                    float offsetY)
{
    // find, unlike operator[], adds no empty entry for an unknown name.
    auto entry = polygons.find(name);
    if (entry == polygons.end())
        return;
    if (!body) {
        log("===polygons \"%s\" have no body to go on", name.c_str());
        return;
    }

    const PhysicsMaterial material(0, 0, 0);
    const Vec2 offset(offsetX, offsetY);
    // Counts refused polygons too, so the number in a log line is the polygon's place in the file,
    // from 0.
    int index = 0;
    for (const Value& polygon : entry->second.asValueVector()) {
        const ValueVector& strings = polygon.asValueVector();
        if (strings.size() > static_cast<size_t>(kMaxPolygonPoints)) {
            log("===polygon %d of \"%s\" has %zu points, more than %d: refused", index,
                name.c_str(), strings.size(), kMaxPolygonPoints);
            ++index;
            continue;
        }
        std::vector<Vec2> points;
        points.reserve(strings.size());
        for (const Value& item : strings) {
            std::string text = item.asString();
            log("=======%s", text.c_str());
            Vec2 point;
            // A bad string costs only its own point; the neighbours are joined directly, so a
            // square with one broken corner becomes a triangle.
            if (parsePoint(text, point))
                points.push_back(point);
            else
                log("===polygon %d of \"%s\": \"%s\" is not a point, left out", index,
                    name.c_str(), text.c_str());
        }
        // The engine refuses (and logs) outlines without an area.
        PhysicsShapePolygon* shape = PhysicsShapePolygon::create(
            points.data(), static_cast<int>(points.size()), material, offset);
        if (shape)
            body->addShape(shape, true);
        ++index;
    }
}

bool PolygonHelp::isPointInPolygon(const Vec2& point, const std::vector<Vec2>& polygon)
{
    bool inside = false;
    size_t n = polygon.size();
    // j trails i and starts at the last point, so the closing edge is tested too. With no points j
    // wraps round, but the loop never runs.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        // The edge spans the point's x (half-open, so a shared vertex counts
        // once) and lies above the point there.
        if ((a.x > point.x) != (b.x > point.x)) {
            // The two x differ here, so the division is never by zero. For (1, 1) in the square
            // (0,0) (4,0) (4,4) (0,4), the bottom edge gives y = 0 and the top edge y = 4: one
            // flip, inside.
            float y = a.y + (point.x - a.x) * (b.y - a.y) / (b.x - a.x);
            if (y > point.y)
                inside = !inside;
        }
    }
    return inside;
}

bool PolygonHelp::isPolygonInPolygon(const std::vector<Vec2>& inner,
                                     const std::vector<Vec2>& outer)
{
    // Points are tested, not the edges between them. An empty inner list gives true.
    for (const Vec2& point : inner)
        if (!isPointInPolygon(point, outer))
            return false;
    return true;
}

std::vector<Vec2> PolygonHelp::convertoNodePoints(Node* node, const std::vector<Vec2>& points)
{
    std::vector<Vec2> result;
    if (!node)
        return result;
    const Size& size = node->getContentSize();
    // In a 200 x 100 node the point (-100, 50) becomes (0, 100).
    Vec2 half(size.width / 2, size.height / 2);
    for (const Vec2& point : points)
        result.push_back(point + half);
    return result;
}

std::vector<Vec2> PolygonHelp::convertoWordPoints(Node* node, const std::vector<Vec2>& points)
{
    std::vector<Vec2> result = convertoNodePoints(node, points);
    // Without a node the list is empty, so node is not dereferenced.
    for (Vec2& point : result)
        point = node->convertToWorldSpace(point);
    return result;
}
