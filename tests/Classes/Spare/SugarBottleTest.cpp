// The sugar bottle: its parts, the pour that tips it and sprinkles sugar
// into its parent, and the lid's flight off and back.
#include <gtest/gtest.h>

#include <vector>

#include "GameDefine.h"
#include "Spare/SugarBottle.h"
#include "SpareTest.h"
#include "kiln/clip/ClippingNode.h"
#include "kiln/node/Layer.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

namespace {

// Drives a sugar bottle through its pour by stepping the clock and reading its parts at chosen
// moments. The bottle stands in the layer, and the falling sugar is looked for among that layer's
// children, beside the bottle and not inside it. initSugar has to come before pourSugar, and the
// bottle needs a parent by then; otherwise the pour is refused with a log message.
class SugarBottleTest : public SpareTest {
protected:
    void SetUp() override
    {
        SpareTest::SetUp();
        // The scene is started before the bottle is made, because the bottle is added to the layer
        // that the base fixture provides.
        startScene();
        bottle = SugarBottle::create();
        bottle->setPosition(300, 400);
        layer->addChild(bottle);
    }
    // Searches the direct children of the layer only, so sugar attached to the bottle itself would
    // not be counted.
    std::vector<ParticleSystem*> sugarFalling() const
    {
        std::vector<ParticleSystem*> found;
        for (Node* child : layer->getChildren())
            if (auto* p = dynamic_cast<ParticleSystem*>(child))
                found.push_back(p);
        return found;
    }

    SugarBottle* bottle = nullptr;
};

TEST_F(SugarBottleTest, TheBottleStandsLidOnWithItsFlavourLabels)
{
    EXPECT_EQ(bottle->getCupBackSprite()->getLocalZOrder(), 0);
    EXPECT_EQ(bottle->getSugarClip()->getLocalZOrder(), 0);
    EXPECT_EQ(bottle->getSugarClip()->getPosition(), Vec2(0, -21));
    EXPECT_FLOAT_EQ(bottle->getSugarClip()->getAlphaThreshold(), 0.5f);
    // The lid at 4 lies between the sugar clip at 0 and the cup front at 5, and the cup label at 6
    // comes on top.
    EXPECT_EQ(bottle->getLidSprite()->getLocalZOrder(), 4);
    EXPECT_EQ(bottle->getLidSprite()->getPosition(), Vec2(0.5f, 82));
    EXPECT_EQ(bottle->getCupFrontSprite()->getLocalZOrder(), 5);
    EXPECT_EQ(bottle->getSugarSprite(), nullptr);

    // Flavours count from 0 but their pictures from 1, so flavour 1 shows 2.png on the sugar and
    // on both labels.
    bottle->initSugar(1);
    EXPECT_EQ(bottle->getFlavor(), 1);
    EXPECT_EQ(bottle->getSugarSprite()->getParent(), bottle->getSugarClip());
    EXPECT_TRUE(shows(bottle->getSugarSprite(), "flavor/taste/2.png"));
    EXPECT_TRUE(shows(bottle->getCupLabelSprite(), "taste_brand/2.png"));
    EXPECT_EQ(bottle->getCupLabelSprite()->getLocalZOrder(), 6);
    EXPECT_EQ(bottle->getCupLabelSprite()->getPosition(), Vec2(0, -12));
    EXPECT_TRUE(shows(bottle->getLidLabelSprite(), "taste_brand1/2.png"));
    EXPECT_EQ(bottle->getLidLabelSprite()->getParent(), bottle->getLidSprite());
    EXPECT_EQ(bottle->getLidLabelSprite()->getPosition(), Vec2(55, 33));
}

TEST_F(SugarBottleTest, APourTipsTheBottleSprinklesSugarBelowAndCoversItAgain)
{
    bottle->initSugar(0);
    bottle->pourSugar();
    // At 60 frames a second the tip of 0.5 s takes 30 frames. After 29 there must be no sugar yet;
    // the next frame completes the turn and releases it.
    stepFrames(29);
    EXPECT_TRUE(sugarFalling().empty());
    stepFrames(1);  // tipped by 120 degrees in 0.5 s
    EXPECT_FLOAT_EQ(bottle->getRotation(), 120);
    std::vector<ParticleSystem*> sugar = sugarFalling();
    ASSERT_EQ(sugar.size(), 1u);
    EXPECT_EQ(sugar[0]->getFile(), "particle/poursugar.plist");
    EXPECT_EQ(sugar[0]->getTexture(),
              TextureCache::getInstance()->addImage("content/make/flavor/cottoncandy_particle/particle1.png"));
    // The spout is a fixed point in the cup back's own space. It is converted through world space
    // after the tip, so the expected place includes the turn of 120 degrees.
    Vec2 spout = layer->convertToNodeSpace(bottle->getCupBackSprite()->convertToWorldSpace(Vec2(97, 193)));
    EXPECT_NEAR(sugar[0]->getPositionX(), spout.x, 1e-3);
    EXPECT_NEAR(sugar[0]->getPositionY(), spout.y, 1e-3);
    EXPECT_EQ(countEffect("sound/add_powder.mp3"), 1);

    runFor(1.0f);
    // By 1.5 s the sugar has shrunk to 0.6 by 0.5 and risen to y 40.
    EXPECT_FLOAT_EQ(bottle->getSugarSprite()->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(bottle->getSugarSprite()->getScaleY(), 0.5f);
    EXPECT_EQ(bottle->getSugarSprite()->getPosition(), Vec2(0, 40));
    // The lid flew off towards the upper right and hid.
    runFor(0.5f);
    EXPECT_FALSE(bottle->getLidSprite()->isVisible());
    // The lid has moved by one whole visible size from its rest at (0.5, 82).
    EXPECT_EQ(bottle->getLidSprite()->getPosition(), Vec2(0.5f + visibleSize.width, 82 + visibleSize.height));
    EXPECT_FLOAT_EQ(bottle->getRotation(), 120);  // still tipped at 2 s
    runFor(0.5f);
    // At 2.5 s the bottle may be part of the way back, so only an angle above zero is required.
    EXPECT_GT(bottle->getRotation(), 0);
    runFor(0.3f);  // 2.8 s: upright again, the lid on its way back
    EXPECT_FLOAT_EQ(bottle->getRotation(), 0);
    EXPECT_TRUE(bottle->getLidSprite()->isVisible());
    runFor(2.0f);
    // The lid has travelled out and back, so its place is compared with a small tolerance for
    // rounding.
    EXPECT_NEAR(bottle->getLidSprite()->getPositionX(), 0.5f, 1e-3);
    EXPECT_NEAR(bottle->getLidSprite()->getPositionY(), 82, 1e-3);
    EXPECT_TRUE(sugarFalling().empty()) << "the finite sprinkle removes itself";
}

TEST_F(SugarBottleTest, EachPourRaisesTheShrunkSugarFurther)
{
    bottle->initSugar(0);
    bottle->pourSugar();
    // Five seconds outlast the whole pour, so the second one starts with the bottle upright and
    // the lid back on.
    runFor(5.0f);
    bottle->pourSugar();
    runFor(5.0f);
    EXPECT_FLOAT_EQ(bottle->getSugarSprite()->getScaleX(), 0.6f);
    EXPECT_FLOAT_EQ(bottle->getSugarSprite()->getScaleY(), 0.5f);
    // The rise is added with each pour, 40 + 40 = 80, whereas the scale is a fixed target and
    // stays at 0.6 by 0.5.
    EXPECT_NEAR(bottle->getSugarSprite()->getPositionY(), 80, 1e-3);

    // Opened twice, the lid goes twice as far.
    bottle->openLid();
    // The second call comes before any frame has run, and its move adds to the first instead of
    // replacing it.
    bottle->openLid();
    runFor(2.0f);
    EXPECT_NEAR(bottle->getLidSprite()->getPositionX(), 0.5f + 2 * visibleSize.width, 1e-2);
    EXPECT_NEAR(bottle->getLidSprite()->getPositionY(), 82 + 2 * visibleSize.height, 1e-2);
}

TEST_F(SugarBottleTest, PouringNeedsTheSugarAndAParent)
{
    bottle->pourSugar();  // no initSugar
    runFor(1.0f);
    EXPECT_EQ(bottle->getRotation(), 0);
    EXPECT_TRUE(bottle->getLidSprite()->isVisible());
    EXPECT_TRUE(sugarFalling().empty());

    SugarBottle* loose = SugarBottle::create();
    loose->initSugar(0);
    loose->pourSugar();  // no parent to take the particles
    // No action is running, so the refusal comes before the bottle starts to tip.
    EXPECT_EQ(loose->getNumberOfRunningActions(), 0u);
    // One message for each refused call: the one without sugar and the one without a parent.
    EXPECT_EQ(countLogged("SugarBottle::pourSugar needs"), 2);
    EXPECT_EQ(countEffect("sound/add_powder.mp3"), 0);
}

}  // namespace
