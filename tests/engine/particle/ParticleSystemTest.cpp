/*
 * Runs particle systems in a live scene for set lengths of time and checks their counts, places
 * and pixels against the emission rate and lifetimes. Configurations come from plist files, some
 * of them written by the tests, or from still(), whose motionless particles make the expected
 * numbers easy to work out. Random draws matter only in the seeded test, which compares whole runs
 * with each other. Tests keep plain pointers to systems that the scene holds, so they take care
 * when a system is removed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "../labels/DrawNode.h"
#include "../platform/LogCapture.h"
#include "EngineTest.h"
#include "kiln/base/RefPtr.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystemQuad.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

// Wraps key and value pairs in the XML a particle file needs; body must hold complete pairs, as it
// goes in unchanged.
std::string plist(const std::string& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

class ParticleTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        scene = Scene::create();
        // The scene has to be running before the tests add systems to it and let time pass.
        runScene(scene);
    }

    std::string writeFile(const std::string& name, const std::string& content)
    {
        const std::string path = writablePath() + name;
        EXPECT_TRUE(FileUtils::getInstance()->writeStringToFile(content, path));
        return path;
    }

    // A steady emitter of motionless particles, for tests of timing and
    // places.
    static ParticleConfig still(float duration, float life)
    {
        ParticleConfig c;
        c.maxParticles = 50;
        c.duration = duration;
        c.life = life;
        // One particle is due every 1 / 20 = 0.05 s. Tests that want exactly one use a duration of
        // 0.06 s, which ends before the second is due at 0.1 s.
        c.emissionRate = 20;
        c.startSize = 4;
        c.endSize = 4;
        c.startColor = c.endColor = Color4F(1, 1, 1, 1);
        return c;
    }

    Scene* scene = nullptr;
};

}  // namespace

TEST_F(ParticleTest, AFileLoadsWithTheKeysWeRead)
{
    const std::string path = writeFile("burst.plist", plist(R"(
  <key>maxParticles</key><integer>40</integer>
  <key>duration</key><real>0.75</real>
  <key>emitterType</key><integer>1</integer>
  <key>positionType</key><integer>2</integer>
  <key>sourcePositionx</key><real>120</real>
  <key>sourcePositiony</key><real>80</real>
  <key>sourcePositionVariancex</key><real>6</real>
  <key>sourcePositionVariancey</key><real>7</real>
  <key>particleLifespan</key><real>2</real>
  <key>particleLifespanVariance</key><real>0.5</real>
  <key>angle</key><real>90</real>
  <key>angleVariance</key><real>10</real>
  <key>gravityx</key><real>1</real>
  <key>gravityy</key><real>-50</real>
  <key>speed</key><real>30</real>
  <key>speedVariance</key><real>3</real>
  <key>radialAcceleration</key><real>4</real>
  <key>tangentialAcceleration</key><real>5</real>
  <key>maxRadius</key><real>100</real>
  <key>maxRadiusVariance</key><real>8</real>
  <key>minRadius</key><real>10</real>
  <key>rotatePerSecond</key><real>45</real>
  <key>startParticleSize</key><real>16</real>
  <key>startParticleSizeVariance</key><real>2</real>
  <key>finishParticleSize</key><real>-1</real>
  <key>rotationStart</key><real>15</real>
  <key>rotationEnd</key><real>90</real>
  <key>startColorRed</key><real>1</real>
  <key>startColorGreen</key><real>0.5</real>
  <key>startColorBlue</key><real>0.25</real>
  <key>startColorAlpha</key><real>1</real>
  <key>startColorVarianceBlue</key><real>0.1</real>
  <key>finishColorAlpha</key><real>0</real>
  <key>blendFuncSource</key><integer>770</integer>
  <key>blendFuncDestination</key><integer>1</integer>
  <key>autoRemoveOnFinish</key><true/>
)"));
    // Must exist before the file is loaded, since the message is logged during create.
    platformtest::LogCapture log;  // no texture named: that is logged
    ParticleSystem* system = ParticleSystem::create(path);
    ASSERT_NE(nullptr, system);
    // The base class's create also gives the quad version, which is the one that draws.
    EXPECT_NE(nullptr, dynamic_cast<ParticleSystemQuad*>(system));
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(40, c.maxParticles);
    EXPECT_FLOAT_EQ(0.75f, c.duration);
    // Follows from emitterType 1 in the file, as Grouped below follows from positionType 2.
    EXPECT_EQ(ParticleConfig::Mode::Radius, c.mode);
    EXPECT_EQ(ParticleConfig::PositionType::Grouped, c.positionType);
    EXPECT_EQ(Vec2(120, 80), system->getPosition());  // the file places it
    EXPECT_EQ(Vec2(6, 7), c.sourcePositionVar);
    EXPECT_FLOAT_EQ(20.0f, c.emissionRate);  // no rate given: maxParticles / life
    EXPECT_FLOAT_EQ(2.0f, c.life);
    EXPECT_FLOAT_EQ(0.5f, c.lifeVar);
    EXPECT_FLOAT_EQ(10.0f, c.angleVar);
    EXPECT_EQ(Vec2(1, -50), c.gravity);
    EXPECT_FLOAT_EQ(3.0f, c.speedVar);
    EXPECT_FLOAT_EQ(4.0f, c.radialAccel);
    EXPECT_FLOAT_EQ(5.0f, c.tangentialAccel);
    // The file's maximum radius is where a particle starts and its minimum radius is where it
    // ends.
    EXPECT_FLOAT_EQ(100.0f, c.startRadius);
    EXPECT_FLOAT_EQ(8.0f, c.startRadiusVar);
    EXPECT_FLOAT_EQ(10.0f, c.endRadius);
    EXPECT_FLOAT_EQ(45.0f, c.rotatePerSecond);
    EXPECT_FLOAT_EQ(16.0f, c.startSize);
    // The negative size is kept as the file gives it, not raised to 0, so later code can still
    // tell it from a real size.
    EXPECT_FLOAT_EQ(-1.0f, c.endSize);
    EXPECT_FLOAT_EQ(15.0f, c.startSpin);
    EXPECT_FLOAT_EQ(90.0f, c.endSpin);
    EXPECT_FLOAT_EQ(0.5f, c.startColor.g);
    EXPECT_FLOAT_EQ(0.1f, c.startColorVar.b);
    EXPECT_FLOAT_EQ(0.0f, c.endColor.a);
    // Codes 770 and 1 in the file; the table in the blend test below covers the other pairs.
    EXPECT_EQ(BlendFunc::ADDITIVE, c.blend);
    EXPECT_TRUE(system->isAutoRemoveOnFinish());
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(nullptr, system->getTexture());
    EXPECT_TRUE(log.contains("no picture"));
}

TEST_F(ParticleTest, FileTexturesComeFromTheFilesFolderAndCanBeReplaced)
{
    ParticleSystem* sparkle = ParticleSystemQuad::create("particle/dec.plist");
    ASSERT_NE(nullptr, sparkle);
    ASSERT_NE(nullptr, sparkle->getTexture());
    // Equal pointers, not just equal pictures: the system shares the cache's texture, found in the
    // folder of the plist.
    EXPECT_EQ(sparkle->getTexture(), TextureCache::getInstance()->addImage("particle/sparkle.png"));
    EXPECT_EQ(BlendFunc::ADDITIVE, sparkle->getBlendFunc());
    EXPECT_EQ(ParticleConfig::kDurationInfinity, sparkle->getDuration());

    Texture2D* star = TextureCache::getInstance()->addImage("particle/star.png");
    ASSERT_NE(nullptr, star);
    sparkle->setTexture(star);
    EXPECT_EQ(star, sparkle->getTexture());
}

TEST(ParticleBlendTest, FactorCodesMapToOurPremultipliedModes)
{
    struct Case {
        int src, dst;
        BlendFunc expected;
    };
    // Source codes 770 and 1 lead to the same mode, with 771 as well as with 1 as the destination.
    // An unknown source falls back to normal even where the destination is known.
    const Case cases[] = {
        {770, 771, BlendFunc::NORMAL},   {1, 771, BlendFunc::NORMAL},  {770, 1, BlendFunc::ADDITIVE},
        {1, 1, BlendFunc::ADDITIVE},     {1, 0, BlendFunc::COPY},      {0, 771, BlendFunc::ERASE},
        {12345, 1, BlendFunc::NORMAL},  // unknown: logged, normal
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ParticleConfig::blendFromCodes(c.src, c.dst)) << c.src << "," << c.dst;
}

TEST_F(ParticleTest, ASeededRunIsDeterministic)
{
    // Plays the effect once from a given seed and returns the raw particle state with the drawn
    // pixels, so two runs can be compared bit for bit.
    auto run = [this](uint64_t seed) {
        // Seeded before the system is made, so that random draws during its creation are covered
        // too.
        seedRandom(seed);
        ParticleSystem* system = ParticleSystemQuad::create("particle/finish.plist");
        system->setPosition(160, 100);
        scene->addChild(system);
        runFor(0.4f);
        std::vector<float> state;
        // Nine floats for each particle; the size check below counts on that number.
        for (const Particle& p : system->getParticles())
            state.insert(state.end(), {p.position.x, p.position.y, p.size, p.rotation, p.color.r, p.color.g,
                                       p.color.b, p.color.a, p.timeToLive});
        labeltest::Pixels pixels = labeltest::drawNode(system, 320, 320);
        // Takes the system out so the next run starts in the same empty scene. The state and
        // pixels are copies by now, and system must not be used after this.
        system->removeFromParent();
        return std::make_pair(state, pixels.rgba);
    };
    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    // At nine floats each, more than 180 values means more than 20 particles, so the comparisons
    // are not made on nearly nothing.
    ASSERT_GT(first.first.size(), 9u * 20);
    EXPECT_EQ(first.first, again.first);
    EXPECT_EQ(first.second, again.second);
    EXPECT_NE(first.first, other.first);
    // Something was drawn.
    size_t inked = 0;
    // Starts at byte 3 and steps by 4, so it counts pixels whose alpha is not 0.
    for (size_t i = 3; i < first.second.size(); i += 4)
        inked += first.second[i] != 0;
    EXPECT_GT(inked, 100u);
}

TEST_F(ParticleTest, AFiniteSystemWithAutoRemoveGoesAfterDurationPlusLife)
{
    ParticleConfig config = still(0.5f, 0.5f);
    // Made before the flag is set, so the two systems differ in nothing but the auto-removal.
    ParticleSystemQuad* keeps = ParticleSystemQuad::createWithConfig(config);
    config.autoRemoveOnFinish = true;
    RefPtr<ParticleSystemQuad> goes(ParticleSystemQuad::createWithConfig(config));  // looked at after it goes
    scene->addChild(keeps);
    scene->addChild(goes.get());

    runFor(0.3f);
    EXPECT_TRUE(goes->isActive());
    // After 0.3 s about 0.3 * 20 = 6 have been born and none has reached its life of 0.5 s; the
    // check leaves room for frame rounding.
    EXPECT_GT(goes->getParticleCount(), 3u);
    // Now at 0.55 s, just past the duration of 0.5 s.
    runFor(0.25f);  // emission over, particles still alive
    EXPECT_FALSE(goes->isActive());
    EXPECT_GT(goes->getParticleCount(), 0u);
    EXPECT_EQ(scene, goes->getParent());
    // A particle born near 0.5 s lives until about 1.0 s, so at 0.95 s the system must still be in
    // the scene.
    runFor(0.4f);  // 0.95 s
    EXPECT_EQ(scene, goes->getParent());
    runFor(0.1f);  // 1.05 s: the last one has died
    EXPECT_EQ(nullptr, goes->getParent());
    EXPECT_EQ(scene, keeps->getParent());
    // It finished in the same way but stays, as nothing asked for its removal.
    EXPECT_TRUE(keeps->isFinished());
}

TEST_F(ParticleTest, StopEndsTheEmissionAndResetStartsAgain)
{
    // A duration of -1 makes it emit without end, so only stopSystem can end the emission.
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(still(-1, 0.5f));
    scene->addChild(system);
    runFor(1.0f);
    EXPECT_TRUE(system->isActive());
    const size_t steady = system->getParticleCount();
    EXPECT_GE(steady, 9u);
    EXPECT_LE(steady, 11u);  // 20 a second living half a second

    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // Shorter than the life of 0.5 s: the older particles have died and the younger ones may
    // remain. The next 0.3 s brings it to 0.6 s, when none can be left.
    runFor(0.3f);
    EXPECT_LT(system->getParticleCount(), steady);
    runFor(0.3f);
    EXPECT_EQ(0u, system->getParticleCount());
    EXPECT_EQ(scene, system->getParent());  // no auto-removal asked for

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    runFor(0.2f);
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleTest, PositionTypesDecideWhatParticlesFollow)
{
    struct Case {
        ParticleConfig::PositionType type;
        // The emitter moves 30 to the right after the birth. A free or relative particle stays
        // behind, at -30 as the emitter sees it, while a grouped one moves along.
        Vec2 afterEmitterMoves;  // in the emitter's space
        // Then the parent moves up by 40. Only the free particle stays where it was in the world
        // and so appears 40 lower; the other two are carried with the parent.
        Vec2 afterParentMoves;
    };
    const Case cases[] = {
        {ParticleConfig::PositionType::Free, Vec2(-30, 0), Vec2(-30, -40)},
        {ParticleConfig::PositionType::Relative, Vec2(-30, 0), Vec2(-30, 0)},
        {ParticleConfig::PositionType::Grouped, Vec2(0, 0), Vec2(0, 0)},
    };
    for (const Case& c : cases) {
        Node* holder = Node::create();
        scene->addChild(holder);
        // One birth, and a life of 10 s so that the particle outlasts the test.
        ParticleConfig config = still(0.06f, 10);
        config.positionType = c.type;
        ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
        system->setPosition(50, 50);
        holder->addChild(system);
        runFor(0.1f);
        ASSERT_EQ(1u, system->getParticleCount());
        // A reference into the system's own list. It stays good because no frame runs until the
        // checks are done, so the results change through the nodes' moves alone.
        const Particle& p = system->getParticles()[0];
        EXPECT_EQ(Vec2(0, 0), system->particlePositionInNode(p));
        system->setPosition(80, 50);
        EXPECT_EQ(c.afterEmitterMoves, system->particlePositionInNode(p)) << int(c.type);
        holder->setPosition(0, 40);
        EXPECT_EQ(c.afterParentMoves, system->particlePositionInNode(p)) << int(c.type);
        // Removes the system with its holder, so each case starts in an empty scene.
        holder->removeFromParent();
    }
}

TEST_F(ParticleTest, RadiusModeCirclesTheEmitterFromMaxToMinRadius)
{
    ParticleConfig config = still(0.06f, 1.0f);
    config.mode = ParticleConfig::Mode::Radius;
    config.startRadius = 100;
    config.endRadius = 20;
    config.rotatePerSecond = 90;
    ParticleSystemQuad* system = ParticleSystemQuad::createWithConfig(config);
    scene->addChild(system);
    runFor(0.1f);
    ASSERT_EQ(1u, system->getParticleCount());
    // Looks the particle up afresh on each call, because frames run between the two readings.
    auto distance = [&system] {
        const Vec2 p = system->getParticles()[0].position;
        return std::sqrt(p.x * p.x + p.y * p.y);
    };
    const float early = distance();
    // Born at 0.05 s, it is 0.05 s old now. The radius shrinks by 100 - 20 = 80 in its one second
    // of life, so it is 100 - 80 * 0.05 = 96.
    EXPECT_NEAR(96, early, 2.0f);
    runFor(0.5f);
    // At an age of 0.55 s the radius is 100 - 80 * 0.55 = 56; the tolerance covers frame rounding.
    EXPECT_NEAR(56, distance(), 2.0f);
}

TEST_F(ParticleTest, AMissingOrBrokenFileGivesASystemThatNeverEmits)
{
    // The text breaks off after a key, with its value and the closing tags missing.
    const std::string broken = writeFile("broken.plist", "<plist><dict><key>maxParticles</key>");
    for (const std::string& file : {std::string("particle/nothing_here.plist"), broken}) {
        platformtest::LogCapture log;
        ParticleSystem* system = ParticleSystemQuad::create(file);
        // Even a failed load gives a system, so callers can add it, run it and draw it without a
        // null check.
        ASSERT_NE(nullptr, system) << file;
        EXPECT_FALSE(log.lines().empty()) << file;
        scene->addChild(system);
        runFor(0.5f);
        EXPECT_EQ(0u, system->getParticleCount());
        EXPECT_FALSE(system->isActive());
        // Nothing is checked on the pixels; drawing a system with no particles just has to work.
        labeltest::drawNode(system, 16, 16);
        system->removeFromParent();
    }
}

// A particle whose drawn life is 0 is not born, so with a huge rate the pool
// never filled and one frame tried births without end (the frame never
// ended). A frame tries at most a pool's worth; a huge rate with a real life
// fills the pool in one frame and no more.
TEST_F(ParticleTest, AHugeRateTriesAtMostAPoolOfBirthsAFrame)
{
    // 3e38 is still finite, as a float reaches about 3.4e38, but it asks for far more births than
    // an integer can count. Infinity covers the case where even the arithmetic on the rate is no
    // longer finite.
    for (float rate : {3e38f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(rate);
        // With a life of 0 every birth fails, so the particle count never grows and cannot be what
        // ends the loop.
        ParticleConfig stillborn = still(-1, 0);
        stillborn.emissionRate = rate;
        ParticleSystemQuad* never = ParticleSystemQuad::createWithConfig(stillborn);
        scene->addChild(never);
        // With a life of 1 s births succeed, and the pool of 50 set in still() becomes the limit.
        ParticleConfig living = still(-1, 1);
        living.emissionRate = rate;
        ParticleSystemQuad* full = ParticleSystemQuad::createWithConfig(living);
        scene->addChild(full);
        // More than one frame, so births left over from the first must not pile up and stall the
        // later ones.
        stepFrames(3);
        // Failing to give birth does not end an endless system; it stays active with no particles.
        EXPECT_TRUE(never->isActive());
        EXPECT_EQ(0u, never->getParticleCount());
        EXPECT_EQ(static_cast<size_t>(living.maxParticles), full->getParticleCount());
        never->removeFromParent();
        full->removeFromParent();
    }
}
