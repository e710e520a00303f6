/*
 * Stands in for a permission dialog by recording each request and scheduling a prepared answer.
 * The receivers and the answer are captured when the request is made, so later setter calls affect
 * only later requests.
 */
#include "RuntimePermissionManager.h"

#include "RuntimePermissionDelegate.h"
#include "kiln/base/Log.h"
#include "kiln/base/Ref.h"
#include "kiln/base/Trace.h"
#include "kiln/director/Director.h"
#include "kiln/scheduler/Scheduler.h"

RuntimePermissionManager* RuntimePermissionManager::getInstance()
{
    static RuntimePermissionManager instance;
    return &instance;
}

void RuntimePermissionManager::setDelegate(RuntimePermissionDelegate* delegate) { _delegate = delegate; }

void RuntimePermissionManager::removeDelegate(RuntimePermissionDelegate* delegate)
{
    // Compared first, so a screen that leaves late does not unregister its successor. An answer
    // already scheduled still goes to the delegate it captured.
    if (_delegate == delegate)
        _delegate = nullptr;
}

void RuntimePermissionManager::requestRuntimePermissions(int requestCode, unsigned mask)
{
    kiln::log("RuntimePermissionManager: request %d for mask 0x%x", requestCode, mask);
    // Recorded before the answering test, so unanswered requests are listed too.
    _requests.push_back({requestCode, mask});
    if (!_answering)
        return;

    // The receivers are the ones set when asking; a screen keeps itself alive
    // until it has heard back.
    RuntimePermissionDelegate* delegate = _delegate;
    Callback callback = _callback;
    // A delegate that is not a kiln::Ref gives null here and is not kept alive; it must outlive
    // its answer.
    kiln::Ref* keepAlive = dynamic_cast<kiln::Ref*>(delegate);
    if (keepAlive)
        keepAlive->retain();
    bool granted = _grant;

    // Entries made now are first served in the next frame, once.
    std::string key = "RuntimePermissionManager.answer." + std::to_string(_nextKey++);
    // The numbered key gives each request its own entry, even when two share a code and a frame.
    kiln::Director::getInstance()->getScheduler()->schedule(
        nullptr, key,
        [this, requestCode, granted, delegate, callback, keepAlive](float) {
            answer(requestCode, granted, delegate, callback);
            if (keepAlive)
                keepAlive->release();
        },
        0, 0, 0);
}

void RuntimePermissionManager::answer(int requestCode, bool granted, RuntimePermissionDelegate* delegate,
                                      Callback callback)
{
    kiln::log("RuntimePermissionManager: request %d %s", requestCode, granted ? "granted" : "refused");
    kiln::Trace* trace = kiln::Trace::getInstance();
    if (trace->hasListeners())
        trace->emit("permission", {{"code", requestCode}, {"granted", granted}});
    // With neither receiver the answer is only logged and traced.
    if (callback)
        callback(requestCode, granted);
    else if (delegate)
        delegate->onPermissionGrantedResult(requestCode, granted);
}

void RuntimePermissionManager::reset()
{
    // _nextKey is left counting, so new keys stay distinct from those of answers still scheduled.
    _delegate = nullptr;
    _callback = nullptr;
    _grant = true;
    _answering = true;
    _requests.clear();
}
