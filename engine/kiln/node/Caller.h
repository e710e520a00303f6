#pragma once

namespace kiln {
class Node;
class Scene;

// The node on whose behalf engine code is running right now: the target of
// the action being stepped, of the timer or update being fired, or the node
// of the touch, key or custom listener being called. None outside those
// callbacks (start-up, the driver, a test calling in directly).
//
// Code that must know who asks reads it, for example screen switches, which
// refuse what a screen that has left the stage (or is fading out) still asks
// for from its running actions and timers.
class Caller {
public:
    static Node* current();
    // The root of the current node's tree (its engine scene), or none when
    // there is no current node or it hangs in no scene.
    static Scene* currentScene();

    // Makes `node` the current one for its lifetime; nests.
    class Scope {
    public:
        explicit Scope(Node* node);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        Node* _previous;
    };
};

}  // namespace kiln
