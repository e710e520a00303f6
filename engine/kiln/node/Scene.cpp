/*
 * Roots a node tree and, when asked for physics, owns a world plus a list of the nodes whose
 * bodies it holds. Stepping first aligns those bodies with their nodes, then advances the world.
 * The list is unretained, so destruction clears each listed node's link back.
 */
#include "kiln/node/Scene.h"

#include <algorithm>
#include <new>

#include "kiln/director/Director.h"
#include "kiln/physics/PhysicsWorld.h"

namespace kiln {

Scene::Scene() = default;

Scene::~Scene()
{
    // Nodes that outlive the scene must not reach back into it.
    for (Node* node : _physicsNodes)
        node->_physicsScene = nullptr;
    _physicsNodes.clear();
}

bool Scene::init()
{
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Scene* Scene::createWithPhysics()
{
    auto* scene = new (std::nothrow) Scene();
    if (scene && scene->initWithPhysics()) {
        scene->autorelease();
        return scene;
    }
    // Reached with null too, when allocation failed; deleting null does nothing.
    delete scene;
    return nullptr;
}

bool Scene::initWithPhysics()
{
    if (!init())
        return false;
    // A repeated call keeps the existing world.
    if (!_physicsWorld)
        _physicsWorld.reset(new (std::nothrow) PhysicsWorld());
    return _physicsWorld != nullptr;
}

void Scene::stepPhysics(float dt)
{
    if (!_physicsWorld)
        return;
    // Copied and retained: placing a body runs no game code, but a node's
    // setters are virtual.
    std::vector<Node*> nodes = _physicsNodes;
    for (Node* node : nodes)
        node->retain();
    // Rechecked per node, since an earlier node's overridden setter may have taken this one off
    // the list.
    for (Node* node : nodes)
        if (node->_physicsScene == this)
            node->updatePhysicsBodyTransform();
    for (Node* node : nodes)
        node->release();
    _physicsWorld->step(dt);
}

void Scene::addPhysicsNode(Node* node)
{
    // Kept free of duplicates, so removal need erase only one entry.
    if (std::find(_physicsNodes.begin(), _physicsNodes.end(), node) == _physicsNodes.end())
        _physicsNodes.push_back(node);
}

void Scene::removePhysicsNode(Node* node)
{
    auto it = std::find(_physicsNodes.begin(), _physicsNodes.end(), node);
    if (it != _physicsNodes.end())
        _physicsNodes.erase(it);
}

}  // namespace kiln
