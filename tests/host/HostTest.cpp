/*
 * Wraps the engine fixture so that the shared host services are reset both before and after each
 * test, and state left in them by one test doesn't reach the next.
 */
#include "HostTest.h"

#include "Analytics.h"
#include "BWVisibleRect.h"
#include "DeviceInfo.h"
#include "KeypadDispatchCenter.h"
#include "RuntimePermissionManager.h"
#include "VKXInternalLibManager.h"
#include "kiln/app/HeadlessView.h"

namespace {

void resetHostServices()
{
    BWVisibleRect::reset();
    KeypadDispatchCenter::getInstance()->reset();
    Analytics::clearRecord();
    DeviceInfo::reset();
    RuntimePermissionManager::getInstance()->reset();
    VKXInternalLibManager::getInstance()->reset();
}

}  // namespace

void HostTest::SetUp()
{
    EngineTest::SetUp();
    resetHostServices();
}

void HostTest::TearDown()
{
    // The reverse of SetUp: services are reset while the engine is still up.
    resetHostServices();
    EngineTest::TearDown();
}

void HostTest::useScreen(float width, float height)
{
    director()->setView(kiln::HeadlessView::create("bakewise-test", width, height));
}
