/*
 * Runs the frame loop and owns the stack of screens together with the scheduler, action manager,
 * event dispatcher, input queue and renderer. Requests to change screens are only queued; near the
 * end of a frame applySceneChanges edits the stack, then moves the stage from the old top to the
 * new one, either at once or over several frames through a transition. The stack holds a reference
 * to each of its screens, and queued requests hold one to theirs until applied. The autorelease
 * pool is drained last in the frame, so references handed to it last until then.
 */
#include "kiln/director/Director.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "kiln/app/GLView.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/app/InputQueue.h"
#include "kiln/audio/AudioEngine.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"
#include "kiln/director/TransitionScene.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/NotificationCenter.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/render/Renderer.h"
#include "kiln/scheduler/ActionManager.h"
#include "kiln/scheduler/Scheduler.h"

namespace kiln {

Director* Director::getInstance()
{
    // Never destroyed: nodes may outlive static destruction order.
    static Director* director = new Director();
    return director;
}

Director::Director()
    : _scheduler(new Scheduler()),
      _actionManager(new ActionManager()),
      _eventDispatcher(new EventDispatcher()),
      _inputQueue(new InputQueue()),
      _renderer(new Renderer())
{
}

Director::~Director() = default;

// Ends with an empty stack, no view and default settings; purge and screen listeners stay
// registered.
void Director::reset()
{
    for (SceneOp& op : _pending)
        op.scene->release();
    _pending.clear();

    // The screens on the stage leave it; then every screen goes.
    std::vector<Scene*> onStage;
    if (_transition && _transition->getOutScene())
        onStage.push_back(_transition->getOutScene());
    if (_runningScene)
        onStage.push_back(_runningScene);
    // These extra references keep the screens alive while the transition and the stack let go of
    // them; the last loop over onStage drops them.
    for (Scene* scene : onStage)
        scene->retain();
    for (Scene* scene : onStage) {
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    _runningScene = nullptr;
    if (_transition) {
        _transition->release();
        _transition = nullptr;
    }
    std::vector<Scene*> stack;
    stack.swap(_stack);
    for (Scene* scene : stack) {
        scene->cleanup();
        scene->release();
    }
    for (Scene* scene : onStage)
        scene->release();

    _inputQueue->clear();
    // Targets left open and commands left pending go with the old screens.
    _renderer = std::make_unique<Renderer>();
    _eventDispatcher->removeAllEventListeners();
    _eventDispatcher->setEnabled(true);
    _actionManager->removeAll();
    _scheduler->removeAll();
    NotificationCenter::getInstance()->removeEverything();

    if (_view) {
        _view->release();
        _view = nullptr;
    }
    _designSize = Size();
    _contentScaleFactor = 1.0f;
    _interval = kDefaultInterval;
    _deltaTime = kDefaultInterval;
    _frames = 0;
    _animating = true;
    _displayStats = false;
    _endRequested = false;

    // Objects freed by the drain may hand more to the pool.
    AutoreleasePool* pool = AutoreleasePool::getInstance();
    // The bound stops objects that keep autoreleasing others from holding this loop for ever.
    for (int i = 0; i < 16 && pool->size() > 0; ++i)
        pool->drain();

    _scheduler->setCurrentFrame(0);
    _actionManager->setCurrentFrame(0);
    Trace::getInstance()->setFrame(0);
}

void Director::setAnimationInterval(float interval)
{
    if (interval <= 0) {
        log("Director: frame interval must be positive, kept %f", static_cast<double>(_interval));
        return;
    }
    _interval = interval;
}

void Director::setContentScaleFactor(float scale)
{
    // Written as a negation so that NaN, which is not greater than 0, is refused too.
    if (!(scale > 0) || !std::isfinite(scale)) {
        log("Director: content scale factor must be positive, kept %f", static_cast<double>(_contentScaleFactor));
        return;
    }
    _contentScaleFactor = scale;
}

void Director::mainLoop() { mainLoop(_interval); }

void Director::mainLoop(float dt)
{
    if (!_animating)
        return;
    ++_frames;
    _deltaTime = dt;
    // The number is set before any work, so callbacks and trace events in this frame carry it.
    _scheduler->setCurrentFrame(_frames);
    _actionManager->setCurrentFrame(_frames);
    Trace::getInstance()->setFrame(static_cast<long long>(_frames));

    // Input that is pending during a transition is discarded, not saved for the new screen.
    if (_transition)
        _inputQueue->dropPending();
    else
        _inputQueue->dispatchPending(_eventDispatcher.get());

    _actionManager->update(dt);
    _scheduler->update(dt);
    // Lets one-shot sounds end on game time, so "is it playing" is frame-exact.
    AudioEngine::getInstance()->update(dt);
    // The running screen's physics world, after everything that moves nodes.
    if (_runningScene)
        _runningScene->stepPhysics(dt);

    applySceneChanges(dt);

    AutoreleasePool::getInstance()->drain();
}

// --- view and sizes ---

void Director::setView(GLView* view)
{
    if (view == _view)
        return;
    if (view)
        view->retain();
    if (_view)
        _view->release();
    _view = view;
}

Size Director::getFrameSize() const
{
    if (_view)
        return _view->getFrameSize();
    return Size(HeadlessView::kDefaultWidth, HeadlessView::kDefaultHeight);
}

void Director::setDesignResolutionSize(float width, float height)
{
    if (width <= 0 || height <= 0) {
        log("Director: design resolution %gx%g ignored", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    _designSize = Size(width, height);
}

Size Director::getDesignResolutionSize() const
{
    // A zero size means none was set, so the frame size, or the headless default without a view,
    // stands in.
    return _designSize.isZero() ? getFrameSize() : _designSize;
}

Size Director::getWinSize() const { return getDesignResolutionSize(); }

Size Director::getVisibleSize() const { return getDesignResolutionSize(); }

Vec2 Director::getVisibleOrigin() const { return Vec2(); }

// --- purge ---

void Director::purgeCachedData()
{
    // Iterating over a copy lets a callback add or remove listeners.
    std::vector<PurgeListener> listeners = _purgeListeners;
    for (const PurgeListener& l : listeners)
        if (l.callback)
            l.callback();
    // Remembered look-ups can name files that are gone or shadowed since.
    FileUtils::getInstance()->purgeCachedEntries();
}

int Director::addPurgeListener(std::function<void()> listener)
{
    int id = _nextPurgeId++;
    _purgeListeners.push_back({id, std::move(listener)});
    return id;
}

void Director::removePurgeListener(int id)
{
    _purgeListeners.erase(std::remove_if(_purgeListeners.begin(), _purgeListeners.end(),
                                         [id](const PurgeListener& l) { return l.id == id; }),
                          _purgeListeners.end());
}

// --- screens ---

void Director::queue(OpKind kind, Scene* scene)
{
    // The queue needs its own reference: a new scene may be held only by the pool, and a change
    // that waits for a transition outlasts this frame's drain.
    if (scene)
        scene->retain();
    _pending.push_back({kind, scene});
}

void Director::runWithScene(Scene* scene)
{
    if (!scene) {
        log("Director: runWithScene without a scene");
        return;
    }
    queue(OpKind::RUN, scene);
}

void Director::replaceScene(Scene* scene)
{
    if (!scene) {
        log("Director: replaceScene without a scene");
        return;
    }
    queue(OpKind::REPLACE, scene);
}

void Director::pushScene(Scene* scene)
{
    if (!scene) {
        log("Director: pushScene without a scene");
        return;
    }
    queue(OpKind::PUSH, scene);
}

void Director::popScene() { queue(OpKind::POP, nullptr); }

void Director::popToRootScene() { queue(OpKind::POP_TO_ROOT, nullptr); }

bool Director::inStack(const Scene* scene) const
{
    return std::find(_stack.begin(), _stack.end(), scene) != _stack.end();
}

namespace {
void traceScene(const char* ev, Scene* scene)
{
    Trace* trace = Trace::getInstance();
    // Checked here so that the event's fields are not built when nobody listens.
    if (trace->hasListeners())
        trace->emit(ev, {{"scene", typeid(*scene).name()}});
}
}  // namespace

void Director::enterScene(Scene* scene)
{
    scene->onEnter();
    traceScene("scene_enter", scene);
    tellScreenListeners(scene, true);
}

void Director::exitScene(Scene* scene)
{
    scene->onExit();
    traceScene("scene_exit", scene);
    tellScreenListeners(scene, false);
}

int Director::addScreenListener(ScreenListener listener)
{
    int id = _nextScreenListenerId++;
    _screenListeners.push_back({id, std::move(listener)});
    return id;
}

void Director::removeScreenListener(int id)
{
    _screenListeners.erase(std::remove_if(_screenListeners.begin(), _screenListeners.end(),
                                          [id](const ScreenListenerEntry& l) { return l.id == id; }),
                           _screenListeners.end());
}

void Director::tellScreenListeners(Scene* scene, bool entered)
{
    std::vector<ScreenListenerEntry> listeners = _screenListeners;
    for (const ScreenListenerEntry& l : listeners)
        if (l.callback)
            l.callback(scene, entered);
}

void Director::applyPendingSceneChanges()
{
    // Skipped during a transition, so queued changes wait until the frame loop finishes it.
    if (!_transition)
        applySceneChanges(0);
}

// Called before the stage changes, so touches begun on the old screen do not carry over into the
// new one.
void Director::dropTouches()
{
    _inputQueue->dropActiveTouches(_eventDispatcher.get());
    _eventDispatcher->forgetAllTouches();
}

// Changes only the stack; no screen enters or leaves here. A screen taken off moves to removed
// with the stack's reference still held, which the caller must release. For a transition, incoming
// is the screen inside it, not the wrapper.
void Director::applyToStack(const SceneOp& op, Scene* incoming, std::vector<Scene*>& removed)
{
    switch (op.kind) {
    case OpKind::RUN:
    case OpKind::REPLACE:
        if (op.kind == OpKind::RUN && !_stack.empty())
            log("Director: runWithScene while a scene runs; replacing it");
        // Only the top is swapped: [A, B] with C becomes [A, C].
        if (!_stack.empty()) {
            removed.push_back(_stack.back());
            _stack.pop_back();
        }
        incoming->retain();
        _stack.push_back(incoming);
        break;
    case OpKind::PUSH:
        incoming->retain();
        _stack.push_back(incoming);
        break;
    case OpKind::POP:
        // The last screen is never popped; the stack stays as it was and end() is called.
        if (_stack.size() <= 1) {
            log("Director: popScene on the last scene ends the program");
            end();
            break;
        }
        removed.push_back(_stack.back());
        _stack.pop_back();
        break;
    case OpKind::POP_TO_ROOT:
        // [A, B, C] leaves [A], with C then B in removed.
        while (_stack.size() > 1) {
            removed.push_back(_stack.back());
            _stack.pop_back();
        }
        break;
    }
}

// Advances a running transition, then applies queued changes in order. Without a transition only
// the final top matters for the stage: a push of A and a pop in one frame leave the old screen
// running, and A is cleaned up without entering.
void Director::applySceneChanges(float dt)
{
    if (_transition) {
        // Begun at the end of an earlier frame: this frame's time counts.
        if (!_transition->advance(dt))
            return;
        // Changes queued during the transition are applied below in this same frame.
        finishTransition();
    }
    if (_pending.empty())
        return;

    Scene* onStage = _runningScene;
    // The old screen is still needed after the stack may have dropped it, so a reference is held
    // until it has left.
    if (onStage)
        onStage->retain();
    std::vector<Scene*> removed;
    TransitionScene* transition = nullptr;
    while (!_pending.empty()) {
        SceneOp op = _pending.front();
        _pending.pop_front();
        Scene* incoming = op.scene;
        auto* t = dynamic_cast<TransitionScene*>(op.scene);
        if (t)
            incoming = t->getInScene();
        applyToStack(op, incoming, removed);
        // A transition plays only if there is a screen to leave and a different one now on top;
        // otherwise the wrapper is dropped and its inner screen is treated like a plain one.
        if (t && onStage && !_stack.empty() && _stack.back() == incoming && incoming != onStage) {
            // The rest waits for the end of this transition.
            transition = t;
            transition->retain();
        }
        if (op.scene)
            op.scene->release();
        if (transition)
            break;
    }

    // Screens taken off the stack that are not on the stage never enter
    // again: they go first.
    for (Scene*& scene : removed) {
        // A screen may also sit lower in the stack; it is then only released, later, without
        // cleanup.
        if (scene != onStage && !inStack(scene)) {
            scene->cleanup();
            scene->release();
            scene = nullptr;
        }
    }
    auto letGoOfRemoved = [&removed] {
        for (Scene* scene : removed)
            if (scene)
                scene->release();
        removed.clear();
    };

    Scene* newTop = _stack.empty() ? nullptr : _stack.back();
    if (newTop == onStage) {
        if (transition)
            transition->release();
    } else if (transition) {
        dropTouches();
        _transition = transition;
        // The old screen only starts its exit here; its onExit and the new screen's
        // onEnterTransitionDidFinish wait for finishTransition.
        transition->begin(onStage);
        onStage->onExitTransitionDidStart();
        _runningScene = newTop;
        enterScene(newTop);
    } else {
        dropTouches();
        // The old screen leaves (and goes, unless it stays on the stack)
        // before the new one enters.
        if (onStage) {
            onStage->onExitTransitionDidStart();
            exitScene(onStage);
            if (!inStack(onStage))
                onStage->cleanup();
        }
        // Cleared while the old screen is let go, so code run by its destructor does not find it
        // as the running one.
        _runningScene = nullptr;
        // Both references held here go now, so the old screen can be destroyed before the new one
        // enters.
        letGoOfRemoved();
        if (onStage) {
            onStage->release();
            onStage = nullptr;
        }
        _runningScene = newTop;
        if (newTop) {
            enterScene(newTop);
            newTop->onEnterTransitionDidFinish();
        }
    }
    // Does nothing after the plain change above, which has already emptied the list.
    letGoOfRemoved();
    if (onStage)
        onStage->release();
}

// Runs the calls held back when the transition began. _transition stays set until they return, and
// changes they queue are applied by applySceneChanges straight after.
void Director::finishTransition()
{
    TransitionScene* transition = _transition;
    Scene* outgoing = transition->getOutScene();
    Scene* incoming = transition->getInScene();
    if (outgoing) {
        exitScene(outgoing);
        if (!inStack(outgoing))
            outgoing->cleanup();
        // Gone (unless still on the stack) before the new screen settles.
        transition->dropOutScene();
    }
    if (incoming && incoming == _runningScene)
        incoming->onEnterTransitionDidFinish();
    _transition = nullptr;
    transition->release();
}

}  // namespace kiln
