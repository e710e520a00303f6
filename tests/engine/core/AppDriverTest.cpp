// The application's life cycle through the driver.
#include <gtest/gtest.h>

#include "CoreTestUtil.h"
#include "EngineTest.h"
#include "kiln/app/Application.h"
#include "kiln/app/GLView.h"
#include "kiln/base/TypeName.h"
#include "kiln/event/EventCustom.h"
#include "kiln/event/EventDispatcher.h"

using namespace kiln;
using Log = std::vector<std::string>;

namespace {

// Writes each life-cycle hook to a log the test owns, and stops and restarts the main loop as an
// application does when it leaves and regains the foreground.
class TestApp : public Application {
public:
    explicit TestApp(Log* log) : _log(log) {}
    void initGLContextAttrs() override
    {
        _log->push_back("attrs");
        // Has to happen before a view is created, as the attributes describe the context that the
        // view will get. "attrs" therefore comes before "launched" in the log.
        GLView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
    }
    bool applicationDidFinishLaunching() override
    {
        _log->push_back("launched");
        Director* d = Director::getInstance();
        // An existing view is kept. The launch test clears the view first so that this branch runs
        // and the name can be checked.
        if (!d->getView())
            d->setView(GLView::create("VORIX3164"));
        d->runWithScene(Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override
    {
        _log->push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override
    {
        _log->push_back("foreground");
        Director::getInstance()->startAnimation();
    }

private:
    // Not owned; the log must outlive the application.
    Log* _log;
};

}  // namespace

class AppDriverTest : public EngineTest {
protected:
    Log log;
};

TEST_F(AppDriverTest, LaunchBackgroundForegroundAndEnd)
{
    director()->setView(nullptr);
    TestApp app(&log);
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_TRUE(launch(&app));
    EXPECT_EQ(director()->getView()->getViewName(), "VORIX3164");
    EXPECT_EQ(GLView::getGLContextAttrs().stencilBits, 8);
    // These listeners write to the same log as the hooks, which pins the order: the hook comes
    // before the event on the way out and after it on the way back.
    director()->getEventDispatcher()->addCustomEventListener(EVENT_COME_TO_BACKGROUND,
                                                             [&](EventCustom*) { log.push_back("bg-event"); });
    director()->getEventDispatcher()->addCustomEventListener(EVENT_COME_TO_FOREGROUND,
                                                             [&](EventCustom*) { log.push_back("fg-event"); });
    stepFrames(3);
    ASSERT_NE(director()->getRunningScene(), nullptr);

    auto* act = coretest::CountingAction::create(1.0f);
    director()->getRunningScene()->runAction(act);
    stepFrames(2);
    enterBackground();
    stepFrames(10);  // the loop is stopped: nothing moves
    // Two steps were made before the stop, and the ten frames asked for since then added none.
    EXPECT_EQ(act->frames.size(), 2u);
    enterForeground();
    stepFrames(1);
    // Time picks up where it stood: the frame after the restart is one interval.
    EXPECT_EQ(act->frames.size(), 3u);
    // The step is 1/60 as a float, widened to double. The expected value is built the same way,
    // because 3 * (1 / 60.0) would differ by more than the comparison allows.
    EXPECT_DOUBLE_EQ(act->getElapsed(), 3 * static_cast<double>(1 / 60.0f));
    EXPECT_EQ(log, (Log{"attrs", "launched", "background", "bg-event", "fg-event", "foreground"}));

    director()->end();
    // runFrames returns how many frames really ran, so 0 means that the end request holds all of
    // them back.
    EXPECT_EQ(driver().runFrames(10), 0);
    // A withdrawn request lets the frames run again.
    director()->cancelEnd();
    EXPECT_EQ(driver().runFrames(10), 10);
}

TEST_F(AppDriverTest, RunTimeTypeNameIsTheAbiName)
{
    struct Local {};
    Scene* s = Scene::create();
    // The Itanium ABI spells a nested name as N, each part with its length in front, then E: 4
    // letters of kiln, 5 of Scene.
    EXPECT_EQ(typeName(*s), "N4kiln5SceneE");
    // Looked at through a Node reference, the object still gives its real class and not the static
    // type.
    EXPECT_EQ(typeName(static_cast<Node&>(*s)), "N4kiln5SceneE");
}
