#include "Scenes/Caramel/CaramelMeltSugarScene.h"

#include "Depends/Utils/GameDataManager.h"
#include "SceneManager.h"
#include "../../ScreenTest.h"
#include "kiln/node/Scene.h"

using CaramelMeltSugarSceneTest = ScreenTest;

TEST_F(CaramelMeltSugarSceneTest, SceneHoldsOnlyTheScreen)
{
    kiln::Scene* scene = CaramelMeltSugarScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<CaramelMeltSugarScene*>(scene->getChildren().front()), nullptr);
}

// Opening the caramel line makes the food a caramel one, which the oven
// reads to pick its pictures and next screen.
TEST_F(CaramelMeltSugarSceneTest, OpeningTheLineMakesTheFoodCaramel)
{
    ASSERT_EQ(GameDataManager::getInstance()->foodType, 4);
    SceneManager::replaceTheScene<CaramelMeltSugarScene>(true, -1);
    settle(3.0f);
    ASSERT_NE(running<CaramelMeltSugarScene>(), nullptr);
    EXPECT_EQ(GameDataManager::getInstance()->foodType, 5);
}
