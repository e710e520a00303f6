// Adding the flour and the caramel to the bowl: the fly-ins, the pours,
// failed drops, an ingredient caught in its flight, the snapshot and the
// tools.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "CaramelMixTest.h"
#include "Depends/Extension/DragNode.h"
#include "GameDefine.h"
#include "GuideLayer.h"
#include "InertiaComponent.h"
#include "Scenes/Caramel/CaramelMixScene.h"
#include "Unit/ContainerNode.h"
#include "Unit/KettleNode.h"
#include "Unit/MixPoint.h"
#include "kiln/base/RefPtr.h"
#include "kiln/base/Trace.h"
#include "kiln/image/Image.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

const std::string kFolder = "content/make/caramel/make2/";

bool shadowShown(const DragNode* node)
{
    const Node* shadow = node->getChildByName("shadow");
    return shadow && shadow->isVisible();
}

// What must hold at which moment after `from`, run in time order.
using Checks = std::vector<std::pair<float, std::function<void()>>>;

}  // namespace

// The bowl rolls in at 0.5 s with the flour, which can be caught in its
// flight, is untouchable for half a second after landing, and then waits;
// the hint comes at 2.0 s. The screen starts no music of its own.
TEST_F(CaramelMixTest, TheBowlRollsInAndTheFlourFliesIn)
{
    startScreen();
    runTo(0.45f);
    EXPECT_EQ(screen->getBowl(), nullptr);
    runTo(0.55f);
    ASSERT_NE(screen->getBowl(), nullptr);
    EXPECT_EQ(countEffect("sound/vo_add_ingredients.mp3"), 1);
    DragNode* flour = screen->getFlour();
    ASSERT_NE(flour, nullptr);
    EXPECT_EQ(screen->getPan(), nullptr) << "one ingredient at a time";
    EXPECT_EQ(flour->getName(), "ingredient");
    EXPECT_EQ(flour->getTag(), 0);
    EXPECT_EQ(flour->getLocalZOrder(), 0);
    EXPECT_EQ(flour->getActionPoint(), Vec2(28, 308));
    EXPECT_EQ(flour->getOrgPosition(), Vec2(450, 790)) << "its place from the start";
    EXPECT_GT(flour->getPositionX(), visibleSize.width) << "off to the lower right";
    EXPECT_TRUE(flour->getTouchEnabled()) << "can be caught in its flight";
    EXPECT_NE(flour->getChildByName("front"), nullptr);
    EXPECT_TRUE(shadowShown(flour));

    runTo(0.97f);
    EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), 0);
    runTo(1.03f);
    EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), 1);
    runTo(1.5f);
    EXPECT_TRUE(flour->getTouchEnabled());
    EXPECT_NEAR(screen->getBowl()->getPositionX(), 320, 0.01f) << "rolled in by 1.5 s";
    EXPECT_EQ(screen->getMixPoint()->getPosition(), Vec2(170, 170));
    runTo(1.7f);
    EXPECT_EQ(flour->getPosition(), Vec2(450, 790));
    EXPECT_FALSE(flour->getTouchEnabled()) << "landed";
    runTo(1.97f);
    EXPECT_EQ(screen->getGuideLayer()->fingerSprite, nullptr);
    runTo(2.03f);
    EXPECT_NE(screen->getGuideLayer()->fingerSprite, nullptr) << "the first hint";
    EXPECT_FLOAT_EQ(screen->getBowl()->getRotation(), -3600.0f);
    EXPECT_FALSE(flour->getTouchEnabled());
    runTo(2.2f);
    EXPECT_TRUE(flour->getTouchEnabled());
    EXPECT_EQ(audio()->musicFile(), "") << "the melting screen's music goes on";
}

// Each pour by its timeline: the sound 1.0 s after the drop, the flour's
// particle or the pan's stream and swirl, the layer shown fully at 3.0 s,
// the thanks ("ingredients_out.mp3") and the end. The pan comes only after
// the flour's whole pour, flies 1.0 s later and takes touches in its flight
// and from its landing.
TEST_F(CaramelMixTest, TheFlourAndThenThePanPourByTheirTimelines)
{
    startScreen();
    runTo(2.2f);
    DragNode* flour = screen->getFlour();
    ASSERT_TRUE(waitTouchable(flour));
    // Held: its pour's end frees it.
    const RefPtr<DragNode> heldFlour(flour);
    dropOnBowl(flour);
    float drop = now();
    EXPECT_TRUE(screen->isPouring());
    EXPECT_EQ(screen->getGuideLayer()->fingerSprite, nullptr) << "the drop takes the hint away";
    Sprite* layer = nullptr;
    for (Node* child : screen->getBatterNode()->getChildren())
        if (shows(child, kFolder + "bowl_flour.png"))
            layer = static_cast<Sprite*>(child);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPosition(), Vec2::ZERO);
    EXPECT_EQ(layer->getLocalZOrder(), 5);
    EXPECT_EQ(layer->getOpacity(), 0);

    Checks flourChecks = {
        {0.95f, [&]() { EXPECT_EQ(countEffect("sound/add_powder.mp3"), 0); }},
        {1.05f,
         [&]() {
             EXPECT_EQ(countEffect("sound/add_powder.mp3"), 1);
             auto* particle = dynamic_cast<ParticleSystem*>(flour->getChildByName("particle"));
             ASSERT_NE(particle, nullptr);
             EXPECT_FLOAT_EQ(particle->getRotation(), 90);
             EXPECT_EQ(particle->getLocalZOrder(), 20);
             EXPECT_LT(particle->getPosition().distance(Vec2(28 - 80, 308 - 165)), 0.01f) << "at the action point";
         }},
        {2.95f, [&]() { EXPECT_LT(layer->getOpacity(), 255); }},
        {3.05f,
         [&]() {
             EXPECT_EQ(layer->getOpacity(), 255);
             EXPECT_EQ(flour->getChildByName("particle"), nullptr);
         }},
        {3.95f, [&]() { EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 0); }},
        {4.05f,
         [&]() {
             EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 1);
             EXPECT_FALSE(screen->isPouring());
             EXPECT_FALSE(flour->getTouchEnabled()) << "not itself";
         }},
        {4.95f,
         [&]() {
             EXPECT_NE(flour->getParent(), nullptr);
             EXPECT_EQ(screen->getPan(), nullptr);
         }},
        {5.05f,
         [&]() {
             EXPECT_EQ(flour->getParent(), nullptr);
             EXPECT_EQ(screen->getAddedCount(), 1);
             ASSERT_NE(screen->getPan(), nullptr);
             EXPECT_TRUE(screen->getPan()->getTouchEnabled());
         }},
        {5.97f, [&]() { EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), 1); }},
        {6.03f, [&]() { EXPECT_EQ(countEffect("sound/ingredients_fly_in.mp3"), 2); }},
        {6.4f, [&]() { EXPECT_TRUE(screen->getPan()->getTouchEnabled()) << "in its flight"; }},
        {6.7f,
         [&]() {
             EXPECT_EQ(screen->getPan()->getPosition(), Vec2(430, 780));
             EXPECT_TRUE(screen->getPan()->getTouchEnabled()) << "and from its landing";
         }},
    };
    for (const auto& [at, check] : flourChecks) {
        runTo(drop + at);
        check();
    }

    DragNode* pan = screen->getPan();
    const RefPtr<DragNode> heldPan(pan);
    EXPECT_EQ(pan->getTag(), 1);
    EXPECT_EQ(pan->getLocalZOrder(), 1);
    EXPECT_EQ(pan->getActionPoint(), Vec2(30, 168));
    EXPECT_NE(dynamic_cast<KettleNode*>(static_cast<ContainerNode*>(pan->getUserData())), nullptr);
    dropOnBowl(pan);
    drop = now();
    const Vec2 centre = screen->getBowl()->getPosition() + Vec2(60, 200);
    Sprite* stream = nullptr;
    Checks panChecks = {
        {0.95f, [&]() { EXPECT_EQ(countEffect("sound/add_water.mp3"), 0); }},
        {1.05f,
         [&]() {
             EXPECT_EQ(countEffect("sound/add_water.mp3"), 1);
             stream = dynamic_cast<Sprite*>(pan->getChildByName("stream"));
             ASSERT_NE(stream, nullptr);
             EXPECT_EQ(stream->getAnchorPoint(), Vec2(0.5f, 0.8f));
             EXPECT_FLOAT_EQ(stream->getRotation(), 40);
             EXPECT_EQ(stream->getLocalZOrder(), 20);
             EXPECT_GT(stream->getNumberOfRunningActions(), 0u);
         }},
        {2.0f,
         [&]() {
             // Half way round the spiral, on the far side of its centre.
             EXPECT_NEAR(pan->getPosition().distance(centre), 42, 3);
             EXPECT_LT(pan->getPositionX(), centre.x);
         }},
        {2.95f, [&]() { EXPECT_LT(screen->getBatterNode()->getChildren().back()->getOpacity(), 255); }},
        {3.05f, [&]() { EXPECT_EQ(childrenShowing(screen->getBatterNode(), kFolder + "bowl_sugar.png"), 1); }},
        {3.25f,
         [&]() {
             EXPECT_GT(stream->getOpacity(), 0);
             EXPECT_LT(stream->getOpacity(), 255);
         }},
        {3.55f,
         [&]() {
             EXPECT_EQ(stream->getOpacity(), 0);
             EXPECT_EQ(stream->getParent(), pan) << "it stays";
         }},
        {4.45f, [&]() { EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 1); }},
        {4.55f, [&]() { EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 2); }},
        {5.45f,
         [&]() {
             EXPECT_NE(pan->getParent(), nullptr);
             EXPECT_EQ(screen->getSpoon(), nullptr);
         }},
        {5.55f,
         [&]() {
             EXPECT_EQ(pan->getParent(), nullptr);
             EXPECT_EQ(screen->getAddedCount(), 2);
             EXPECT_NE(screen->getSpoon(), nullptr);
             EXPECT_NE(screen->getInertia(), nullptr) << "stirring armed";
             EXPECT_EQ(countEffect("sound/vo_mix_ingredients.mp3"), 1);
         }},
    };
    for (const auto& [at, check] : panChecks) {
        runTo(drop + at);
        check();
    }
    EXPECT_EQ(screen->getBatterNode()->getChildrenCount(), 2u);
    EXPECT_TRUE(screen->getIngredients().empty());
}

// The drop tests the node's place, not its action point. A miss flies home
// in 1.0 s to the ingredient's own z-order with its shadow, and takes
// touches again there. A tap lifts it and hides its shadow until then.
TEST_F(CaramelMixTest, TheDropTestsTheNodesPlaceAndAMissFliesHome)
{
    startScreen();
    runTo(2.2f);
    DragNode* flour = screen->getFlour();
    ASSERT_TRUE(waitTouchable(flour));
    tap(worldOf(flour).x, worldOf(flour).y - 60);
    EXPECT_EQ(flour->getLocalZOrder(), 20);
    EXPECT_FALSE(shadowShown(flour));
    runFor(1.5f);
    EXPECT_FALSE(shadowShown(flour)) << "until a later miss";

    const Rect box = screen->getBowl()->getBoundingBox();
    // The place just right of the bowl, the action point well inside.
    dragNodeTo(flour, Vec2(box.getMaxX() + 5, box.getMidY()));
    ASSERT_TRUE(box.containsPoint(flour->getWorldSpaceActionPoint()));
    EXPECT_FALSE(screen->isPouring());
    EXPECT_FALSE(flour->getTouchEnabled());
    runFor(1.05f);
    EXPECT_EQ(flour->getPosition(), Vec2(450, 790));
    EXPECT_EQ(flour->getLocalZOrder(), 0);
    EXPECT_TRUE(shadowShown(flour));
    EXPECT_TRUE(flour->getTouchEnabled());

    // The place just inside the upper-left corner, the action point outside.
    dragNodeTo(flour, Vec2(box.getMinX() + 5, box.getMaxY() - 5));
    EXPECT_FALSE(box.containsPoint(flour->getWorldSpaceActionPoint()));
    EXPECT_TRUE(screen->isPouring());

    ASSERT_TRUE(runUntil([this]() { return screen->getPan() && screen->getPan()->getTouchEnabled(); }, 6.0f));
    DragNode* pan = screen->getPan();
    ASSERT_TRUE(runUntil([pan]() { return pan->getNumberOfRunningActions() == 0; }, 2.0f));
    dragNodeTo(pan, Vec2(box.getMidX(), box.getMinY() - 120));
    runFor(1.05f);
    EXPECT_EQ(pan->getPosition(), Vec2(430, 780));
    EXPECT_EQ(pan->getLocalZOrder(), 1);
    EXPECT_TRUE(shadowShown(pan));
    EXPECT_TRUE(pan->getTouchEnabled());
    EXPECT_EQ(countEffect("sound/add_water.mp3"), 0);
}

// The flour caught in its flight and dropped on the bowl pours once, from
// where it was: the rest of its flight does not carry it on, and neither its
// landing nor its delayed touch makes it touchable under its own pour.
TEST_F(CaramelMixTest, TheFlourCaughtInFlightPoursOnceAndWhole)
{
    startScreen();
    runTo(1.3f);
    DragNode* flour = screen->getFlour();
    ASSERT_TRUE(flour->getTouchEnabled());
    const RefPtr<DragNode> held(flour);
    // Aimed short of the bowl's centre: the flight carries it on meanwhile.
    dragNodeTo(flour, screen->getBowl()->getPosition() + Vec2(0, -120), 2);
    ASSERT_TRUE(screen->isPouring());
    const float drop = now();
    bool everTouchable = false;
    bool triedAgain = false;
    while (now() < drop + 4.9f) {
        everTouchable = everTouchable || flour->getTouchEnabled();
        if (!triedAgain && now() > drop + 1.2f) {
            // Where a finger would try to drop it a second time.
            triedAgain = true;
            dropOnBowl(flour);
        }
        stepFrames(1);
    }
    EXPECT_FALSE(everTouchable);
    EXPECT_EQ(childrenShowing(screen->getBatterNode(), kFolder + "bowl_flour.png"), 1);
    EXPECT_EQ(countEffect("sound/add_powder.mp3"), 1);
    EXPECT_EQ(countEffect("sound/ingredients_out.mp3"), 1);
    runTo(drop + 5.05f);
    EXPECT_EQ(flour->getParent(), nullptr) << "poured whole, on time";
    EXPECT_EQ(screen->getAddedCount(), 1);
    EXPECT_NE(screen->getPan(), nullptr);
}

// Let go beside the bowl, the flour caught in its flight goes home to its
// place, whether let go in the flight or held past the landing.
TEST_F(CaramelMixTest, TheFlourCaughtInFlightAndMissedGoesHomeToItsPlace)
{
    for (bool holdPastLanding : {false, true}) {
        SCOPED_TRACE(holdPastLanding ? "held past the landing" : "let go in the flight");
        director()->reset();
        startScreen();
        runTo(1.3f);
        DragNode* flour = screen->getFlour();
        const Vec2 at = worldOf(flour);
        touchDown(1, at.x, at.y);
        stepFrames(1);
        touchMove(1, at.x - 30, at.y + 20);
        stepFrames(1);
        if (holdPastLanding) {
            runTo(1.8f);
            EXPECT_FALSE(flour->getTouchEnabled()) << "landed";
            runTo(2.25f);
            ASSERT_TRUE(flour->getTouchEnabled());
            touchMove(1, at.x - 60, at.y + 40);
            stepFrames(1);
        }
        touchUp(1, at.x - 60, at.y + 40);
        stepFrames(1);
        EXPECT_FALSE(screen->isPouring());
        runFor(1.05f);
        EXPECT_EQ(flour->getPosition(), Vec2(450, 790));
        EXPECT_TRUE(flour->getTouchEnabled());
        EXPECT_TRUE(shadowShown(flour));
    }
}

// 5.5 s after the pan's drop the contents are saved once, at the bowl's
// size: the two layers on a transparent ground without the bowl itself,
// replacing an earlier file.
TEST_F(CaramelMixTest, ThePanPourSavesTheContentsOnce)
{
    Image* old = new Image();
    ASSERT_TRUE(old->initWithRawData(std::vector<uint8_t>(4 * 4 * 4, 255).data(), 4, 4));
    ASSERT_TRUE(old->saveToPNG(writablePath() + "carame_mixture.png", true));
    old->release();
    std::vector<float> written;
    const int listener = Trace::getInstance()->addListener([&written, this](const nlohmann::json& event) {
        if (event.value("ev", "") == "file" && event.value("path", "") == "carame_mixture.png")
            written.push_back(now());
    });
    startScreen();
    runTo(2.2f);
    ASSERT_TRUE(waitTouchable(screen->getFlour()));
    dropOnBowl(screen->getFlour());
    ASSERT_TRUE(runUntil([this]() { return screen->getPan() && screen->getPan()->getTouchEnabled(); }, 6.0f));
    DragNode* pan = screen->getPan();
    ASSERT_TRUE(runUntil([pan]() { return pan->getNumberOfRunningActions() == 0; }, 2.0f));
    dropOnBowl(pan);
    const float drop = now();
    runTo(drop + 7.0f);
    Trace::getInstance()->removeListener(listener);
    ASSERT_EQ(written.size(), 1u);
    EXPECT_NEAR(written.front() - drop, 5.5f, 0.02f);

    Image* image = new Image();
    ASSERT_TRUE(image->initWithImageFile(writablePath() + "carame_mixture.png"));
    EXPECT_EQ(image->getWidth(), 340);
    EXPECT_EQ(image->getHeight(), 340);
    // Corners and a point the bowl's own picture covers are clear; the
    // flour's ring and the caramel in the middle are there.
    for (auto [x, y] : {std::pair{0, 0}, {339, 0}, {0, 339}, {339, 339}, {170, 8}})
        EXPECT_EQ(image->pixelAt(x, y)[3], 0) << x << "," << y;
    EXPECT_EQ(image->pixelAt(170 + 125, 170)[3], 255) << "the flour";
    EXPECT_EQ(image->pixelAt(170, 170)[3], 255) << "the caramel";
    image->release();
}

// A save that fails is logged, and the step goes on.
TEST_F(CaramelMixTest, AFailedSaveIsLoggedAndTheToolsComeAnyway)
{
    // A folder where the picture should go.
    ASSERT_EQ(mkdir((writablePath() + "carame_mixture.png").c_str(), 0755), 0);
    startStirring();
    EXPECT_EQ(countLogged("CaramelMixScene: \"carame_mixture.png\" could not be saved"), 1);
    EXPECT_NE(screen->getSpoon(), nullptr);
    EXPECT_NE(screen->getInertia(), nullptr);
}

// The tools: "present_in.mp3" at once, the mixer in flight 0.5 s before the
// spoon, each untouchable until it lands, the mixer with its sparkle.
TEST_F(CaramelMixTest, TheToolsFlyInMixerFirst)
{
    startStirring();
    EXPECT_EQ(countEffect("sound/present_in.mp3"), 1);
    DragNode* spoon = screen->getSpoon();
    DragNode* mixer = screen->getElectricTool();
    ASSERT_NE(spoon, nullptr);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(spoon->getName(), "tool_normal");
    EXPECT_EQ(mixer->getName(), "tool_electric");
    EXPECT_EQ(spoon->userState, 0);
    EXPECT_EQ(mixer->userState, 0);
    EXPECT_TRUE(shadowShown(spoon));
    const Vec2 spoonStart = spoon->getPosition();
    const Vec2 mixerStart = mixer->getPosition();
    runTo(toolsCalled + 0.55f);
    EXPECT_NE(mixer->getPosition(), mixerStart);
    runTo(toolsCalled + 1.0f);
    EXPECT_EQ(spoon->getPosition(), spoonStart);
    EXPECT_FALSE(mixer->getTouchEnabled());
    runTo(toolsCalled + 1.12f);
    EXPECT_FALSE(mixer->getTouchEnabled());
    EXPECT_TRUE(findParticles(mixer).empty());
    runTo(toolsCalled + 1.2f);
    EXPECT_TRUE(mixer->getTouchEnabled());
    EXPECT_EQ(mixer->getPosition(), Vec2(224, 760));
    ASSERT_EQ(findParticles(mixer).size(), 1u) << "its sparkle";
    EXPECT_EQ(findParticles(mixer).front()->getLocalZOrder(), 20);
    EXPECT_FALSE(spoon->getTouchEnabled());
    runTo(toolsCalled + 1.62f);
    EXPECT_FALSE(spoon->getTouchEnabled());
    runTo(toolsCalled + 1.7f);
    EXPECT_TRUE(spoon->getTouchEnabled());
    EXPECT_EQ(spoon->getPosition(), Vec2(520, 680));
}
