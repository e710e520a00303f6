/*
 * Drives the Director singleton frame by frame and passes launch and background switches on to an
 * optional application. runFrames repeats step until its count is used up or an end has been
 * requested, and a background flag turns a repeated switch in the same direction into a no-op.
 */
#include "kiln/app/AppDriver.h"

#include "kiln/app/Application.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventCustom.h"
#include "kiln/event/EventDispatcher.h"

namespace kiln {

AppDriver::AppDriver(Application* app) : _app(app) {}

bool AppDriver::launch()
{
    if (!_app)
        return true;
    _app->initGLContextAttrs();
    return _app->applicationDidFinishLaunching();
}

bool AppDriver::step()
{
    Director* director = Director::getInstance();
    if (director->isEndRequested())
        return false;
    director->mainLoop();
    return true;
}

int AppDriver::runFrames(int n)
{
    int ran = 0;
    // The count is tested first, so an n of zero or less runs no frame.
    while (ran < n && step())
        ++ran;
    return ran;
}

void AppDriver::enterBackground()
{
    if (_background)
        return;
    _background = true;
    if (_app)
        _app->applicationDidEnterBackground();
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_BACKGROUND);
}

void AppDriver::enterForeground()
{
    if (!_background)
        return;
    _background = false;
    Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(EVENT_COME_TO_FOREGROUND);
    if (_app)
        _app->applicationWillEnterForeground();
}

}  // namespace kiln
