#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "kiln/math/Size.h"

namespace kiln {
class ActionManager;
class EventDispatcher;
class GLView;
class InputQueue;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Runs the frames and owns the screens.
//
// One frame (mainLoop), in this order:
//   1. queued input (touches, keys), dropped while a transition runs;
//   2. the actions, then timers, per-frame updates and components of the
//      nodes on the stage, then one step of the running scene's physics
//      world, if it has one;
//   3. the screen switches asked for so far (and the running transition);
//   4. the deferred-release drain.
// Every frame advances time by exactly the frame interval (1/60 s); nothing
// here reads a clock.
//
// Screen switches are only recorded when asked for and take effect at the
// end of the frame, in the order asked, so code after the call still runs on
// the old screen. A plain switch: the old screen leaves (exit-transition hook,
// then onExit), then the new one enters (onEnter, then the end-of-transition
// hook). With a transition: the outgoing screen's exit-transition hook runs
// and the incoming screen enters at once (it is then the running scene); when
// the transition's time is up the outgoing screen leaves and the incoming
// one's end-of-transition hook runs. Switches asked for while a transition
// runs wait for its end. Touches in progress at a switch are dropped.
// Who asks for a switch is told by kiln::Caller (the node whose action,
// timer or listener is running); the game refuses through it the switches
// that a screen fading out still asks for.
class Director {
public:
    static constexpr float kDefaultInterval = 1.0f / 60.0f;

    static Director* getInstance();

    // Tears everything down for a fresh start (tests): the screens (the
    // running ones leave the stage), scheduler, actions, listeners, queued
    // input, notifications, the view and the deferred-release pool. The frame
    // count starts again at zero. Purge listeners stay registered.
    void reset();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }
    InputQueue* getInputQueue() const { return _inputQueue.get(); }
    // What nodes draw into: render textures, screenshots and the window's
    // frames all record through it. Nothing is drawn unless one of them asks.
    Renderer* getRenderer() const { return _renderer.get(); }

    // --- frames ---
    void mainLoop();
    // One frame with another time step; the interval stays as it is.
    void mainLoop(float dt);
    void setAnimationInterval(float interval);
    float getAnimationInterval() const { return _interval; }
    // The time step of the frame being run (or of the last one).
    float getDeltaTime() const { return _deltaTime; }
    // Frames run since start-up or the last reset; the frame being run counts.
    uint64_t getTotalFrames() const { return _frames; }
    // While stopped a frame does nothing at all.
    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    // --- view and sizes ---
    // Retained. An existing view stays until replaced.
    void setView(GLView* view);
    GLView* getView() const { return _view; }
    // The window's size in pixels (the view's frame size; a portrait 640 x 960
    // when there is no view).
    Size getFrameSize() const;
    // The design space that the whole window shows. Until one is set it is
    // the frame size.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const;
    // The window in design points.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Picture pixels per design point of the assets in use: 1.0 (the pack's
    // pictures are at scale 1) until set, and again after a reset. Fitting
    // the design space to the window does not change it; loaders that read
    // pixel lengths divide by it.
    void setContentScaleFactor(float scale);
    float getContentScaleFactor() const { return _contentScaleFactor; }

    // --- screens ---
    // The screen on the stage (the incoming one during a transition).
    Scene* getRunningScene() const { return _runningScene; }
    // Scenes may be transitions (TransitionScene) wrapping the new screen.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    void popToRootScene();
    size_t getSceneStackSize() const { return _stack.size(); }
    const std::vector<Scene*>& getSceneStack() const { return _stack; }
    bool hasPendingSceneChanges() const { return !_pending.empty(); }
    // The transition under way, if any.
    TransitionScene* getRunningTransition() const { return _transition; }

    // Asks the program to end; the driver stops running frames.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }
    // Withdraws the request, so frames run again (a test that plays on past
    // the player's quit).
    void cancelEnd() { _endRequested = false; }

    // Drops cached data that nothing on the stage uses: through the
    // registered listeners (texture cache, frame cache), then the file
    // utilities' remembered look-ups.
    void purgeCachedData();
    int addPurgeListener(std::function<void()> listener);
    void removePurgeListener(int id);

    // Told after a screen has entered the stage (`entered`) or left it, for
    // tools that trace the screens. Screens dropped from the stack without
    // being on the stage tell nothing.
    using ScreenListener = std::function<void(Scene* screen, bool entered)>;
    int addScreenListener(ScreenListener listener);
    void removeScreenListener(int id);

    // Applies the switches asked for so far at once, as a frame's end would.
    // The desktop program calls it right after launching, so the first screen
    // enters at the boundary of frame 0. Does nothing while a transition runs.
    void applyPendingSceneChanges();

private:
    Director();
    ~Director();

    enum class OpKind { RUN, REPLACE, PUSH, POP, POP_TO_ROOT };
    struct SceneOp {
        OpKind kind;
        Scene* scene;  // retained; may be a transition
    };

    void queue(OpKind kind, Scene* scene);
    void applySceneChanges(float dt);
    // Applies one request to the stack; the scenes it takes off are appended
    // to `removed` with their stack reference.
    void applyToStack(const SceneOp& op, Scene* incoming, std::vector<Scene*>& removed);
    void finishTransition();
    void dropTouches();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene);
    bool inStack(const Scene* scene) const;

    std::unique_ptr<Scheduler> _scheduler;
    std::unique_ptr<ActionManager> _actionManager;
    std::unique_ptr<EventDispatcher> _eventDispatcher;
    std::unique_ptr<InputQueue> _inputQueue;
    std::unique_ptr<Renderer> _renderer;

    float _interval = kDefaultInterval;
    float _deltaTime = kDefaultInterval;
    uint64_t _frames = 0;
    bool _animating = true;
    bool _displayStats = false;
    bool _endRequested = false;

    GLView* _view = nullptr;
    Size _designSize;
    float _contentScaleFactor = 1.0f;

    std::vector<Scene*> _stack;  // retained, root first
    Scene* _runningScene = nullptr;
    std::deque<SceneOp> _pending;
    TransitionScene* _transition = nullptr;  // retained

    struct PurgeListener {
        int id;
        std::function<void()> callback;
    };
    std::vector<PurgeListener> _purgeListeners;
    int _nextPurgeId = 1;

    struct ScreenListenerEntry {
        int id;
        ScreenListener callback;
    };
    std::vector<ScreenListenerEntry> _screenListeners;
    int _nextScreenListenerId = 1;
    void tellScreenListeners(Scene* scene, bool entered);
};

}  // namespace kiln
