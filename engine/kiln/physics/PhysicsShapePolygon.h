#pragma once
#include <vector>

#include "kiln/physics/PhysicsShape.h"

namespace kiln {

// A convex polygon. The points may come in either winding and in any number;
// what is kept is their convex hull (counter-clockwise), moved by the
// offset. Fewer than three points that span an area give no shape (logged).
class PhysicsShapePolygon : public PhysicsShape {
public:
    static PhysicsShapePolygon* create(const Vec2* points, int count,
                                       const PhysicsMaterial& material = PhysicsMaterial(),
                                       const Vec2& offset = Vec2::ZERO);

    // The hull in the body's space, offset included.
    const std::vector<Vec2>& getPoints() const { return _points; }
    int getPointsCount() const { return static_cast<int>(_points.size()); }
    float momentForMass(float mass) const override;

protected:
    PhysicsShapePolygon(Type type, const PhysicsMaterial& material, const Vec2& offset);
    // Takes the hull of the points (offset already applied); false when it
    // has no area.
    bool initWithPoints(const std::vector<Vec2>& points);
    cpShape* makeChipmunkShape(cpBody* body) const override;

private:
    std::vector<Vec2> _points;
};

}  // namespace kiln
