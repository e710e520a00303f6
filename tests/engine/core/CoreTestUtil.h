/*
 * Gives the core tests probes that write down each step, start, stop or life-cycle hook along with
 * the director's frame number. The actions keep their records in public fields, while the nodes
 * append to a log shared by the test, so that the order between several nodes can be compared too.
 * Closures handed to the actions let a test act in the middle of a step. What the probes create is
 * autoreleased, so a test that reads an action after the engine has dropped it must hold its own
 * reference.
 */
#pragma once
// Small actions and nodes for the core tests: they record what the engine did
// to them and when (in frames), so the tests can pin the timing.
#include <functional>
#include <string>
#include <vector>

#include "kiln/action/Action.h"
#include "kiln/director/Director.h"
#include "kiln/node/Node.h"
#include "kiln/node/Scene.h"

namespace coretest {

inline uint64_t frameNow() { return kiln::Director::getInstance()->getTotalFrames(); }

// An interval action that records every step's frame and fraction.
class CountingAction : public kiln::ActionInterval {
public:
    static CountingAction* create(float duration, std::function<void(float)> onUpdate = nullptr)
    {
        auto* a = new CountingAction();
        a->initWithDuration(duration);
        a->_onUpdate = std::move(onUpdate);
        a->autorelease();
        return a;
    }
    // The copy shares the duration and a copy of the closure, but starts with empty records.
    CountingAction* clone() const override { return create(_duration, _onUpdate); }
    void startWithTarget(kiln::Node* target) override
    {
        kiln::ActionInterval::startWithTarget(target);
        ++starts;
        startFrame = frameNow();
    }
    void stop() override
    {
        ++stops;
        kiln::ActionInterval::stop();
    }
    void update(float t) override
    {
        // The step is recorded before the closure runs, so a closure that looks at `frames`
        // already finds the current step in it.
        frames.push_back(frameNow());
        fractions.push_back(t);
        if (_onUpdate)
            _onUpdate(t);
    }

    int starts = 0;
    int stops = 0;
    uint64_t startFrame = 0;
    std::vector<uint64_t> frames;
    std::vector<float> fractions;

private:
    std::function<void(float)> _onUpdate;
};

// An instant action running a closure.
class CallAction : public kiln::ActionInstant {
public:
    // `fn` may be null; the action then only counts its calls.
    static CallAction* create(std::function<void()> fn)
    {
        auto* a = new CallAction();
        a->_fn = std::move(fn);
        a->autorelease();
        return a;
    }
    CallAction* clone() const override { return create(_fn); }
    void update(float) override
    {
        ++calls;
        if (_fn)
            _fn();
    }
    int calls = 0;

private:
    std::function<void()> _fn;
};

// A node that logs its life-cycle hooks as "name:hook@frame".
template <class Base>
class Probe : public Base {
public:
    static Probe* create(const std::string& name, std::vector<std::string>* log)
    {
        auto* p = new Probe();
        p->init();
        p->_probeName = name;
        // Set after init, so nothing the base class does while it is being initialised reaches the
        // log. A null log is allowed and turns logging off.
        p->_log = log;
        p->autorelease();
        return p;
    }
    // The two entering hooks write after the base class has done its work, the two leaving hooks
    // before it.
    void onEnter() override
    {
        Base::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override
    {
        Base::onEnterTransitionDidFinish();
        note("didFinish");
    }
    void onExitTransitionDidStart() override
    {
        note("willExit");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        note("exit");
        Base::onExit();
    }
    // Destruction is logged without a frame number, as in "A:dtor", so tests pin only its place
    // among the other entries. The log must outlive the node.
    ~Probe() override
    {
        if (_log)
            _log->push_back(_probeName + ":dtor");
    }

private:
    // Makes entries such as "A:enter@1", the form that the tests compare against.
    void note(const char* hook)
    {
        if (_log)
            _log->push_back(_probeName + ":" + hook + "@" + std::to_string(frameNow()));
    }
    std::string _probeName;
    std::vector<std::string>* _log = nullptr;
};

using ProbeScene = Probe<kiln::Scene>;
using ProbeNode = Probe<kiln::Node>;

}  // namespace coretest
