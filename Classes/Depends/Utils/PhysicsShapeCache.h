#pragma once
#include <map>
#include <string>
#include <vector>

#include "kiln/base/Ref.h"
#include "kiln/base/RefPtr.h"
#include "kiln/math/Vec2.h"
#include "kiln/platform/Value.h"

namespace kiln {
class PhysicsBody;
class PhysicsShape;
class Sprite;
}  // namespace kiln

// One polygon of a fixture; its vertices are owned here.
class Polygon : public kiln::Ref {
public:
    static Polygon* create();
    std::vector<kiln::Vec2> vertices;
    int numVertices = 0;

protected:
    Polygon() = default;
};

// One shape, or one group of polygons, of a body: what it is made of and how
// it collides. fixtureType 0 is a polygon fixture, 1 a circle.
class FixtureData : public kiln::Ref {
public:
    static FixtureData* create();
    int fixtureType = 0;
    float density = 0;
    float restitution = 0;
    float friction = 0;
    int tag = 0;
    int group = 0;
    int categoryMask = 0;
    int collisionMask = 0;
    int contactTestMask = 0;
    // A circle's centre; also the offset given to the polygons.
    kiln::Vec2 center;
    float radius = 0;
    std::vector<kiln::RefPtr<Polygon>> polygons;

protected:
    FixtureData() = default;
};

// One body as the shape file describes it. A velocity limit below 0 means
// none.
class BodyDef : public kiln::Ref {
public:
    static BodyDef* create();
    kiln::Vec2 anchorPoint;
    std::vector<kiln::RefPtr<FixtureData>> fixtures;
    bool isDynamic = false;
    bool affectedByGravity = false;
    bool allowsRotation = false;
    float linearDamping = 0;
    float angularDamping = 0;
    float velocityLimit = 0;
    float angularVelocityLimit = 0;

protected:
    BodyDef() = default;
};

// Body definitions drawn for pictures in a physics-shape editor (outlines
// and physical properties), loaded from property-list files and kept by
// name; engine bodies are built from them on demand. One cache for the
// process. Lengths in a file are picture pixels: a load divides every vertex,
// radius and circle position by its scale factor (the anchor point is a
// share of the picture and stays as it is). Angular limits are degrees per
// second, as the engine's.
//
// The file, a dictionary: "metadata" with "format" 1, and "bodies", body name
// -> { "anchorpoint" "{x, y}", "fixtures" [ ... ], and optionally
// "is_dynamic", "affected_by_gravity", "allows_rotation" (default false),
// "linear_damping", "angular_damping" (default 0), "velocity_limit",
// "angular_velocity_limit" (default none; a 0 in the file is a limit of 0) }.
// A fixture: "fixture_type" "POLYGON" with "polygons" [[point, ...], ...] or
// "CIRCLE" with "circle" { "radius", "position" }, and optionally "density",
// "restitution", "friction", "tag", "group", "category_mask",
// "collision_mask", "contact_test_mask" (default 0).
//
// A load stops with false at the first thing it cannot use (an unknown
// fixture type, a required key missing or of the wrong kind) and keeps the
// bodies and fixtures read before it. Bodies already built do not depend on
// their definitions: removing a definition leaves them as they are.
class PhysicsShapeCache {
public:
    static PhysicsShapeCache* getInstance();
    ~PhysicsShapeCache();

    // With the director's content scale factor.
    bool addShapesWithFile(const std::string& file);
    // True when every body was read. A missing or empty file gives false
    // without a word, a format other than 1 gives false with an assertion
    // line, a scale factor of 0 or less gives false with a log line.
    // Definitions of a name already held are replaced.
    bool addShapesWithFile(const std::string& file, float scaleFactor);
    // Under the name, or else under the name cut before its last "." (so
    // "apple.png" finds "apple"; a name without a dot is simply looked up a
    // second time); none otherwise.
    BodyDef* getBodyDef(const std::string& name);
    // A new body (autoreleased), or none without a definition. A shape the
    // engine refuses (a radius of 0, a polygon without area) is left out,
    // logged; the body keeps its other shapes.
    kiln::PhysicsBody* createBodyWithName(const std::string& name);
    // Builds the body for the sprite and sets the sprite's anchor point to
    // the definition's; false, with the sprite untouched, when there is no
    // definition.
    bool setBodyOnSprite(const std::string& name, kiln::Sprite* sprite);
    void setBodyProperties(kiln::PhysicsBody* body, BodyDef* def);
    void setShapeProperties(kiln::PhysicsShape* shape, FixtureData* fixture);
    // Forgets the bodies the file names; true when the file was read.
    bool removeShapesWithFile(const std::string& file);
    bool removeAllShapes();
    // Empties the definition's fixtures and their polygons.
    bool safeDeleteBodyDef(BodyDef* def);

    const std::map<std::string, kiln::RefPtr<BodyDef>>& getBodyDefs() const { return bodyDefs; }

private:
    PhysicsShapeCache() = default;

    bool readBody(const std::string& name, const kiln::Value& entry, float scaleFactor);
    bool readFixture(BodyDef* def, const kiln::Value& entry, float scaleFactor, const std::string& body);

    std::map<std::string, kiln::RefPtr<BodyDef>> bodyDefs;
};
