#pragma once
#include <string>
#include <vector>

#include "SingleTon.h"
#include "kiln/math/Vec2.h"
#include "kiln/platform/Value.h"

namespace kiln {
class Node;
class PhysicsBody;
}  // namespace kiln

// The named polygon outlines of "config/polygon.plist" (shape name to a list
// of polygons, each a list of point strings "{x, y}"), turned into polygon
// shapes of physics bodies on demand.
class PolygonHelp : public SingleTon<PolygonHelp> {
public:
    // The longest outline a polygon may have; longer ones are refused.
    static constexpr int kMaxPolygonPoints = 100;

    // Replaces what was loaded before.
    void loadFile(std::string path);
    // Adds one weightless, bounceless, frictionless polygon shape per polygon
    // of the name, moved by the offset, in file order. Nothing for a name
    // that was not loaded.
    void addShapesWithFile(std::string name, kiln::PhysicsBody* body, float offsetX,
                           float offsetY);

    // Even-odd test with a ray going straight up from the point.
    bool isPointInPolygon(const kiln::Vec2& point, const std::vector<kiln::Vec2>& polygon);
    // Every point of `inner` is inside `outer`.
    bool isPolygonInPolygon(const std::vector<kiln::Vec2>& inner,
                            const std::vector<kiln::Vec2>& outer);
    // Points given about the node's centre, moved into the node's own space
    // (by half its size), or further into world space. Empty without a node.
    std::vector<kiln::Vec2> convertoNodePoints(kiln::Node* node,
                                               const std::vector<kiln::Vec2>& points);
    std::vector<kiln::Vec2> convertoWordPoints(kiln::Node* node,
                                               const std::vector<kiln::Vec2>& points);

    const kiln::ValueMap& getPolygons() const { return polygons; }

private:
    kiln::ValueMap polygons;
};
