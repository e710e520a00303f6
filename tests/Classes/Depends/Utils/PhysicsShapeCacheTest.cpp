// The physics-shape cache on small shape files written by each test:
// scaling, replacing, look-ups by picture name, what reaches the engine's
// bodies and shapes, and every way a file can be wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "../../ScreenTest.h"
#include "Depends/Utils/PhysicsShapeCache.h"
#include "kiln/base/Log.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShapeCircle.h"
#include "kiln/physics/PhysicsShapePolygon.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// A body entry: its anchor, further keys, then its fixtures.
std::string body(const std::string& name, const std::string& fixtures, const std::string& keys = "",
                 const std::string& anchor = "{0.5, 0.25}")
{
    // An empty anchor leaves the key out altogether instead of writing an empty string, which is
    // how the "no anchor point" case is made. The name goes into the XML as it stands, so it must
    // hold no markup characters.
    std::string anchorKey = anchor.empty() ? "" : "<key>anchorpoint</key><string>" + anchor + "</string>";
    return "<key>" + name + "</key><dict>" + anchorKey + keys + "<key>fixtures</key><array>" + fixtures +
           "</array></dict>";
}

// `polygons` is a run of array elements, so outlines joined with + become several polygons of one
// fixture: kSquare + kTriangle gives two.
std::string polygonFixture(const std::string& polygons, const std::string& keys = "")
{
    return "<dict>" + keys + "<key>fixture_type</key><string>POLYGON</string><key>polygons</key><array>" +
           polygons + "</array></dict>";
}

// The radius is put inside a real element, so a radius stored as a string cannot be made here and
// is spelt out by hand where it is needed.
std::string circleFixture(const std::string& radius, const std::string& position, const std::string& keys = "")
{
    return "<dict>" + keys + "<key>fixture_type</key><string>CIRCLE</string><key>circle</key><dict>" +
           "<key>radius</key><real>" + radius + "</real><key>position</key><string>" + position +
           "</string></dict></dict>";
}

// Area 40 x 40 = 1600 in file units, which the mass check further down counts on.
const std::string kSquare =
    "<array><string>{0, 0}</string><string>{40, 0}</string><string>{40, 40}</string><string>{0, 40}</string></array>";
// Area 20 x 30 / 2 = 300. Three corners against the square's four let a test tell by the point
// count which outline it got.
const std::string kTriangle =
    "<array><string>{0, 0}</string><string>{20, 0}</string><string>{0, 30}</string></array>";

// The three material values differ from one another, and so do the three masks, so a value read
// from the wrong key of its kind shows up.
const std::string kMaterialAndMasks =
    "<key>density</key><real>2</real><key>restitution</key><real>0.5</real><key>friction</key><real>0.25</real>"
    "<key>tag</key><integer>7</integer><key>group</key><integer>-3</integer>"
    "<key>category_mask</key><integer>2</integer><key>collision_mask</key><integer>12</integer>"
    "<key>contact_test_mask</key><integer>4</integer>";

// The cache is one shared instance, so whatever a test loads would still be there for the next
// one. It is emptied on both sides of each test.
class PhysicsShapeCacheTest : public ScreenTest {
protected:
    void SetUp() override
    {
        // Clearing the log comes last because removeAllShapes writes a line of its own, which
        // would spoil the tests that count or compare log lines.
        ScreenTest::SetUp();
        cache()->removeAllShapes();
        clearLog();
    }
    void TearDown() override
    {
        // Runs before the base class's part, the reverse of the order in SetUp.
        cache()->removeAllShapes();
        ScreenTest::TearDown();
    }

    PhysicsShapeCache* cache() const { return PhysicsShapeCache::getInstance(); }

    // A shape file in the writable folder; its full path.
    std::string writeShapes(const std::string& name, const std::string& bodies, int format = 1)
    {
        // A name used twice overwrites the earlier file. The default format, 1, is the one the
        // cache accepts.
        const std::string path = writablePath() + name;
        const std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
                                "<key>metadata</key><dict><key>format</key><integer>" +
                                std::to_string(format) + "</integer></dict><key>bodies</key><dict>" + bodies +
                                "</dict></dict></plist>";
        // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and so cannot
        // stand in a function that returns a string. After a failed write the path is still handed
        // back.
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(xml, path));
        return path;
    }
};

TEST_F(PhysicsShapeCacheTest, ScaleFactorDividesEveryLengthButNotTheAnchor)
{
    const std::string file =
        writeShapes("scaled.plist", body("cube", polygonFixture(kSquare) + circleFixture("10", "{4, -8}")));
    // Divided by 2, the corner {40, 40} becomes (20, 20), the radius 10 becomes 5 and the centre
    // {4, -8} becomes (2, -4). The anchor stays as written.
    ASSERT_TRUE(cache()->addShapesWithFile(file, 2));
    // The pointer belongs to the cache and is good only while this definition stays in it, so it
    // is fetched again after the second load.
    BodyDef* def = cache()->getBodyDef("cube");
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->anchorPoint, Vec2(0.5f, 0.25f));
    ASSERT_EQ(def->fixtures.size(), 2u);
    ASSERT_EQ(def->fixtures[0]->polygons.size(), 1u);
    const Polygon* square = def->fixtures[0]->polygons[0].get();
    EXPECT_EQ(square->numVertices, 4);
    EXPECT_EQ(square->vertices, (std::vector<Vec2>{Vec2(0, 0), Vec2(20, 0), Vec2(20, 20), Vec2(0, 20)}));
    // The types are plain numbers here: 0 for a polygon, 1 for a circle.
    EXPECT_EQ(def->fixtures[0]->fixtureType, 0);
    EXPECT_EQ(def->fixtures[1]->fixtureType, 1);
    EXPECT_EQ(def->fixtures[1]->radius, 5);
    EXPECT_EQ(def->fixtures[1]->center, Vec2(2, -4));

    // Without a factor, the director's content scale factor is the divisor.
    director()->setContentScaleFactor(4);
    // The second load divides the numbers in the file, not those already halved: radius 10 / 4 =
    // 2.5 and corner 40 / 4 = 10.
    ASSERT_TRUE(cache()->addShapesWithFile(file));
    def = cache()->getBodyDef("cube");
    EXPECT_EQ(def->fixtures[1]->radius, 2.5f);
    EXPECT_EQ(def->fixtures[0]->polygons[0]->vertices[2], Vec2(10, 10));
    EXPECT_EQ(def->anchorPoint, Vec2(0.5f, 0.25f));
}

TEST_F(PhysicsShapeCacheTest, LoadingAgainReplacesBodiesOfTheSameName)
{
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapes("one.plist", body("cube", polygonFixture(kSquare)) + body("ball", circleFixture("3", "{0,0}"))),
        1));
    // Kept for its address alone. It must not be followed after the next load, which replaces the
    // definition.
    BodyDef* first = cache()->getBodyDef("cube");
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapes("two.plist", body("cube", polygonFixture(kTriangle), "", "{0, 1}")), 1));
    BodyDef* second = cache()->getBodyDef("cube");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->anchorPoint, Vec2(0, 1));
    EXPECT_EQ(second->fixtures[0]->polygons[0]->numVertices, 3);
    // A body that the second file does not mention stays, so loading adds to the cache and does
    // not start it afresh.
    EXPECT_NE(cache()->getBodyDef("ball"), nullptr);
    // The files hold three entries between them, but cube takes the place of cube, leaving cube
    // and ball.
    EXPECT_EQ(cache()->getBodyDefs().size(), 2u);
}

TEST_F(PhysicsShapeCacheTest, APictureNameFindsTheBodyOfItsBaseName)
{
    // "jar.top" has a dot of its own, to set the picture's ending apart from a dot that is part of
    // the body's name.
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapes("names.plist", body("cube", polygonFixture(kSquare)) + body("jar.top", polygonFixture(kSquare))),
        1));
    BodyDef* cube = cache()->getBodyDef("cube");
    ASSERT_NE(cube, nullptr);
    EXPECT_EQ(cache()->getBodyDef("cube.png"), cube);
    // Cutting at the last dot leaves "jar.top". Cutting at the first would leave "jar", which no
    // body is called.
    EXPECT_EQ(cache()->getBodyDef("jar.top.png"), cache()->getBodyDef("jar.top"));
    EXPECT_EQ(cache()->getBodyDef("ball"), nullptr);
    EXPECT_EQ(cache()->getBodyDef("ball.png"), nullptr);
    // An unknown name must give null and not an empty body, so callers can tell the two apart.
    EXPECT_EQ(cache()->createBodyWithName("ball.png"), nullptr);
}

TEST_F(PhysicsShapeCacheTest, WhatTheFileSaysReachesTheEnginesBodyAndShapes)
{
    // These keys sit on the body entry itself, while kMaterialAndMasks goes into each fixture.
    const std::string keys =
        "<key>is_dynamic</key><true/><key>affected_by_gravity</key><true/><key>allows_rotation</key><true/>"
        "<key>linear_damping</key><real>0.5</real><key>angular_damping</key><real>0.75</real>"
        "<key>velocity_limit</key><real>300</real><key>angular_velocity_limit</key><real>0</real>";
    // The polygon fixture holds two outlines and the circle fixture one circle, so three shapes
    // are due, in the order of the file.
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapes("full.plist",
                    body("crate", polygonFixture(kSquare + kTriangle, kMaterialAndMasks) +
                                      circleFixture("6", "{10, 10}", kMaterialAndMasks), keys)),
        1));
    PhysicsBody* crate = cache()->createBodyWithName("crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(crate->isDynamic());
    EXPECT_TRUE(crate->isGravityEnabled());
    EXPECT_TRUE(crate->isRotationEnabled());
    EXPECT_EQ(crate->getLinearDamping(), 0.5f);
    EXPECT_EQ(crate->getAngularDamping(), 0.75f);
    EXPECT_EQ(crate->getVelocityLimit(), 300);
    EXPECT_EQ(crate->getAngularVelocityLimit(), 0);  // written as 0: kept

    // Two polygons of one fixture, then the circle: same material and masks.
    ASSERT_EQ(crate->getShapes().size(), 3u);
    EXPECT_EQ(crate->getShapes()[0]->getType(), PhysicsShape::Type::Polygon);
    EXPECT_EQ(crate->getShapes()[1]->getType(), PhysicsShape::Type::Polygon);
    // The casts are unchecked and go by position: 0 is the square, 1 the triangle, 2 the circle.
    EXPECT_EQ(static_cast<PhysicsShapePolygon*>(crate->getShapes()[1])->getPointsCount(), 3);
    // The circle's position in the file becomes the shape's offset, unchanged because the scale
    // factor is 1.
    EXPECT_EQ(crate->getShapes()[2]->getOffset(), Vec2(10, 10));
    EXPECT_EQ(static_cast<PhysicsShapeCircle*>(crate->getShapes()[2])->getRadius(), 6);
    // The masks and material are written once per fixture, so both polygons of the first fixture
    // have to receive them, not just the first one.
    for (PhysicsShape* shape : crate->getShapes()) {
        EXPECT_EQ(shape->getMaterial(), PhysicsMaterial(2, 0.5f, 0.25f));
        EXPECT_EQ(shape->getGroup(), -3);
        EXPECT_EQ(shape->getCategoryBitmask(), 2);
        EXPECT_EQ(shape->getCollisionBitmask(), 12);
        EXPECT_EQ(shape->getContactTestBitmask(), 4);
        EXPECT_EQ(shape->getTag(), 7);
    }
    // Mass and moment counted: 2 x (1600 + 300 + the disc).
    EXPECT_GT(crate->getMass(), 2 * 1900.0f);
    EXPECT_GT(crate->getMoment(), 0);
}

TEST_F(PhysicsShapeCacheTest, ABodyWithoutTheOptionalKeysIsStaticStillAndUnlimited)
{
    ASSERT_TRUE(cache()->addShapesWithFile(writeShapes("plain.plist", body("rock", polygonFixture(kSquare))), 1));
    PhysicsBody* rock = cache()->createBodyWithName("rock");
    ASSERT_NE(rock, nullptr);
    EXPECT_FALSE(rock->isDynamic());
    EXPECT_FALSE(rock->isGravityEnabled());
    EXPECT_FALSE(rock->isRotationEnabled());
    EXPECT_EQ(rock->getLinearDamping(), 0);
    // Not given is no limit (a limit of 0 would hold the body still).
    EXPECT_LT(rock->getVelocityLimit(), 0);
    // A missing key and a written 0 have to stay distinct: the crate above keeps its 0, while a
    // missing limit reads as negative.
    EXPECT_LT(rock->getAngularVelocityLimit(), 0);
    const PhysicsShape* shape = rock->getFirstShape();
    ASSERT_NE(shape, nullptr);
    // Without material keys the shape has the engine's default material, while missing masks and
    // tags read as 0.
    EXPECT_EQ(shape->getMaterial(), PhysicsMaterial());
    EXPECT_EQ(shape->getCategoryBitmask(), 0);
    EXPECT_EQ(shape->getTag(), 0);
}

TEST_F(PhysicsShapeCacheTest, AWrongFormatIsAnAssertionAndLoadsNothing)
{
    const std::string file = writeShapes("old.plist", body("cube", polygonFixture(kSquare)), 2);
    // The failed assertion is logged and the call returns false. It does not end the process, so
    // the test can go on and look at the cache.
    EXPECT_FALSE(cache()->addShapesWithFile(file, 1));
    EXPECT_TRUE(cache()->getBodyDefs().empty());
    ASSERT_EQ(countLogged("Assert failed: format not supported!"), 1);
    // The text stops before the number, so the check does not depend on where in the source the
    // assertion stands.
    EXPECT_EQ(countLogged("function:addShapesWithFile line:"), 1);

    // Removal reads the file as well and applies the same format check, which logs a second
    // assertion.
    EXPECT_FALSE(cache()->removeShapesWithFile(file));
    EXPECT_EQ(countLogged("function:removeShapesWithFile line:"), 1);

    // No metadata at all reads as format 0.
    const std::string bare = writablePath() + "bare.plist";
    // Written directly, since writeShapes puts the metadata in every file.
    FileUtils::getInstance()->writeStringToFile(
        "<plist version=\"1.0\"><dict><key>bodies</key><dict/></dict></plist>", bare);
    EXPECT_FALSE(cache()->addShapesWithFile(bare, 1));
    // The log has not been cleared in between: one assertion from the first load, one from the
    // removal and one from this load make 3.
    EXPECT_EQ(countLogged("Assert failed: format not supported!"), 3);
}

TEST_F(PhysicsShapeCacheTest, AMissingFileIsFalseWithoutAWord)
{
    EXPECT_FALSE(cache()->addShapesWithFile("shapes/none.plist", 1));
    EXPECT_FALSE(cache()->removeShapesWithFile("shapes/none.plist"));
    // Unlike a wrong format, a missing file logs nothing at all. The check relies on SetUp having
    // cleared the log.
    EXPECT_TRUE(logged().empty());
}

TEST_F(PhysicsShapeCacheTest, ALoadStopsAtTheFirstThingItCannotUseAndKeepsWhatCameBefore)
{
    struct Case {
        const char* what;
        std::string secondBody;
        const char* log;
    };
    const std::string bad = "<dict><key>fixture_type</key><string>SPLINE</string></dict>";
    // Entries lacking "fixtures", "polygons" or "circle" are spelt out by hand because the helpers
    // always write those keys. Each case names the log text expected from its own fault.
    const std::vector<Case> cases = {
        {"an unknown fixture type", body("pot", polygonFixture(kSquare) + bad), "unknown type \"SPLINE\""},
        {"no fixture type", body("pot", polygonFixture(kSquare) + "<dict/>"), "unknown type \"\""},
        {"no anchor point", body("pot", polygonFixture(kSquare), "", ""), "no \"anchorpoint\""},
        {"no fixtures", "<key>pot</key><dict><key>anchorpoint</key><string>{0,0}</string></dict>", "no \"fixtures\""},
        {"no polygons", body("pot", "<dict><key>fixture_type</key><string>POLYGON</string></dict>"),
         "no \"polygons\""},
        {"no circle", body("pot", "<dict><key>fixture_type</key><string>CIRCLE</string></dict>"),
         "needs a \"circle\""},
        {"a radius of text", body("pot", "<dict><key>fixture_type</key><string>CIRCLE</string><key>circle</key>"
                                         "<dict><key>radius</key><string>big</string><key>position</key>"
                                         "<string>{0,0}</string></dict></dict>"),
         "needs a \"circle\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cache()->removeAllShapes();
        clearLog();
        // A good body, the broken one, then another good one. The bodies have to be taken in file
        // order: sorted by name, lid would come before pot and be loaded before the load stops.
        const std::string file =
            writeShapes("broken.plist", body("cup", circleFixture("4", "{0,0}")) + c.secondBody +
                                            body("lid", polygonFixture(kSquare)));
        // False does not mean that nothing changed: there is no rollback, and cup must still be
        // usable for building a body.
        EXPECT_FALSE(cache()->addShapesWithFile(file, 1));
        EXPECT_EQ(countLogged(c.log), 1);
        EXPECT_NE(cache()->getBodyDef("cup"), nullptr);
        EXPECT_NE(cache()->createBodyWithName("cup"), nullptr);
        EXPECT_EQ(cache()->getBodyDef("lid"), nullptr);
    }
    // What the unknown type stopped at: the polygon fixture before it stays.
    cache()->removeAllShapes();
    ASSERT_FALSE(cache()->addShapesWithFile(writeShapes("stop.plist", body("pot", polygonFixture(kSquare) + bad)), 1));
    ASSERT_NE(cache()->getBodyDef("pot"), nullptr);
    // The fixture of unknown type is already in the list when the load stops at it, hence 2. It
    // yields no shape, so the body built from the definition has only the square.
    EXPECT_EQ(cache()->getBodyDef("pot")->fixtures.size(), 2u);
    EXPECT_EQ(cache()->createBodyWithName("pot")->getShapes().size(), 1u);
}

TEST_F(PhysicsShapeCacheTest, ShapesTheEngineRefusesAreLeftOutAndTheRestKept)
{
    // Three points on one line enclose no area, so they make no polygon.
    const std::string flat = "<array><string>{0, 0}</string><string>{10, 0}</string><string>{20, 0}</string></array>";
    ASSERT_TRUE(cache()->addShapesWithFile(
        writeShapes("odd.plist", body("odd", circleFixture("0", "{0,0}") + polygonFixture(flat + kTriangle))), 1));
    PhysicsBody* odd = cache()->createBodyWithName("odd");
    ASSERT_NE(odd, nullptr);
    ASSERT_EQ(odd->getShapes().size(), 1u);
    EXPECT_EQ(static_cast<PhysicsShapePolygon*>(odd->getFirstShape())->getPointsCount(), 3);
    // One line for each refused shape: the circle of radius 0 and the flat outline. Loading still
    // succeeds, because the refusal comes from the engine and not from the file's form.
    EXPECT_EQ(countLogged("leaves out a shape the engine refused"), 2);
}

TEST_F(PhysicsShapeCacheTest, AScaleFactorOfZeroOrLessLoadsNothing)
{
    const std::string file = writeShapes("any.plist", body("cube", polygonFixture(kSquare)));
    // The factor is a divisor, so 0 has no result and -2 would mirror the shapes. An explicit 0 is
    // not taken as "no factor given", which would fall back to the director's scale.
    for (float factor : {0.0f, -2.0f}) {
        EXPECT_FALSE(cache()->addShapesWithFile(file, factor));
        EXPECT_TRUE(cache()->getBodyDefs().empty());
    }
    EXPECT_EQ(countLogged("must be positive"), 2);
}

TEST_F(PhysicsShapeCacheTest, SetBodyOnSpriteGivesItTheBodyAndTheAnchorOrLeavesTheSpriteAlone)
{
    ASSERT_TRUE(cache()->addShapesWithFile(writeShapes("sprite.plist", body("cube", polygonFixture(kSquare))), 1));
    // The picture only serves to make a sprite. Which body it gets depends on the name passed to
    // setBodyOnSprite.
    Sprite* cube = Sprite::create("content/sale/price_tickets.png");
    EXPECT_TRUE(cache()->setBodyOnSprite("cube.png", cube));
    EXPECT_EQ(cube->getAnchorPoint(), Vec2(0.5f, 0.25f));
    ASSERT_NE(cube->getPhysicsBody(), nullptr);
    EXPECT_EQ(cube->getPhysicsBody()->getShapes().size(), 1u);

    Sprite* other = Sprite::create("content/sale/price_tickets.png");
    // Noted beforehand, so that the check holds whatever anchor a new sprite starts with.
    const Vec2 anchor = other->getAnchorPoint();
    EXPECT_FALSE(cache()->setBodyOnSprite("ball", other));
    EXPECT_EQ(other->getAnchorPoint(), anchor);
    EXPECT_EQ(other->getPhysicsBody(), nullptr);
    // The name is known here, so it is the null sprite alone that makes the call fail.
    EXPECT_FALSE(cache()->setBodyOnSprite("cube", nullptr));
}

TEST_F(PhysicsShapeCacheTest, RemovalForgetsDefinitionsButNotTheBodiesBuilt)
{
    const std::string first = writeShapes("first.plist", body("cube", polygonFixture(kSquare + kTriangle)) +
                                                             body("ball", circleFixture("3", "{0,0}")));
    const std::string second = writeShapes("second.plist", body("lid", polygonFixture(kSquare)));
    ASSERT_TRUE(cache()->addShapesWithFile(first, 1));
    ASSERT_TRUE(cache()->addShapesWithFile(second, 1));
    // Each RefPtr holds a reference of the test's own, so the body and the definition can still be
    // examined once the cache has let go of them.
    RefPtr<PhysicsBody> built(cache()->createBodyWithName("cube"));
    RefPtr<BodyDef> held(cache()->getBodyDef("cube"));

    // Only the bodies named in the given file go: cube and ball, but not lid, which came from the
    // second file.
    EXPECT_TRUE(cache()->removeShapesWithFile(first));
    EXPECT_EQ(cache()->getBodyDef("cube"), nullptr);
    EXPECT_EQ(cache()->getBodyDef("ball"), nullptr);
    EXPECT_NE(cache()->getBodyDef("lid"), nullptr);
    // The body has shapes of its own, so emptying the definition takes nothing away from it.
    EXPECT_EQ(built->getShapes().size(), 2u);
    // The definition was emptied before it went.
    EXPECT_TRUE(held->fixtures.empty());

    // The whole log is compared below, so lines from the earlier steps must be gone first.
    clearLog();
    EXPECT_TRUE(cache()->removeAllShapes());
    EXPECT_TRUE(cache()->getBodyDefs().empty());
    EXPECT_EQ(logged(), (std::vector<std::string>{" PEShapeCache removeAllbodys"}));
}

TEST(PhysicsShapeCacheExit, TheCacheEmptiesItselfAtProcessExitAndSaysSo)
{
    // This style starts the test program anew for the child, so no earlier test has touched the
    // cache or the log there. At exit, static objects are destroyed in the reverse order of their
    // making, so the log's state goes before the cache does. The text is looked for in the child's
    // error output, and the sink set here drops what it receives, so the line has to get there
    // without that sink.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A fresh process, where the log's own state is made after the cache.
    EXPECT_EXIT(
        {
            PhysicsShapeCache::getInstance();
            kiln::setLogSink([](const std::string&) {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "PEShapeCache removeAllbodys");
}

}  // namespace
