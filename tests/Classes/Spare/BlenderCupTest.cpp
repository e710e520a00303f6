// The blender jug: its structure and bodies, ice thrown or put in, and the
// four crushing stages by hand or on the automatic timeline.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "Depends/Utils/PolygonHelp.h"
#include "Spare/BlenderCup.h"
#include "SpareTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/grid/NodeGrid.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/physics/PhysicsBody.h"
#include "kiln/physics/PhysicsShape.h"
#include "kiln/physics/PhysicsShapeCircle.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

// Crushing by hand and automatic crushing play different loops, so a test can tell from the sound
// which of the two is running.
const char* kManualLoop = "sound/handeled_ice_crusher.mp3";
const char* kAutomaticLoop = "sound/automatic_ice_crusher.mp3";

// Builds jugs on demand, because the tests differ in whether the jug has bodies and whether the
// scene runs a physics world. Without a world, gravity and collisions do not act, so a change in a
// piece's velocity comes from a kick.
class BlenderCupTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        PolygonHelp::getInstance()->loadFile("config/polygon.plist");
    }

    // The first flag gives the jug its own bodies, the second gives the scene a physics world.
    // Each call starts a scene anew, so a second jug does not share the layer of the first.
    BlenderCup* makeCup(bool physics = true, bool scenePhysics = false)
    {
        startScene(scenePhysics);
        BlenderCup* cup = BlenderCup::create(physics);
        cup->setPosition(320, 480);
        layer->addChild(cup);
        return cup;
    }
    // The crushing, pouring and filling operations need initWithIndex first; before it they only
    // log.
    BlenderCup* juicedCup(bool scenePhysics = false)
    {
        BlenderCup* cup = makeCup(true, scenePhysics);
        cup->initWithIndex(0);
        return cup;
    }
    // Gives -1 for a missing body or a first shape that is not a circle, so a check for a positive
    // radius covers both.
    static float radiusOf(const Sprite* ice)
    {
        PhysicsBody* body = ice->getPhysicsBody();
        auto* circle = body ? dynamic_cast<PhysicsShapeCircle*>(body->getFirstShape()) : nullptr;
        return circle ? circle->getRadius() : -1;
    }
    static int countShown(const std::vector<Sprite*>& sprites, const std::string& tail)
    {
        return static_cast<int>(std::count_if(sprites.begin(), sprites.end(),
                                              [&](const Sprite* s) { return shows(s, tail); }));
    }
};

TEST_F(BlenderCupTest, WithPhysicsTheFrontCarriesTheWallsAndTheLidABox)
{
    BlenderCup* cup = makeCup(true);
    EXPECT_EQ(cup->getContentSize(), Size(300, 340));
    // The order puts the lid (9) behind the front wall (10) and the cup water sprite (11) before
    // both.
    EXPECT_EQ(cup->getCupFrontSprite()->getLocalZOrder(), 10);
    EXPECT_EQ(cup->getLidSprite()->getLocalZOrder(), 9);
    EXPECT_EQ(cup->getCupWaterSprite()->getLocalZOrder(), 11);
    // The layout places the lid on top and gives it its scale.
    EXPECT_EQ(cup->getLidSprite()->getPosition(), Vec2(0, 190));
    EXPECT_FLOAT_EQ(cup->getLidSprite()->getScaleY(), 0.9f);

    PhysicsBody* jug = cup->getCupFrontSprite()->getPhysicsBody();
    ASSERT_NE(jug, nullptr);
    EXPECT_FALSE(jug->isDynamic());
    ASSERT_EQ(jug->getShapes().size(), 3u);
    EXPECT_EQ(jug->getShapes()[0]->getMaterial(), PhysicsMaterial(0.8f, 0, 0.8f));
    EXPECT_EQ(jug->getShapes()[1]->getMaterial(), PhysicsMaterial(0, 0, 0));
    EXPECT_EQ(jug->getShapes()[2]->getMaterial(), PhysicsMaterial(0, 0, 0));

    PhysicsBody* lid = cup->getLidSprite()->getPhysicsBody();
    ASSERT_NE(lid, nullptr);
    EXPECT_FALSE(lid->isDynamic());
    ASSERT_EQ(lid->getShapes().size(), 1u);
    EXPECT_EQ(lid->getFirstShape()->getType(), PhysicsShape::Type::Box);
    // 300 x 40 is 12000; a box that followed the 0.9 scale would have only 10800.
    EXPECT_FLOAT_EQ(lid->getFirstShape()->getArea(), 300 * 40);  // the picture's, not scaled
    EXPECT_EQ(lid->getFirstShape()->getMaterial(), PhysicsMaterial(0.1f, 0.5f, 0.5f));
}

TEST_F(BlenderCupTest, WithoutPhysicsOnlyTheIceHasBodies)
{
    BlenderCup* cup = makeCup(false);
    EXPECT_EQ(cup->getCupFrontSprite()->getPhysicsBody(), nullptr);
    EXPECT_EQ(cup->getLidSprite()->getPhysicsBody(), nullptr);
    cup->initWithIndex(0);
    // The jug's physics flag does not reach the ice: each piece gets its circle even in a jug
    // without walls.
    cup->addIces(0, 2);
    for (Sprite* ice : cup->getIces())
        EXPECT_GT(radiusOf(ice), 0);
}

TEST_F(BlenderCupTest, CubesStartTogetherAndEachStageBreaksEveryPieceInTwo)
{
    BlenderCup* cup = juicedCup();
    cup->addIces(0, 3);
    std::vector<Sprite*> cubes = cup->getIces();
    ASSERT_EQ(cubes.size(), 3u);
    // The four angles a cube may take; each of the three axes is checked on its own.
    const std::set<float> angles{-40, -20, 0, 20};
    for (Sprite* cube : cubes) {
        EXPECT_EQ(cube->getParent(), cup->getIceLayer());
        EXPECT_TRUE(shows(cube, "content/make/ice/1.png"));
        EXPECT_TRUE(cube->isVisible());
        EXPECT_EQ(cube->getPosition(), Vec2(-100, -50));
        EXPECT_FLOAT_EQ(cube->getScaleX(), 0.7f);
        Vec3 r = cube->getRotation3D();
        EXPECT_TRUE(angles.count(r.x) && angles.count(r.y) && angles.count(r.z)) << r.x << " " << r.y << " " << r.z;
        // 0.2 of the larger side of the 80 x 64 picture.
        EXPECT_FLOAT_EQ(radiusOf(cube), 16);
        EXPECT_EQ(cube->getPhysicsBody()->getFirstShape()->getMaterial(), PhysicsMaterial(0.8f, 0.1f, 0.8f));
        EXPECT_TRUE(cube->getPhysicsBody()->isDynamic());
    }

    cup->crushIceManual(0);
    // Stage 0 leaves the three cubes whole; stage 1 replaces each of them with two halves.
    cup->crushIceManual(1);
    std::vector<Sprite*> halves = cup->getIces();
    ASSERT_EQ(halves.size(), 6u);
    for (size_t i = 0; i < halves.size(); ++i) {
        // The two halves of a cube stand next to each other with tags 0 and 1. The tag matters
        // later, because the next stage picks its pictures from it.
        EXPECT_EQ(halves[i]->getTag(), static_cast<int>(i % 2));
        EXPECT_TRUE(shows(halves[i], i % 2 ? "ice/1/2_2.png" : "ice/1/2_1.png"));
        EXPECT_FLOAT_EQ(halves[i]->getScaleX(), 0.8f);
        // A half appears where its cube was, so breaking does not make the ice jump.
        EXPECT_EQ(halves[i]->getPosition(), Vec2(-100, -50));
    }
    // Pieces: 0.2 of the smaller side, their own material and 20 more mass.
    EXPECT_FLOAT_EQ(radiusOf(halves[0]), 0.2f * 44);
    PhysicsBody* half = halves[0]->getPhysicsBody();
    EXPECT_EQ(half->getFirstShape()->getMaterial(), PhysicsMaterial(0.1f, 0.5f, 0.5f));
    // The shape's own mass is only part of the total, so impulses move a piece less than its area
    // suggests.
    EXPECT_NEAR(half->getMass(), half->getFirstShape()->getMass() + 20, 1e-3);
    for (Sprite* cube : cubes) {
        // Broken ice is hidden and not removed: it leaves the list from getIces but stays in the
        // layer.
        EXPECT_FALSE(cube->isVisible());
        EXPECT_EQ(cube->getParent(), cup->getIceLayer());  // with its body
        EXPECT_NE(cube->getPhysicsBody(), nullptr);
    }

    // The same stage again only keeps the loop going.
    cup->crushIceManual(1);
    EXPECT_EQ(cup->getIces().size(), 6u);
    EXPECT_TRUE(loopPlaying(kManualLoop));

    cup->crushIceManual(2);
    std::vector<Sprite*> quarters = cup->getIces();
    ASSERT_EQ(quarters.size(), 12u);
    // A half with tag t becomes pictures 2t + 1 and 2t + 2: tag 0 gives 1 and 2, tag 1 gives 3 and
    // 4. Three cubes therefore show each picture three times.
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(countShown(quarters, "ice/1/3_" + std::to_string(k) + ".png"), 3) << k;
    EXPECT_TRUE(shows(quarters[2], "3_3.png"));  // the second half (tag 1) gives 3 and 4
    for (Sprite* h : halves)
        EXPECT_FALSE(h->isVisible());
    // Each generation stays in the layer, the hidden ones included, which makes 21 children for 12
    // pieces in play.
    EXPECT_EQ(cup->getIceLayer()->getChildrenCount(), 3u + 6u + 12u);
}

TEST_F(BlenderCupTest, AThrownCubeJumpsInThenStaysWithItsBodyAndTurns)
{
    BlenderCup* cup = juicedCup();
    cup->addIce(0, Vec2(100, 800));
    // The cube is in the list from the start, but hidden and without a body; a separate sprite at
    // order 8 makes the flight in its place.
    ASSERT_EQ(cup->getIces().size(), 1u);
    Sprite* cube = cup->getIces()[0];
    EXPECT_FALSE(cube->isVisible());
    EXPECT_EQ(cube->getPhysicsBody(), nullptr);
    Node* flying = nullptr;
    for (Node* child : cup->getChildren())
        if (child->getLocalZOrder() == 8)
            flying = child;
    ASSERT_NE(flying, nullptr);
    // Holds a reference, so the sprite can still be asked for its parent after the jug has dropped
    // it.
    RefPtr<Node> keep(flying);  // to see it gone
    EXPECT_EQ(flying->getPosition(), Vec2(-220, 320));  // the world point in the jug's space
    EXPECT_FLOAT_EQ(flying->getScaleX(), 0.7f);

    runFor(0.6f);
    EXPECT_EQ(flying->getParent(), nullptr);
    EXPECT_TRUE(cube->isVisible());
    // Where the flight ended: 0.3 of the back's height up, the jug's space.
    EXPECT_NEAR(cube->getPositionX(), 0, 1e-3);
    // The back is 340 high, so the flight ends at 102.
    EXPECT_NEAR(cube->getPositionY(), 340 * 0.3f, 1e-3);
    // A thrown cube gets 0.2 x 64 = 12.8, while one added through addIces gets 0.2 x 80 = 16.
    EXPECT_FLOAT_EQ(radiusOf(cube), 0.2f * 64);  // the smaller side this time
    runFor(1.0f);
    Vec3 r = cube->getRotation3D();
    const std::set<float> angles{-40, -20, 0, 20};
    EXPECT_TRUE(angles.count(r.x) && angles.count(r.y) && angles.count(r.z)) << r.x << " " << r.y << " " << r.z;
}

TEST_F(BlenderCupTest, StageZeroStartsWavesMirroringAndOneKick)
{
    // A fixed seed makes the random kicks the same on each run; the checks still accept any value
    // from the sets.
    seedRandom(7);
    BlenderCup* cup = juicedCup();
    cup->addIces(0, 4);
    int starts = 0;
    cup->crushStartCallback = [&starts]() { ++starts; };
    cup->crushIceManual(0);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(loopPlaying(kManualLoop));

    const std::set<float> kicksX{-10000, -5000, 0, 5000};
    const std::set<float> kicksY{20000, 24000, 28000, 32000, 36000};
    for (Sprite* ice : cup->getIces()) {
        PhysicsBody* body = ice->getPhysicsBody();
        // The cubes start at rest, so velocity times mass gives back the impulse; rounding below
        // removes the float error before the lookup in the set.
        Vec2 impulse = body->getVelocity() * body->getMass();
        EXPECT_TRUE(kicksX.count(std::round(impulse.x))) << impulse.x;
        EXPECT_TRUE(kicksY.count(std::round(impulse.y))) << impulse.y;
    }

    Sprite* back = cup->getWaterBackSprite();
    Sprite* front = cup->getWaterFrontSprite();
    // The waves and the mirroring are actions, so they show only once a frame has run.
    stepFrames(1);
    EXPECT_NE(cup->getWaterBackGrid()->getGrid(), nullptr);
    EXPECT_NE(cup->getWaterFrontGrid()->getGrid(), nullptr);
    EXPECT_EQ(back->getScaleX(), -1);
    EXPECT_EQ(front->getScaleX(), -1);
    // With the frame before this makes 17, just short of the 18 frames in 0.3 s, so the juice is
    // still mirrored.
    stepFrames(16);
    EXPECT_EQ(back->getScaleX(), -1);
    stepFrames(1);  // 0.3 s into the run
    EXPECT_EQ(back->getScaleX(), 1);
    EXPECT_EQ(front->getScaleX(), 1);

    // No second start, and no second kick, for a repeated stage.
    Vec2 before = cup->getIces()[0]->getPhysicsBody()->getVelocity();
    cup->crushIceManual(0);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(cup->getIces()[0]->getPhysicsBody()->getVelocity(), before);
}

TEST_F(BlenderCupTest, APauseFreezesTheJugAndItsSoundAndAResumeCarriesOutTheStage)
{
    BlenderCup* cup = juicedCup();
    cup->addIces(0, 2);
    cup->crushIceManual(0);
    // Jumping from stage 0 to 3 leaves the cubes unbroken and melts them as they are.
    cup->crushIceManual(3);  // the pieces start shrinking
    stepFrames(10);
    Sprite* back = cup->getWaterBackSprite();
    Sprite* cube = cup->getIces()[0];
    // Pausing does not depend on the stage number passed in, which is why one that is no stage
    // works too.
    cup->pauceCrushIceManual(42);  // any number
    EXPECT_FALSE(loopPlaying(kManualLoop));
    // Taken after the pause, so the 40 frames below must leave both scales exactly as they are.
    const float scale = back->getScaleX();
    const float height = back->getScaleY();
    const float cubeScale = cube->getScaleX();
    stepFrames(40);
    EXPECT_EQ(back->getScaleX(), scale);
    EXPECT_EQ(back->getScaleY(), height);
    EXPECT_TRUE(cup->getWaterBackGrid()->isPaused());
    EXPECT_TRUE(cup->getIceLayer()->isPaused());
    // Pausing the ice layer does not pause its children, so a melt that has begun runs on through
    // the pause.
    EXPECT_LT(cube->getScaleX(), cubeScale);  // the pieces' own actions go on

    // Resuming with a new stage carries it out at once.
    BlenderCup* other = juicedCup();
    other->addIces(0, 2);
    other->crushIceManual(0);
    other->pauceCrushIceManual(0);
    // Stage 1 is carried out by the resume itself, with no further crush call: two cubes become
    // four halves, and the loop starts again.
    other->resumeCrushIceManual(1);
    EXPECT_FALSE(other->getWaterFrontGrid()->isPaused());
    EXPECT_EQ(other->getIces().size(), 4u);
    EXPECT_EQ(other->getCrushStage(), 1);
    EXPECT_TRUE(loopPlaying(kManualLoop));
}

TEST_F(BlenderCupTest, StageThreeMeltsThePiecesThenFinishesTheJuice)
{
    BlenderCup* cup = juicedCup();
    cup->addIces(0, 2);
    // Stage 1 works without stage 0 before it.
    cup->crushIceManual(1);
    int ends = 0;
    cup->crushEndCallback = [&ends]() { ++ends; };
    cup->crushIceManual(3);
    std::vector<Sprite*> pieces = cup->getIces();
    Sprite* back = cup->getWaterBackSprite();
    Sprite* front = cup->getWaterFrontSprite();

    // One frame short of a second: the juice has swelled to nearly 1.1 of its height and the end
    // callback has not come.
    stepFrames(59);
    EXPECT_NEAR(back->getScaleY(), 1.1f, 0.01f);
    EXPECT_EQ(ends, 0);
    stepFrames(1);  // 1 s in
    // The finish: the crushed ice in the clip, 90 %, scale 1, the first
    // frame, a see-through front, and the call back.
    EXPECT_EQ(ends, 1);
    // The crushed ice is found by type, as the one particle system expected among the clip's
    // children.
    Node* crushed = nullptr;
    for (Node* child : cup->getWaterClip()->getChildren())
        if (dynamic_cast<ParticleSystem*>(child))
            crushed = child;
    ASSERT_NE(crushed, nullptr);
    EXPECT_EQ(crushed->getLocalZOrder(), 1);
    EXPECT_EQ(cup->getPercent(), 90);
    EXPECT_FLOAT_EQ(front->getScaleY(), 1.0f);
    EXPECT_EQ(front->getOpacity(), 150);
    // The finish starts a picture animation that shows its first frame one step later, holds each
    // picture for a second and stays on the third.
    stepFrames(1);
    EXPECT_TRUE(shows(front, "juice_animation/1_1.png"));
    EXPECT_TRUE(shows(back, "juice_animation/1_1.png"));
    runFor(1.0f);
    EXPECT_TRUE(shows(front, "juice_animation/1_2.png"));
    runFor(1.0f);
    EXPECT_TRUE(shows(front, "juice_animation/1_3.png"));
    runFor(1.0f);
    EXPECT_TRUE(shows(front, "juice_animation/1_3.png"));  // not put back

    // The pieces: 0.2 after 2 s, faded and hidden half a second later.
    for (Sprite* piece : pieces) {
        // Over four seconds have passed since stage 3, well beyond the 2.5 s that shrinking and
        // fading take.
        EXPECT_FLOAT_EQ(piece->getScaleX(), 0.2f);
        EXPECT_FALSE(piece->isVisible());
        EXPECT_EQ(piece->getOpacity(), 0);
    }
    EXPECT_EQ(ends, 1);
}

TEST_F(BlenderCupTest, AutomaticCrushingRunsItsEightSecondTimeline)
{
    BlenderCup* cup = juicedCup();
    cup->addIces(0, 2);
    int starts = 0, ends = 0;
    cup->crushStartCallback = [&starts]() { ++starts; };
    cup->crushEndCallback = [&ends]() { ++ends; };
    cup->crushIce();
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(loopPlaying(kAutomaticLoop));

    // Kicks show as changes of the first piece's velocity (the scene runs no
    // world, so only kicks change it), while that piece stays in play.
    std::vector<int> kickFrames;
    // The piece followed changes when a stage breaks the ice, so it is kept along with its last
    // velocity.
    Sprite* watched = nullptr;
    Vec2 last;
    std::vector<size_t> counts;
    int kicksStopped = 0;
    // At 60 frames a second this covers 10 s, two more than the timeline, to catch a late kick or
    // a second callback.
    for (int frame = 1; frame <= 600; ++frame) {
        stepFrames(1);
        Sprite* first = cup->getIces()[0];
        Vec2 v = first->getPhysicsBody()->getVelocity();
        // A piece seen before was kicked if its velocity changed. A new first piece has no earlier
        // value, so it counts as kicked if it moves at all.
        if (first == watched ? v != last : v != Vec2::ZERO)
            kickFrames.push_back(frame);
        watched = first;
        last = v;
        // Samples the number of pieces on the frame before and the frame of each break, at 2 s and
        // 4 s.
        if (frame == 119 || frame == 120 || frame == 239 || frame == 240)
            counts.push_back(cup->getIces().size());
        // Kicks are driven by an action on the ice layer, so the first frame without one marks
        // their end. Frames count from 1, which leaves 0 free to mean not yet.
        if (!kicksStopped && cup->getIceLayer()->getNumberOfRunningActions() == 0)
            kicksStopped = frame;
        if (frame == 359) {
            EXPECT_FLOAT_EQ(cup->getIces()[0]->getScaleX(), 0.8f);
        }
        if (frame == 361) {
            EXPECT_LT(cup->getIces()[0]->getScaleX(), 0.8f) << "melting from 6 s";
        }
        if (frame == 419) {
            EXPECT_NE(cup->getPercent(), 90);
        }
        if (frame == 420) {
            EXPECT_EQ(cup->getPercent(), 90) << "the finish at 7 s";
        }
        if (frame == 479) {
            EXPECT_EQ(ends, 0);
        }
        if (frame == 480) {
            EXPECT_EQ(ends, 1) << "the call back at 8 s";
        }
    }
    // Halves at 2 s, quarters at 4 s.
    EXPECT_EQ(counts, (std::vector<size_t>{2, 4, 4, 8}));
    EXPECT_EQ(ends, 1);
    // The stage number belongs to crushing by hand; an automatic run leaves it at -1.
    EXPECT_EQ(cup->getCrushStage(), -1);

    // A kick every half second from the start until the first piece has
    // faded, 8.5 s in.
    ASSERT_GE(kickFrames.size(), 10u);
    EXPECT_EQ(kickFrames.front(), 1);
    // Skips the first kick, which falls on frame 1; the later ones lie on multiples of 30 frames,
    // half a second.
    for (size_t i = 1; i < kickFrames.size(); ++i)
        EXPECT_EQ(kickFrames[i] % 30, 0) << "kick at frame " << kickFrames[i];
    // Melting starts at 6 s, shrinks for 2 s and fades for half a second: 8.5 s x 60 = 510.
    EXPECT_EQ(kickFrames.back(), 510);
    EXPECT_EQ(kicksStopped, 510);
    EXPECT_TRUE(loopPlaying(kAutomaticLoop)) << "the loop runs until the owner pauses the jug";
}

TEST_F(BlenderCupTest, InAPhysicsSceneTheCubesComeToRestInsideTheJug)
{
    BlenderCup* cup = juicedCup(true);
    cup->addIces(0, 3);
    // Long enough for the cubes to fall and settle, since this scene does run a physics world.
    runFor(6.0f);
    // The inside: walls at ±130, floor at −150, from the jug's centre.
    for (Sprite* cube : cup->getIces()) {
        // The body's position is in world space, so the jug's centre is taken off before comparing
        // with the walls.
        Vec2 at = cube->getPhysicsBody()->getPosition() - Vec2(320, 480);
        // A cube's circle has a radius of 16; the limit of 15 leaves a point for slight overlap at
        // the wall.
        EXPECT_GT(at.x, -130 + 15) << at.x;
        EXPECT_LT(at.x, 130 - 15) << at.x;
        EXPECT_GT(at.y, -150 + 14) << at.y;
        EXPECT_LT(at.y, 0) << at.y;
        // A small speed is accepted as rest, since a resting body need not reach exactly zero.
        EXPECT_LT(cube->getPhysicsBody()->getVelocity().length(), 5);
        // The node follows its body, in the ice layer's space.
        Vec2 drawn = cube->convertToWorldSpace(cube->getAnchorPointInPoints());
        EXPECT_NEAR(drawn.x, cube->getPhysicsBody()->getPosition().x, 0.01);
        EXPECT_NEAR(drawn.y, cube->getPhysicsBody()->getPosition().y, 0.01);
    }
}

TEST_F(BlenderCupTest, AMissingLayoutOrLidNodeStillBuildsAJug)
{
    // Has to come before makeCup, because the jug reads its layout while it is being created.
    removeFile("BlenderCupNode.csb");
    BlenderCup* cup = makeCup(true);
    ASSERT_NE(cup, nullptr);
    // With no layout to place it, the lid keeps the default position and scale.
    EXPECT_EQ(cup->getLidSprite()->getPosition(), Vec2::ZERO);
    EXPECT_FLOAT_EQ(cup->getLidSprite()->getScaleX(), 1);
    EXPECT_GT(countLogged("BlenderCupNode.csb"), 0);
    cup->initWithIndex(0);
    // The juice read at the origin of the mask's own space, its corner.
    EXPECT_EQ(cup->getWaterBasePosition(), Vec2(-130, -300));

    // The first jug has already logged about its layout, so the log is emptied before the second
    // is built.
    clearLog();
    // A layout with the cup and its mask but no lid. The mask's x of 5 is there to show below that
    // the other nodes are still used.
    replaceFile("BlenderCupNode.csb", R"({"children": [
        {"type": "Node", "name": "blender_cup_on", "position": [0, 0]},
        {"type": "Node", "name": "blender_cup_mask", "position": [5, 0]}]})");
    BlenderCup* lidless = BlenderCup::create(true);
    ASSERT_NE(lidless, nullptr);
    EXPECT_GE(countLogged("no node \"blender_lid\""), 1);
    EXPECT_EQ(lidless->getLidSprite()->getPosition(), Vec2::ZERO);
    EXPECT_EQ(lidless->getWaterClip()->getPosition(), Vec2(5, 0));
}

TEST_F(BlenderCupTest, PhysicsWithoutThePolygonsIsLoggedAndLeavesABareBody)
{
    // SetUp has loaded the real polygons; loading a file that does not exist leaves no jug walls
    // to find, and it must happen before the jug is created.
    PolygonHelp::getInstance()->loadFile("config/no_such_polygons.plist");
    BlenderCup* cup = makeCup(true);
    PhysicsBody* jug = cup->getCupFrontSprite()->getPhysicsBody();
    // The front still gets a body, but one without shapes, so nothing can collide with it.
    ASSERT_NE(jug, nullptr);
    EXPECT_TRUE(jug->getShapes().empty());
    EXPECT_EQ(countLogged("no \"blender_cup\" polygons"), 1);
}

TEST_F(BlenderCupTest, OperationsBeforeTheJuiceChangeNothing)
{
    BlenderCup* cup = makeCup(true);
    // Ice may be added before the juice, which is why the two cubes are still there at the end.
    cup->addIces(0, 2);
    // One counter serves both callbacks, so a single check rules out either.
    int calls = 0;
    cup->crushStartCallback = [&calls]() { ++calls; };
    cup->crushEndCallback = [&calls]() { ++calls; };
    cup->crushIceManual(0);
    cup->crushIceManual(1);
    cup->pauceCrushIceManual(1);
    cup->resumeCrushIceManual(2);
    cup->crushIce();
    cup->pourJuice();
    cup->showFinished(true);
    cup->saveWaterImage();
    cup->setWaterPercent(50);
    cup->setStateEmpty();
    cup->updateWater(1);
    cup->addWater(5);
    // Longer than the automatic timeline of 8 s, so an end callback scheduled by mistake would
    // show up.
    runFor(9.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cup->getIces().size(), 2u);
    EXPECT_EQ(cup->getWaterIndex(), -1);
    EXPECT_EQ(cup->getCrushStage(), -1);
    EXPECT_TRUE(cup->getCupWaterSprite()->isVisible());
    EXPECT_FALSE(loopPlaying(kManualLoop) || loopPlaying(kAutomaticLoop));
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(writablePath() + "water.png"));
    // The twelve calls above must leave at least ten lines saying that they came too early.
    EXPECT_GE(countLogged("before initWithIndex"), 10);
}

TEST_F(BlenderCupTest, StagesOutOfOrderAskForMissingPiecesWithoutCrashing)
{
    BlenderCup* cup = juicedCup(true);
    cup->addIces(0, 2);
    // The default tag is -1, so 2t + 1 and 2t + 2 ask for pictures -1 and 0, which do not exist;
    // with two cubes each name is logged twice.
    cup->crushIceManual(2);  // the cubes carry the default tag
    std::vector<Sprite*> pieces = cup->getIces();
    ASSERT_EQ(pieces.size(), 4u);
    // A piece without a picture is still created, with no size, and takes part in the stages that
    // follow.
    EXPECT_EQ(pieces[0]->getContentSize(), Size::ZERO);
    EXPECT_EQ(countLogged("missing picture content/make/ice/1/3_-1.png"), 2);
    EXPECT_EQ(countLogged("missing picture content/make/ice/1/3_0.png"), 2);
    cup->crushIceManual(3);
    // Melting takes 2.5 s, so even these empty pieces must have finished and been hidden by now.
    runFor(4.0f);
    for (Sprite* piece : pieces)
        EXPECT_FALSE(piece->isVisible());
}

}  // namespace
