/*
 * Turns loose points into a convex outline and derives area, moment and collision shape from it.
 * The offset is added to the points once, before initWithPoints, and everything later works on the
 * stored hull, so no later step may add it again.
 */
#include "kiln/physics/PhysicsShapePolygon.h"

#include <chipmunk/chipmunk.h>

#include <new>

#include "kiln/base/Log.h"

namespace kiln {
namespace {
std::vector<cpVect> toChipmunk(const std::vector<Vec2>& points)
{
    std::vector<cpVect> out;
    out.reserve(points.size());
    for (const Vec2& p : points)
        out.push_back(cpv(p.x, p.y));
    return out;
}
}  // namespace

PhysicsShapePolygon::PhysicsShapePolygon(Type type, const PhysicsMaterial& material,
                                         const Vec2& offset)
    : PhysicsShape(type, material, offset)
{
}

PhysicsShapePolygon* PhysicsShapePolygon::create(const Vec2* points, int count,
                                                 const PhysicsMaterial& material,
                                                 const Vec2& offset)
{
    if (!points || count <= 0) {
        log("physics polygon without points");
        return nullptr;
    }
    std::vector<Vec2> moved;
    moved.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        moved.push_back(points[i] + offset);
    auto* shape = new (std::nothrow) PhysicsShapePolygon(Type::Polygon, material, offset);
    // Deleting the shape on failure is enough, since it is not in the autorelease pool until this
    // succeeds.
    if (shape && shape->initWithPoints(moved)) {
        shape->autorelease();
        return shape;
    }
    delete shape;
    return nullptr;
}

bool PhysicsShapePolygon::initWithPoints(const std::vector<Vec2>& points)
{
    std::vector<cpVect> verts = toChipmunk(points);
    std::vector<cpVect> hull(verts.size());
    // Drops inner points and puts the rest in counter-clockwise order: a square's four corners
    // plus its centre give n = 4. The zero tolerance keeps the hull exact.
    int n = cpConvexHull(static_cast<int>(verts.size()), verts.data(), hull.data(), nullptr, 0.0);
    hull.resize(static_cast<size_t>(n < 0 ? 0 : n));
    // Two points, or points on one line, span no area and are refused below.
    double area = hull.size() >= 3 ? cpAreaForPoly(n, hull.data(), 0.0) : 0.0;
    if (!(area > 0.0)) {
        log("physics polygon of %d points has no area", static_cast<int>(points.size()));
        return false;
    }
    _points.clear();
    for (const cpVect& v : hull)
        _points.emplace_back(static_cast<float>(v.x), static_cast<float>(v.y));
    setArea(static_cast<float>(area));
    return true;
}

float PhysicsShapePolygon::momentForMass(float mass) const
{
    if (mass <= 0 || _points.size() < 3)
        return 0;
    std::vector<cpVect> verts = toChipmunk(_points);
    // The offset argument is zero because the points already include it; the moment is thus about
    // the body's origin.
    return static_cast<float>(
        cpMomentForPoly(mass, static_cast<int>(verts.size()), verts.data(), cpvzero, 0.0));
}

cpShape* PhysicsShapePolygon::makeChipmunkShape(cpBody* body) const
{
    std::vector<cpVect> verts = toChipmunk(_points);
    // The raw form takes the points as they are, without building a hull, and so relies on the one
    // made in initWithPoints.
    return cpPolyShapeNewRaw(body, static_cast<int>(verts.size()), verts.data(), 0.0);
}

}  // namespace kiln
