#include "Scenes/Decorate/DecorateManager.h"

#include "../../ScreenTest.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/Sprite.h"

using kiln::Layer;
using kiln::Node;

class DecorateManagerTest : public ScreenTest {
protected:
    void TearDown() override
    {
        DecorateManager::getInstance()->reset();
        ScreenTest::TearDown();
    }
};

TEST_F(DecorateManagerTest, OneManagerForTheWholeRun)
{
    DecorateManager* manager = DecorateManager::getInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(DecorateManager::getInstance(), manager);
}

// A decorated food attached to a running screen: reset leaves no layer, no
// decoration and no parent, and the manager can be used again.
TEST_F(DecorateManagerTest, ResetLeavesNoDecorationAndNoParent)
{
    kiln::Scene* scene = kiln::Scene::create();
    Layer* screenLayer = Layer::create();
    scene->addChild(screenLayer);
    DecorateManager* manager = DecorateManager::getInstance();
    screenLayer->addChild(manager);
    Layer* food = Layer::create();
    manager->addChild(food);
    Node* cookie = kiln::Sprite::create("content/choose/make0_0.png");
    cookie->retain();
    food->addChild(cookie);
    manager->addChild(Layer::create());
    runScene(scene);
    ASSERT_TRUE(cookie->isRunning());

    manager->reset();
    EXPECT_EQ(manager->getParent(), nullptr);
    EXPECT_EQ(manager->getChildrenCount(), 0u);
    EXPECT_EQ(screenLayer->getChildrenCount(), 0u);
    EXPECT_FALSE(manager->finishedEat());
    EXPECT_FALSE(cookie->isRunning());
    // Only this test still holds the decoration.
    EXPECT_EQ(cookie->getReferenceCount(), 1u);
    cookie->release();

    // Again, and on a manager with nothing in it: harmless.
    manager->reset();
    EXPECT_EQ(manager->getParent(), nullptr);
    stepFrames(2);
    screenLayer->addChild(manager);
    EXPECT_EQ(manager->getParent(), screenLayer);
}
