/*
 * Drives a caramel mixing screen frame by frame with simulated touches, measuring time in frames
 * since the screen entered, at 60 to the second. startScreen sets the screen pointer and entry
 * frame that the other helpers rely on, so it has to run first. Pouring comes next, then picking a
 * tool, then stirring with it. A failed ASSERT leaves only the helper it stands in; the calling
 * helper carries on.
 */
#include "CaramelMixTest.h"

#include <cmath>

#include "Depends/Extension/DragNode.h"
#include "DeviceInfo.h"
#include "InertiaComponent.h"
#include "Scenes/Caramel/CaramelMixScene.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

void CaramelMixTest::TearDown()
{
    DeviceInfo::reset();
    ScreenTest::TearDown();
}

void CaramelMixTest::startScreen()
{
    Scene* scene = CaramelMixScene::scene();
    ASSERT_NE(scene, nullptr);
    // The cast is unchecked: it relies on the mixing screen being the scene's first child.
    screen = static_cast<CaramelMixScene*>(scene->getChildren().front());
    runScene(scene);
    _entryFrame = director()->getTotalFrames();
}

float CaramelMixTest::now() const
{
    return static_cast<float>(director()->getTotalFrames() - _entryFrame) / 60.0f;
}

void CaramelMixTest::runTo(float t)
{
    // Rounding keeps a float product just under a whole number from losing a frame. With the clock
    // at frame 30, runTo(2.2f) aims for frame 132 and steps 102.
    const int frames = static_cast<int>(std::lround(t * 60.0f)) -
                       static_cast<int>(director()->getTotalFrames() - _entryFrame);
    if (frames > 0)
        stepFrames(frames);
}

void CaramelMixTest::drag(const Vec2& from, const Vec2& to, int steps)
{
    touchDown(1, from.x, from.y);
    stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // Four steps from x 0 to 100 touch 25, 50, 75 and 100, so the last move is already at the
        // lift point.
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        touchMove(1, p.x, p.y);
        stepFrames(1);
    }
    touchUp(1, to.x, to.y);
    stepFrames(1);
}

void CaramelMixTest::dragNodeTo(DragNode* node, const Vec2& target, int steps)
{
    ASSERT_NE(node, nullptr);
    const Vec2 from = worldOf(node);
    // The finger starts on the node's world place but travels the distance measured in its
    // parent's space, so both spaces need the same scale and rotation.
    drag(from, from + (target - node->getPosition()), steps);
}

void CaramelMixTest::dropOnBowl(DragNode* node) { dragNodeTo(node, screen->getBowl()->getPosition()); }

bool CaramelMixTest::waitTouchable(DragNode* node, float seconds)
{
    return runUntil([node]() { return node->getParent() && node->getTouchEnabled(); }, seconds);
}

void CaramelMixTest::addBoth()
{
    ASSERT_TRUE(runUntil([this]() { return screen->getFlour() && screen->getBowl(); }, 1.0f));
    // The flour takes touches in its flight: wait for it to land first.
    runTo(2.2f);
    ASSERT_TRUE(waitTouchable(screen->getFlour()));
    dropOnBowl(screen->getFlour());
    ASSERT_TRUE(runUntil([this]() { return screen->getPan() != nullptr; }, 6.0f));
    DragNode* pan = screen->getPan();
    // The pan can exist while still moving; dropOnBowl reads its position once, so its actions
    // must end first.
    ASSERT_TRUE(runUntil([pan]() { return pan->getNumberOfRunningActions() == 0; }, 3.0f)) << "landed";
    dropOnBowl(pan);
    ASSERT_TRUE(runUntil([this]() { return screen->getAddedCount() == 2; }, 6.0f));
    toolsCalled = now();
}

void CaramelMixTest::startStirring()
{
    // Clears the previous run, so later sound counts cover only the new screen.
    director()->reset();
    clearSounds();
    startScreen();
    addBoth();
}

void CaramelMixTest::pick(DragNode* node)
{
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(runUntil([node]() { return node->getTouchEnabled(); }, 3.0f));
    // Below the bar's buttons, which would take the touch first.
    const Vec2 at = worldOf(node) + Vec2(0, -60);
    touchDown(1, at.x, at.y);
    stepFrames(1);
    touchUp(1, at.x, at.y);
    stepFrames(1);
    ASSERT_TRUE(runUntil([node]() { return node->getTouchEnabled(); }, 1.5f));
}

void CaramelMixTest::pickSpoon() { pick(screen->getSpoon()); }

void CaramelMixTest::pickMixer() { pick(screen->getElectricTool()); }

void CaramelMixTest::stir(int id, int moves, float dx)
{
    const Vec2 at = worldOf(tool());
    touchDown(id, at.x, at.y);
    stepFrames(1);
    for (int i = 1; i <= moves; ++i) {
        // Odd moves go out and even ones return: three moves end at dx, four at the start.
        touchMove(id, at.x + ((i % 2) ? dx : 0.0f), at.y);
        stepFrames(1);
    }
}

void CaramelMixTest::report(float speed)
{
    screen->getInertia()->dispatchEvent(InertiaComponent::kInvoking, speed);
}

DragNode* CaramelMixTest::tool() const { return screen->getCurrentTool(); }

Vec2 CaramelMixTest::worldOf(const Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

bool CaramelMixTest::shows(const Node* node, const std::string& picture)
{
    auto* sprite = dynamic_cast<const Sprite*>(node);
    // Compares texture objects, relying on the cache returning the same one for the same picture.
    // The null check stops two missing textures from matching.
    return sprite && sprite->getTexture() && sprite->getTexture() == TextureCache::getInstance()->addImage(picture);
}

int CaramelMixTest::childrenShowing(const Node* parent, const std::string& picture)
{
    int n = 0;
    for (Node* child : parent->getChildren())
        if (shows(child, picture))
            ++n;
    return n;
}
