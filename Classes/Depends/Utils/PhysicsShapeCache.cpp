/*
 * Reads shape files into named definitions and builds physics bodies from them. Loading runs from
 * addShapesWithFile through readBody to readFixture, which fill the shared map bodyDefs. Building
 * goes the other way: createBodyWithName finds a definition through getBodyDef and turns its
 * fixtures into engine shapes, and setBodyOnSprite puts the result on a sprite. The map holds a
 * counted reference to each definition, so a file has to be loaded before its bodies can be built,
 * and a pointer from getBodyDef should not be kept across a removal.
 */
#include "Depends/Utils/PhysicsShapeCache.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapeCircle.h"
#include "kiln/physics/PhysicsShapePolygon.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Makes a reference-counted record whose constructor is protected; the local derived struct is
// what gives access to it. The record is autoreleased, so a caller who wants to keep it must take
// a reference, as the readers do with RefPtr. Gives null when memory runs out.
template <typename T>
T* createRecord()
{
    struct Made : T {};
    T* record = new (std::nothrow) Made();
    if (record)
        record->autorelease();
    return record;
}

// Lets a circle's radius be written as a whole number or as a fraction; a number given as text
// does not pass.
bool isNumber(const Value& v)
{
    return v.getType() == Value::Type::INTEGER || v.getType() == Value::Type::FLOAT ||
           v.getType() == Value::Type::DOUBLE;
}

// The file's root dictionary, or an empty one (quietly) when there is none.
ValueMap readShapeFile(const std::string& file)
{
    FileUtils* files = FileUtils::getInstance();
    if (file.empty() || !files->isFileExist(file))
        return {};
    return files->getValueMapFromFile(file);
}

// Asked by both loading and removing, so a file that cannot be loaded is not used for removal
// either.
bool formatSupported(const ValueMap& root) { return root.at("metadata").asValueMap().at("format").asInt() == 1; }

// A point string scaled down by the load's factor.
Vec2 scaledPoint(const Value& v, float scaleFactor) { return PointFromString(v.asString()) / scaleFactor; }

}  // namespace

Polygon* Polygon::create() { return createRecord<Polygon>(); }
FixtureData* FixtureData::create() { return createRecord<FixtureData>(); }
BodyDef* BodyDef::create() { return createRecord<BodyDef>(); }

PhysicsShapeCache* PhysicsShapeCache::getInstance()
{
    static PhysicsShapeCache cache;
    return &cache;
}

// The instance is a static inside getInstance, so this runs when the process ends.
PhysicsShapeCache::~PhysicsShapeCache() { removeAllShapes(); }

bool PhysicsShapeCache::addShapesWithFile(const std::string& file)
{
    // With a content scale factor of 2, a vertex "{40, 10}" in the file becomes (20, 5).
    return addShapesWithFile(file, Director::getInstance()->getContentScaleFactor());
}

// The factor is tested as "not greater than 0" so that a NaN, for which every comparison is false,
// is turned away as well; infinity is caught by the second test.
bool PhysicsShapeCache::addShapesWithFile(const std::string& file, float scaleFactor)
{
    // Every length is divided by it.
    if (!(scaleFactor > 0) || !std::isfinite(scaleFactor)) {
        log("PhysicsShapeCache: scale factor %g for %s must be positive", static_cast<double>(scaleFactor),
            file.c_str());
        return false;
    }
    ValueMap root = readShapeFile(file);
    if (root.empty())
        return false;
    if (!formatSupported(root)) {
        KILN_ASSERT_LOG(false, "format not supported!");
        return false;
    }
    // A reference into root, which therefore has to live until the loop below is done.
    const Value& bodies = root.at("bodies");
    if (bodies.getType() != Value::Type::MAP) {
        log("PhysicsShapeCache: %s has no \"bodies\" dictionary", file.c_str());
        return false;
    }
    for (const auto& [name, entry] : bodies.asValueMap())
        if (!readBody(name, entry, scaleFactor))
            return false;
    return true;
}

// Reads one body and then its fixtures. The name serves as the key in the map and, further down,
// only for the log lines.
bool PhysicsShapeCache::readBody(const std::string& name, const Value& entry, float scaleFactor)
{
    const ValueMap& body = entry.asValueMap();
    RefPtr<BodyDef> def(BodyDef::create());
    // Stored before it is filled, so a body whose reading stops halfway stays in the map with what
    // was read. An older definition of the same name is released here, even if the new one then
    // fails.
    bodyDefs[name] = def;

    const Value& anchor = body.at("anchorpoint");
    if (anchor.getType() != Value::Type::STRING) {
        log("PhysicsShapeCache: body %s has no \"anchorpoint\" string", name.c_str());
        return false;
    }
    def->anchorPoint = PointFromString(anchor.asString());
    def->isDynamic = body.at("is_dynamic").asBool();
    def->affectedByGravity = body.at("affected_by_gravity").asBool();
    def->allowsRotation = body.at("allows_rotation").asBool();
    def->linearDamping = body.at("linear_damping").asFloat();
    def->angularDamping = body.at("angular_damping").asFloat();
    // Not given is no limit; 0 would hold a dynamic body still.
    def->velocityLimit = body.contains("velocity_limit") ? body.at("velocity_limit").asFloat() : -1.0f;
    // The same rule as for the velocity limit: -1 stands for a key that is absent, while a 0 in
    // the file is kept as 0.
    def->angularVelocityLimit =
        body.contains("angular_velocity_limit") ? body.at("angular_velocity_limit").asFloat() : -1.0f;

    const Value& fixtures = body.at("fixtures");
    if (fixtures.getType() != Value::Type::VECTOR) {
        log("PhysicsShapeCache: body %s has no \"fixtures\" list", name.c_str());
        return false;
    }
    for (const Value& fixture : fixtures.asValueVector())
        if (!readFixture(def.get(), fixture, scaleFactor, name))
            return false;
    return true;
}

// Reads the properties common to both kinds first, then the geometry by type. Like a body, a
// fixture joins its owner before it is complete.
bool PhysicsShapeCache::readFixture(BodyDef* def, const Value& entry, float scaleFactor, const std::string& body)
{
    const ValueMap& fixture = entry.asValueMap();
    RefPtr<FixtureData> data(FixtureData::create());
    def->fixtures.push_back(data);
    data->density = fixture.at("density").asFloat();
    data->restitution = fixture.at("restitution").asFloat();
    data->friction = fixture.at("friction").asFloat();
    data->tag = fixture.at("tag").asInt();
    data->group = fixture.at("group").asInt();
    data->categoryMask = fixture.at("category_mask").asInt();
    data->collisionMask = fixture.at("collision_mask").asInt();
    data->contactTestMask = fixture.at("contact_test_mask").asInt();

    const std::string type = fixture.at("fixture_type").asString();
    if (type == "POLYGON") {
        // This number and the 1 for a circle are what createBodyWithName goes by when it picks the
        // engine shape.
        data->fixtureType = 0;
        const Value& polygons = fixture.at("polygons");
        if (polygons.getType() != Value::Type::VECTOR) {
            log("PhysicsShapeCache: a polygon fixture of %s has no \"polygons\" list", body.c_str());
            return false;
        }
        // A fixture can hold several polygons, and each becomes an engine shape of its own later.
        for (const Value& points : polygons.asValueVector()) {
            if (points.getType() != Value::Type::VECTOR) {
                log("PhysicsShapeCache: a polygon of %s is not a list of points", body.c_str());
                return false;
            }
            RefPtr<Polygon> polygon(Polygon::create());
            data->polygons.push_back(polygon);
            for (const Value& point : points.asValueVector()) {
                if (point.getType() != Value::Type::STRING) {
                    log("PhysicsShapeCache: a vertex of %s is not a point string", body.c_str());
                    return false;
                }
                polygon->vertices.push_back(scaledPoint(point, scaleFactor));
            }
            // Set once all points are in. It must match the size of the list, because
            // createBodyWithName hands the engine the bare array together with this count.
            polygon->numVertices = static_cast<int>(polygon->vertices.size());
        }
        return true;
    }
    if (type == "CIRCLE") {
        data->fixtureType = 1;
        const ValueMap& circle = fixture.at("circle").asValueMap();
        const Value& radius = circle.at("radius");
        const Value& position = circle.at("position");
        // Both values are checked before either is stored, so a refused circle keeps radius 0 and
        // centre (0, 0).
        if (!isNumber(radius) || position.getType() != Value::Type::STRING) {
            log("PhysicsShapeCache: a circle fixture of %s needs a \"circle\" with \"radius\" and \"position\"",
                body.c_str());
            return false;
        }
        // Radius and centre are divided by the same factor as the vertices, so circles and
        // polygons of one body stay in proportion: with factor 2, a radius of 30 becomes 15.
        data->radius = radius.asFloat() / scaleFactor;
        data->center = scaledPoint(position, scaleFactor);
        return true;
    }
    log("PhysicsShapeCache: body %s has a fixture of unknown type \"%s\"", body.c_str(), type.c_str());
    return false;
}

// The exact name goes first, so a definition whose own name contains a dot is found before the
// shortened one is tried.
BodyDef* PhysicsShapeCache::getBodyDef(const std::string& name)
{
    auto it = bodyDefs.find(name);
    if (it != bodyDefs.end())
        return it->second.get();
    // Only the last extension is cut: "a.b.png" becomes "a.b". Without a dot rfind gives npos, and
    // substr then returns the whole name.
    it = bodyDefs.find(name.substr(0, name.rfind('.')));
    return it != bodyDefs.end() ? it->second.get() : nullptr;
}

// Builds a fresh body at each call, so several sprites can share one definition. The values are
// copied into the engine's objects, fixture by fixture.
PhysicsBody* PhysicsShapeCache::createBodyWithName(const std::string& name)
{
    BodyDef* def = getBodyDef(name);
    if (!def)
        return nullptr;
    PhysicsBody* body = PhysicsBody::create();
    setBodyProperties(body, def);
    for (const RefPtr<FixtureData>& fixture : def->fixtures) {
        // One material serves all shapes of the fixture, so the polygons of a group do not differ
        // in density, bounce or friction.
        const PhysicsMaterial material(fixture->density, fixture->restitution, fixture->friction);
        std::vector<PhysicsShape*> shapes;
        if (fixture->fixtureType == 1) {
            shapes.push_back(PhysicsShapeCircle::create(fixture->radius, material, fixture->center));
        } else {
            // The centre passed along is (0, 0) for polygons read from a file, since readFixture
            // sets it for circles only; their vertices already carry the position.
            for (const RefPtr<Polygon>& polygon : fixture->polygons)
                shapes.push_back(PhysicsShapePolygon::create(polygon->vertices.data(), polygon->numVertices,
                                                             material, fixture->center));
        }
        for (PhysicsShape* shape : shapes) {
            if (!shape) {
                log("PhysicsShapeCache: body %s leaves out a shape the engine refused", name.c_str());
                continue;
            }
            // The masks, group and tag are set before the shape joins the body.
            setShapeProperties(shape, fixture.get());
            body->addShape(shape, true);
        }
    }
    return body;
}

bool PhysicsShapeCache::setBodyOnSprite(const std::string& name, Sprite* sprite)
{
    // Looked up here for the anchor point, although createBodyWithName looks it up again. Both
    // ways of failing come before the first change to the sprite.
    BodyDef* def = getBodyDef(name);
    if (!sprite || !def)
        return false;
    PhysicsBody* body = createBodyWithName(name);
    if (!body)
        return false;
    sprite->setPhysicsBody(body);
    // The outlines were drawn relative to this anchor point, so body and picture line up only when
    // the sprite uses it too.
    sprite->setAnchorPoint(def->anchorPoint);
    return true;
}

// Passes the values on unchanged, including a limit of -1 for none. It touches the body only, not
// its shapes.
void PhysicsShapeCache::setBodyProperties(PhysicsBody* body, BodyDef* def)
{
    if (!body || !def)
        return;
    body->setGravityEnabled(def->affectedByGravity);
    body->setDynamic(def->isDynamic);
    body->setRotationEnabled(def->allowsRotation);
    body->setLinearDamping(def->linearDamping);
    body->setAngularDamping(def->angularDamping);
    body->setVelocityLimit(def->velocityLimit);
    body->setAngularVelocityLimit(def->angularVelocityLimit);
}

void PhysicsShapeCache::setShapeProperties(PhysicsShape* shape, FixtureData* fixture)
{
    if (!shape || !fixture)
        return;
    shape->setGroup(fixture->group);
    shape->setCategoryBitmask(fixture->categoryMask);
    shape->setCollisionBitmask(fixture->collisionMask);
    shape->setContactTestBitmask(fixture->contactTestMask);
    shape->setTag(fixture->tag);
}

// Reads the file again just for its body names, so the file must still be there. Names are matched
// exactly, without the shortening of getBodyDef, and whichever file a definition came from.
bool PhysicsShapeCache::removeShapesWithFile(const std::string& file)
{
    ValueMap root = readShapeFile(file);
    if (root.empty())
        return false;
    if (!formatSupported(root)) {
        KILN_ASSERT_LOG(false, "format not supported!");
        return false;
    }
    for (const auto& entry : root.at("bodies").asValueMap()) {
        auto it = bodyDefs.find(entry.first);
        // A name that was never loaded, or is already gone, is skipped and does not change the
        // result.
        if (it == bodyDefs.end())
            continue;
        // Has to come before the erase, which drops the map's reference and makes the iterator
        // invalid.
        safeDeleteBodyDef(it->second.get());
        bodyDefs.erase(it);
    }
    return true;
}

bool PhysicsShapeCache::removeAllShapes()
{
    log(" PEShapeCache removeAllbodys");
    // Each definition is emptied first, so one that is still referenced elsewhere gives up its
    // shapes too.
    for (auto& entry : bodyDefs)
        safeDeleteBodyDef(entry.second.get());
    bodyDefs.clear();
    return true;
}

// Despite its name it deletes nothing itself: it empties the lists, and the records go when their
// last reference does. A null definition counts as done.
bool PhysicsShapeCache::safeDeleteBodyDef(BodyDef* def)
{
    if (!def)
        return true;
    for (const RefPtr<FixtureData>& fixture : def->fixtures) {
        for (const RefPtr<Polygon>& polygon : fixture->polygons) {
            // List and count are cleared together, so a polygon that is still held elsewhere never
            // claims vertices it no longer has.
            polygon->vertices.clear();
            polygon->numVertices = 0;
        }
        fixture->polygons.clear();
    }
    def->fixtures.clear();
    return true;
}
