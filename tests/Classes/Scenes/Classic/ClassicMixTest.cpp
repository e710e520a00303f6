/*
 * Drives a running mixing screen through synthetic touches and counted frames, so that a test can
 * bring it to a chosen state. startScreen has to come first, because the other helpers work on the
 * screen pointer and the entry frame it stores. The pouring and picking helpers then wait for a
 * node to become touchable, touch it and wait for the result, while report skips touches
 * altogether.
 */
#include "ClassicMixTest.h"

#include "Depends/Extension/DragNode.h"
#include "Depends/Utils/GameDataManager.h"
#include "InertiaComponent.h"
#include "Scenes/Classic/ClassicMixScene.h"
#include "kiln/node/Scene.h"
#include "kiln/particle/ParticleSystem.h"
#include "kiln/sprite/Sprite.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

void ClassicMixTest::startScreen(int kind)
{
    GameDataManager::getInstance()->foodType = kind;
    Scene* scene = ClassicMixScene::scene();
    ASSERT_NE(scene, nullptr);
    screen = static_cast<ClassicMixScene*>(scene->getChildren().front());
    runScene(scene);
    _entryFrame = director()->getTotalFrames();
}

float ClassicMixTest::now() const
{
    return static_cast<float>(director()->getTotalFrames() - _entryFrame) / 60.0f;
}

// Rounds to a whole frame: 1.7 s is frame 102 after entry. A time already reached steps nothing.
void ClassicMixTest::runTo(float t)
{
    const int frames = static_cast<int>(std::lround(t * 60.0f)) -
                       static_cast<int>(director()->getTotalFrames() - _entryFrame);
    if (frames > 0)
        stepFrames(frames);
}

void ClassicMixTest::drag(const Vec2& from, const Vec2& to, int steps)
{
    touchDown(1, from.x, from.y);
    stepFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // The last step has the fraction 1, so the final move lands on the point of the lift.
        const Vec2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
        touchMove(1, p.x, p.y);
        stepFrames(1);
    }
    touchUp(1, to.x, to.y);
    stepFrames(1);
}

void ClassicMixTest::dragIngredientTo(int index, const Vec2& target)
{
    DragNode* node = screen->getIngredientNode(index);
    ASSERT_NE(node, nullptr);
    const Vec2 from = worldOf(node);
    // The target is in the coordinates of the node's parent, so only the offset is added to the
    // world point. This holds while the parent is neither scaled nor turned.
    drag(from, from + (target - node->getPosition()));
}

void ClassicMixTest::dropOnBowl(int index) { dragIngredientTo(index, screen->getBowl()->getPosition()); }

bool ClassicMixTest::waitTouchable(int index, float seconds)
{
    return runUntil(
        [this, index]() {
            DragNode* node = screen->getIngredientNode(index);
            return node && node->getParent() && node->getTouchEnabled();
        },
        seconds);
}

void ClassicMixTest::addAllIngredients()
{
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(waitTouchable(i)) << "ingredient " << i;
        dropOnBowl(i);
    }
    ASSERT_TRUE(runUntil([this]() { return screen->getAddedCount() == 8; }, 6.0f));
}

void ClassicMixTest::pick(DragNode* tool)
{
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(runUntil([tool]() { return tool->getTouchEnabled(); }, 3.0f));
    const Vec2 at = worldOf(tool);
    touchDown(1, at.x, at.y);
    stepFrames(1);
    touchUp(1, at.x, at.y);
    stepFrames(1);
    // The pick itself turns touch off until the tool has reached the bowl, so this second wait
    // ends when it can stir.
    ASSERT_TRUE(runUntil([tool]() { return tool->getTouchEnabled(); }, 1.5f));
}

void ClassicMixTest::pickSpoon() { pick(screen->getSpoon()); }

void ClassicMixTest::pickMixer() { pick(screen->getElectricTool()); }

void ClassicMixTest::report(float speed)
{
    // Hands the listeners the exact speed, so limits such as 8.5 can be tested without the
    // component's own computation.
    screen->getInertia()->dispatchEvent(InertiaComponent::kInvoking, speed);
}

Vec2 ClassicMixTest::worldOf(const Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

std::vector<ParticleSystem*> ClassicMixTest::particlesOf(const Node* node)
{
    std::vector<ParticleSystem*> found;
    for (Node* child : node->getChildren())
        if (auto* particle = dynamic_cast<ParticleSystem*>(child))
            found.push_back(particle);
    return found;
}

bool ClassicMixTest::shows(const Node* node, const std::string& picture)
{
    auto* sprite = dynamic_cast<const Sprite*>(node);
    // Compares texture identity, relying on the cache to return one texture per picture. The
    // middle check keeps two null textures from matching.
    return sprite && sprite->getTexture() && sprite->getTexture() == TextureCache::getInstance()->addImage(picture);
}

Sprite* ClassicMixTest::childShowing(const Node* parent, const std::string& picture)
{
    for (Node* child : parent->getChildren())
        if (shows(child, picture))
            return static_cast<Sprite*>(child);
    return nullptr;
}
