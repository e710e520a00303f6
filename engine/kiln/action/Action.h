#pragma once
#include "kiln/base/Ref.h"

namespace kiln {
class Node;

// Base of every action. The action manager calls startWithTarget() when the
// action is run (or when its node enters the stage), then step(dt) once per
// frame, from the frame after that, until isDone(); then stop().
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    virtual Action* clone() const = 0;
    // Actions that cannot be reversed log and return nullptr.
    virtual Action* reverse() const;
    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    virtual void stop();
    // Taken off its node in the middle of its own step (by a call inside it):
    // the action manager calls this at once, and stop() once the step has
    // returned. Containers run nothing further in that step.
    virtual void interrupt() {}
    virtual void step(float dt);
    // t runs from 0 to 1 over the action's life.
    virtual void update(float t);

    Node* getTarget() const { return _target; }
    void setTarget(Node* target) { _target = target; }
    Node* getOriginalTarget() const { return _originalTarget; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;

    Node* _target = nullptr;
    Node* _originalTarget = nullptr;
    int _tag = INVALID_TAG;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

    // Containers (sequences, spawns, repeats) drive their children on one
    // clock kept in double: brings the action to `time` seconds after its
    // start and returns whether it is done. An interval reached exactly at
    // its start (time within the tolerance of 0) is only started and takes
    // its first update in the next step, so a hand-over neither loses nor
    // adds a frame; instants run when reached.
    virtual bool advanceTo(double time);

protected:
    float _duration = 0;
};

// Happens at once: its first step calls update(1) and it is done.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;
    bool isDone() const override { return _done; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool advanceTo(double time) override;

protected:
    bool _done = false;
};

// Runs over a duration. Elapsed time is kept in double and compared with a
// tolerance of 1e-4 s, so a d-second action receives exactly 60*d steps at
// 60 frames a second; its first step already adds that frame's dt.
class ActionInterval : public FiniteTimeAction {
public:
    static constexpr double kTimeTolerance = 1e-4;

    bool initWithDuration(float duration);
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    double getElapsed() const { return _elapsed; }
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool advanceTo(double time) override;

    // Advances the elapsed time by dt without the done test's tolerance
    // applied to the fraction; containers use it to carry time across
    // children. Returns the time left over past the duration (0 if none).
    double advance(double dt);

    // The fraction passed to update() for an elapsed time.
    float fractionFor(double elapsed) const;

protected:
    double _elapsed = 0;
};

}  // namespace kiln
