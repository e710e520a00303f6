#include <gtest/gtest.h>

#include <vector>

#include "EngineTest.h"
#include "ScreenTracer.h"
#include "kiln/base/Trace.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

// Screens at namespace scope, as the game's are, so their names read plainly.
class TracedHomeScreen : public kiln::Layer {
public:
    KILN_CREATE_FUNC(TracedHomeScreen)
};
class TracedEatScreen : public kiln::Layer {
public:
    KILN_CREATE_FUNC(TracedEatScreen)
};

namespace {

// A screen as the game makes one: an engine scene holding the screen layer
// after other nodes.
template <typename T>
kiln::Scene* screen()
{
    kiln::Scene* scene = kiln::Scene::create();
    scene->addChild(kiln::Node::create());
    scene->addChild(T::create());
    return scene;
}

class ScreenTracerTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        _listener = kiln::Trace::getInstance()->addListener([this](const nlohmann::json& e) {
            if (e["ev"] == "enter" || e["ev"] == "exit")
                events.push_back(e);
        });
        tracer.start();
    }
    void TearDown() override
    {
        tracer.stop();
        kiln::Trace::getInstance()->removeListener(_listener);
        EngineTest::TearDown();
    }
    nlohmann::json ev(const char* name, const char* screenName, long long frame)
    {
        return {{"ev", name}, {"screen", screenName}, {"frame", frame}};
    }
    static nlohmann::json brief(nlohmann::json e)
    {
        e.erase("depth");
        return e;
    }

    desktop::ScreenTracer tracer;
    std::vector<nlohmann::json> events;
    int _listener = 0;
};

}  // namespace

TEST_F(ScreenTracerTest, FirstScreenEntersAtFrameZeroWhenAppliedAtLaunch)
{
    director()->runWithScene(screen<TracedHomeScreen>());
    director()->applyPendingSceneChanges();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["frame"], 0);
    EXPECT_EQ(events[0]["screen"], "TracedHomeScreen");
    EXPECT_EQ(events[0]["depth"], 1);
}

TEST_F(ScreenTracerTest, PushFadeAndPopBack)
{
    runScene(screen<TracedHomeScreen>());  // enters at the end of frame 1
    director()->pushScene(kiln::TransitionScene::createFade(1.0f, screen<TracedEatScreen>(), kiln::Color3B::WHITE));
    stepFrames(1);   // frame 2: the pushed screen enters, the fade begins
    stepFrames(60);  // frame 62: the fade ends, the home screen leaves
    director()->popScene();
    stepFrames(1);   // frame 63: eat leaves, home enters again

    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(brief(events[0]), ev("enter", "TracedHomeScreen", 1));
    EXPECT_EQ(events[0]["depth"], 1);
    EXPECT_EQ(brief(events[1]), ev("enter", "TracedEatScreen", 2));
    EXPECT_EQ(events[1]["depth"], 2);
    EXPECT_EQ(brief(events[2]), ev("exit", "TracedHomeScreen", 62));
    EXPECT_EQ(brief(events[3]), ev("exit", "TracedEatScreen", 63));
    EXPECT_EQ(brief(events[4]), ev("enter", "TracedHomeScreen", 63));
    EXPECT_EQ(events[4]["depth"], 1);
}

TEST_F(ScreenTracerTest, SceneWithoutLayerIsNull)
{
    runScene(kiln::Scene::create());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_TRUE(events[0]["screen"].is_null());
}
