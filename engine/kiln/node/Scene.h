#pragma once
#include <memory>
#include <vector>

#include "kiln/node/Node.h"

namespace kiln {

class PhysicsWorld;

// The root of a screen's tree: the size of the window, placed at the origin.
//
// A scene made with createWithPhysics also runs a physics world: the bodies
// of its nodes join it while they are on the stage, and the director steps
// it once a frame while the scene runs (docs/physics.md).
class Scene : public Node {
public:
    KILN_CREATE_FUNC(Scene)
    static Scene* createWithPhysics();
    bool init() override;
    bool initWithPhysics();
    ~Scene() override;

    // None for a plain scene.
    PhysicsWorld* getPhysicsWorld() const { return _physicsWorld.get(); }
    // Brings every body in the world to where its node stands, steps the
    // world by dt, and lets each dynamic body write its new place back into
    // its node. Nothing for a plain scene.
    void stepPhysics(float dt);

protected:
    Scene();

private:
    friend class Node;
    void addPhysicsNode(Node* node);
    void removePhysicsNode(Node* node);

    std::unique_ptr<PhysicsWorld> _physicsWorld;
    // The nodes whose bodies are in the world (not retained: they leave on
    // exit).
    std::vector<Node*> _physicsNodes;
};

}  // namespace kiln
