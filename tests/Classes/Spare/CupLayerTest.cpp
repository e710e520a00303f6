// The drink cup: its layers, the filling's level and stream, the finished
// drink, the lid's jump and the snapshot of the filling.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Spare/CupLayer.h"
#include "SpareTest.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/image/Image.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

// Checks a drink cup from an empty node to a finished drink: its stacked sprites, the filling that
// slides behind a clip, the stream that pours it, the lid and the saved picture. The filling's
// height drives much of this: the level is a number of points, the percentage is derived from it,
// and the sprite is shifted down by what is missing. A cup can be made bare or dressed, since
// several operations create the parts they need while others do nothing without them. Pouring is
// checked frame by frame, because the level changes by a fixed amount each frame.
class CupLayerTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        startScene();
    }
    CupLayer* makeCup(bool dressed = true)
    {
        CupLayer* cup = CupLayer::create();
        cup->setPosition(320, 480);
        layer->addChild(cup);
        if (dressed)
            cup->initWithIndex(0);
        return cup;
    }
    // Streams are found by their child name and returned in child order. A child of that name that
    // is no particle system gives a null entry, so a caller should check before using it.
    static std::vector<ParticleSystem*> streams(CupLayer* cup)
    {
        std::vector<ParticleSystem*> found;
        for (Node* child : cup->getChildren())
            if (child->getName() == "juice_stream")
                found.push_back(dynamic_cast<ParticleSystem*>(child));
        return found;
    }
    // The colour of one pixel of the saved snapshot (row 0 at the top).
    std::vector<int> snapshotPixel(int x, int y, Size* size = nullptr)
    {
        Image* image = new Image();
        std::vector<int> rgba;
        // If the file cannot be loaded the result stays empty, and the size is left untouched; the
        // image is released either way.
        if (image->initWithImageFile(writablePath() + "water.png")) {
            // Four bytes per pixel, row by row: in a picture 200 wide, pixel (100, 225) begins at
            // byte (225 * 200 + 100) * 4 = 180400. The coordinates are not checked against the
            // picture's size.
            const uint8_t* p = image->getData() + (y * image->getWidth() + x) * 4;
            rgba = {p[0], p[1], p[2], p[3]};
            if (size)
                *size = Size(static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight()));
        }
        image->release();
        return rgba;
    }
};

TEST_F(CupLayerTest, DressingBuildsTheCupInItsLayers)
{
    CupLayer* cup = makeCup();
    struct Layered {
        Sprite* sprite;
        int z;
        const char* picture;
    };
    // The order matters for the drawing: the back pieces stay at 2 or lower and the front pieces
    // at 10 or higher, which leaves room between them for the stream at 4 and the filling at 5.
    const Layered layers[] = {
        {cup->getShadowSprite(), 0, "cup/cup_shadow.png"},    {cup->getCupBackSprite(), 2, "cup/cup_down.png"},
        {cup->getCupFrontSprite(), 10, "cup/cup_on.png"},     {cup->getLidBackSprite(), 1, "cup/cup_lio_down.png"},
        {cup->getLidFrontSprite(), 11, "cup/cup_lio_on.png"}, {cup->getPatternSprite(), 12, "cup/pattern/1.png"},
    };
    for (const Layered& l : layers) {
        ASSERT_NE(l.sprite, nullptr) << l.picture;
        EXPECT_EQ(l.sprite->getParent(), cup) << l.picture;
        EXPECT_EQ(l.sprite->getLocalZOrder(), l.z) << l.picture;
        EXPECT_TRUE(shows(l.sprite, l.picture)) << l.picture;
        EXPECT_EQ(l.sprite->getPosition(), Vec2::ZERO) << l.picture;
    }
    EXPECT_EQ(cup->getContentSize(), Size(220, 320));
    EXPECT_EQ(cup->getWaterSprite(), nullptr);
    EXPECT_EQ(cup->getStrawSprite(), nullptr);

    Sprite* pattern = cup->getPatternSprite();
    // Indexes count from 0 and picture files from 1, so index 1 shows 2.png. The existing sprite
    // gets the new picture and is not replaced.
    cup->updatePattern(1);
    EXPECT_EQ(cup->getPatternSprite(), pattern);
    EXPECT_TRUE(shows(pattern, "cup/pattern/2.png"));
    CupLayer* bare = makeCup(false);
    // A cup that was never dressed has no pattern sprite, so this call has to create one, at the
    // same z-order.
    bare->updatePattern(1);
    ASSERT_NE(bare->getPatternSprite(), nullptr);
    EXPECT_EQ(bare->getPatternSprite()->getLocalZOrder(), 12);
}

// One request for a level: the percentage asked for, the percentage kept, the resulting height of
// the filling sprite, and whether a child named "bubble" survives the call.
struct LevelCase {
    int asked;
    int percent;
    float y;
    bool bubbleStays;
};

TEST_F(CupLayerTest, ShowingTheFillingMakesTheClipOnceAndTheLevelIsClamped)
{
    CupLayer* cup = makeCup();
    cup->showWater(0);
    ClippingNode* clip = cup->getWaterClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    EXPECT_TRUE(shows(clip->getStencil(), "cup/cup_mask.png"));
    EXPECT_EQ(cup->getWaterSprite()->getParent(), clip);
    EXPECT_EQ(cup->getWaterIndex(), 0);
    EXPECT_EQ(cup->getWaterBasePosition(), Vec2::ZERO);
    EXPECT_EQ(cup->getWaterLevel(), 300);

    Sprite* filling = cup->getWaterSprite();
    cup->showWater(1);
    EXPECT_EQ(cup->getWaterClip(), clip);
    EXPECT_EQ(cup->getWaterSprite(), filling);
    EXPECT_TRUE(shows(filling, "slushy/2.png"));

    // The picture is 300 high and y is the missing part below the base: 40 percent is 120 points,
    // so y is 120 - 300 = -180. Both -5 and 0 end at 0 percent, but only the request below zero
    // removes the bubble.
    const LevelCase cases[] = {
        {150, 100, 0, true},
        {-5, 0, -300, false},
        {0, 0, -300, true},
        {40, 40, -180, true},
    };
    for (const LevelCase& c : cases) {
        // Each round gets a fresh bubble, because the round with -5 takes its bubble away; the
        // call at the end clears one that stayed.
        Node* bubble = Node::create();
        clip->addChild(bubble, 0, "bubble");
        cup->setWaterPercent(c.asked);
        EXPECT_EQ(cup->getPercent(), c.percent) << c.asked;
        EXPECT_EQ(filling->getPosition(), Vec2(0, c.y)) << c.asked;
        EXPECT_EQ(bubble->getParent() != nullptr, c.bubbleStays) << c.asked;
        bubble->removeFromParent();
    }
}

TEST_F(CupLayerTest, PouringFillsFrameByFrameWhileTheStreamGoesOn)
{
    CupLayer* cup = makeCup();
    cup->showWater(0);
    cup->setWaterPercent(0);
    cup->setStreamPoint(Vec2(30, 200));
    // The speed is in points per frame: 5 points fill the 300 of the picture in 60 frames.
    cup->addWater(5);
    std::vector<ParticleSystem*> started = streams(cup);
    ASSERT_EQ(started.size(), 1u);
    ParticleSystem* stream = started[0];
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getLocalZOrder(), 4);
    EXPECT_EQ(stream->getPosition(), Vec2(30, 200));
    EXPECT_EQ(stream->getFile(), "particle/juice2.plist");
    EXPECT_EQ(stream->getTexture(), TextureCache::getInstance()->addImage("content/make/machine/grain/1.png"));

    stepFrames(59);
    // After 59 frames the level is 295 of 300, or 98.33 percent, and the fraction is dropped.
    EXPECT_EQ(cup->getPercent(), 98);
    EXPECT_TRUE(cup->isUpdateScheduled());
    stepFrames(1);
    EXPECT_EQ(cup->getPercent(), 100);
    EXPECT_EQ(cup->getWaterSprite()->getPosition(), Vec2::ZERO);
    EXPECT_FALSE(cup->isUpdateScheduled());
    runFor(0.5f);
    // Reaching the top stops the update but not the stream; that goes on until pauseAddWater
    // removes it.
    EXPECT_EQ(streams(cup).size(), 1u);
    EXPECT_TRUE(stream->isActive());

    // A speed of 0 keeps the step running; a negative one drains.
    cup->pauseAddWater();
    cup->setWaterPercent(50);
    cup->addWater(0);
    runFor(1.0f);
    EXPECT_TRUE(cup->isUpdateScheduled());
    EXPECT_EQ(cup->getPercent(), 50);
    cup->pauseAddWater();
    // Half full is 150 points, so at 10 points a frame the cup is empty after 15 frames, well
    // within the 30 that run here. The level stops at 0 and the update ends by itself.
    cup->addWater(-10);
    runFor(0.5f);
    EXPECT_EQ(cup->getPercent(), 0);
    EXPECT_EQ(cup->getWaterLevel(), 0);
    EXPECT_FALSE(cup->isUpdateScheduled());
}

TEST_F(CupLayerTest, EachResumeAddsAStreamAndAPauseRemovesTheFirst)
{
    CupLayer* cup = makeCup();
    cup->showWater(1);
    cup->resumeAddWater();
    cup->resumeAddWater();
    std::vector<ParticleSystem*> both = streams(cup);
    ASSERT_EQ(both.size(), 2u);
    cup->pauseAddWater();
    EXPECT_FALSE(cup->isUpdateScheduled());
    // A pause takes away one stream, the older one, so two resumes need two pauses before the cup
    // has none left.
    EXPECT_EQ(streams(cup), std::vector<ParticleSystem*>{both[1]});

    // Before any filling the grain is number 0, which does not exist: the
    // stream keeps its own picture.
    CupLayer* empty = makeCup();
    clearLog();
    empty->resumeAddWater();
    ParticleSystem* own = streams(empty).at(0);
    ASSERT_NE(own->getTexture(), nullptr);
    // Comparing with false turns the test round: it passes when the texture's key does contain
    // juice_drop.png.
    EXPECT_EQ(TextureCache::getInstance()->getKeyForTexture(own->getTexture()).find("juice_drop.png") ==
                  std::string::npos,
              false);
    EXPECT_EQ(countLogged("content/make/machine/grain/0.png"), 1);
}

TEST_F(CupLayerTest, TheFinishedDrinkGetsItsLidAStrawAndAFullCup)
{
    CupLayer* cup = makeCup(false);
    cup->showWater(0);
    cup->setWaterPercent(30);
    // The cup was never dressed and is 30 percent full, so the lid, the straw and the missing 70
    // percent all come from this one call. With false the straw is mirrored.
    cup->showFinished(false);
    ASSERT_NE(cup->getLidBackSprite(), nullptr);
    EXPECT_EQ(cup->getLidBackSprite()->getLocalZOrder(), 1);
    EXPECT_EQ(cup->getLidFrontSprite()->getLocalZOrder(), 11);
    Sprite* straw = cup->getStrawSprite();
    ASSERT_NE(straw, nullptr);
    EXPECT_EQ(straw->getAnchorPoint(), Vec2(0.95f, 0));
    EXPECT_EQ(straw->getPosition(), Vec2(0, 120));
    EXPECT_EQ(straw->getLocalZOrder(), 12);
    EXPECT_EQ(straw->getScaleX(), -1);
    EXPECT_EQ(cup->getPercent(), 100);
    EXPECT_EQ(cup->getWaterSprite()->getPosition(), Vec2::ZERO);

    Sprite* lid = cup->getLidBackSprite();
    cup->showFinished(true);
    // A second call reuses the straw and the lid, so repeating it does not stack up duplicates.
    EXPECT_EQ(cup->getStrawSprite(), straw);
    EXPECT_EQ(cup->getLidBackSprite(), lid);
    EXPECT_EQ(straw->getScaleX(), -1);  // true leaves the mirror as it was
}

TEST_F(CupLayerTest, TheCupSlidesAsideWhileTheLidJumpsOffAndBackOn)
{
    CupLayer* cup = makeCup();
    cup->showOpenLid(true);
    runFor(0.25f);
    // Half way along, the jump is at its top: 100 above the straight line.
    EXPECT_NEAR(cup->getLidFrontSprite()->getPositionY(), -125 + 100, 1);
    runFor(0.25f);
    EXPECT_EQ(cup->getPosition(), Vec2(220, 480));
    // The lid's place is relative to the cup, which has itself moved 100 to the left; on the
    // screen the lid ends at (470, 230).
    EXPECT_EQ(cup->getLidBackSprite()->getPosition(), Vec2(250, -250));
    EXPECT_EQ(cup->getLidFrontSprite()->getPosition(), Vec2(250, -250));
    cup->showOpenLid(false);
    runFor(0.5f);
    EXPECT_EQ(cup->getPosition(), Vec2(320, 480));
    EXPECT_EQ(cup->getLidFrontSprite()->getPosition(), Vec2::ZERO);
}

TEST_F(CupLayerTest, TheSnapshotHoldsTheFillingWithItsFadedCopies)
{
    CupLayer* plain = makeCup();
    plain->showWater(1);
    plain->saveWaterImage();
    Size size;
    // Row 225 from the top is 75 above the bottom edge. The upper half of the filling covers the
    // lower 150 rows of the picture, so this pixel is filled while row 75 stays clear.
    std::vector<int> alone = snapshotPixel(100, 225, &size);
    EXPECT_EQ(size, Size(200, 300));
    ASSERT_EQ(alone.size(), 4u);
    EXPECT_EQ(alone[3], 255);
    EXPECT_EQ(snapshotPixel(100, 75)[3], 0);  // a centred filling: its upper half only

    CupLayer* changed = makeCup();
    changed->showWater(0);
    changed->updateWater(0);  // the same flavour: no copy
    EXPECT_EQ(changed->getWaterClip()->getChildrenCount(), 1u);
    // A change of flavour leaves a copy of the old filling in the clip as a second child, which
    // fades to an opacity of 50 and stays there.
    changed->updateWater(1);
    EXPECT_EQ(changed->getWaterIndex(), 1);
    ASSERT_EQ(changed->getWaterClip()->getChildrenCount(), 2u);
    runFor(2.0f);
    EXPECT_EQ(changed->getWaterClip()->getChildren()[1]->getOpacity(), 50);
    // With the first snapshot deleted, the pixel read below can come only from the second save.
    std::filesystem::remove(writablePath() + "water.png");
    changed->saveWaterImage();
    std::vector<int> tinted = snapshotPixel(100, 225);
    ASSERT_EQ(tinted.size(), 4u);
    // Both cups now hold flavour 1, so the remaining copy of flavour 0 is what makes the colours
    // differ.
    EXPECT_NE(tinted, alone) << "the faint copy of the old filling is in the picture";
}

TEST_F(CupLayerTest, OperationsBeforeTheirPartsExistChangeNothing)
{
    CupLayer* cup = makeCup(false);
    // The percentage is clamped even when there is no filling to move.
    cup->setWaterPercent(-5);
    EXPECT_EQ(cup->getPercent(), 0);
    cup->showOpenLid(true);  // the cup moves, there is no lid to jump
    cup->saveWaterImage();
    cup->addWater(5);
    runFor(0.5f);
    EXPECT_EQ(cup->getPosition(), Vec2(220, 480));
    EXPECT_EQ(cup->getWaterSprite(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(writablePath() + "water.png"));
    EXPECT_EQ(countLogged("no filling to save"), 1);
}

TEST_F(CupLayerTest, AFillingWithoutAPictureStopsPouringWithoutDividing)
{
    CupLayer* cup = makeCup();
    cup->showWater(6);  // no such flavour: an empty picture
    ASSERT_EQ(cup->getWaterSprite()->getContentSize().height, 0);
    // The percentage is the level divided by the picture's height, which is 0 here. The first step
    // has to notice this, log it and end the update.
    cup->addWater(5);
    stepFrames(1);
    EXPECT_EQ(cup->getPercent(), 0);
    EXPECT_FALSE(cup->isUpdateScheduled());
    EXPECT_EQ(countLogged("CupLayer: the drink picture has no height"), 1);
}

TEST_F(CupLayerTest, ChangingAFillingNeverShownMakesTheClipFirst)
{
    CupLayer* cup = makeCup();
    cup->updateWater(1);
    ClippingNode* clip = cup->getWaterClip();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 5);
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.5f);
    Sprite* filling = cup->getWaterSprite();
    EXPECT_EQ(filling->getParent(), clip);
    // The anchor is at the bottom centre and the base at -150, unlike the filling made by
    // showWater, whose base is (0, 0). Code that places the filling must start from the base in
    // use.
    EXPECT_EQ(filling->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(filling->getPosition(), Vec2(0, -150));
    EXPECT_EQ(cup->getWaterIndex(), 1);
    // Full, it shows whole from 150 below the centre to 150 above.
    cup->setWaterPercent(100);
    EXPECT_EQ(filling->getPosition(), Vec2(0, -150));
    cup->setWaterPercent(0);
    // An empty cup is one picture height below the base: -150 - 300 = -450.
    EXPECT_EQ(filling->getPosition(), Vec2(0, -450));
}

}  // namespace
