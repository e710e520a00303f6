#include "kiln/node/Caller.h"

#include "kiln/node/Node.h"
#include "kiln/node/Scene.h"

namespace kiln {

namespace {
// One thread runs every frame, so one slot is enough.
Node* gCurrent = nullptr;
}  // namespace

Node* Caller::current() { return gCurrent; }

Scene* Caller::currentScene()
{
    Node* node = gCurrent;
    if (!node)
        return nullptr;
    while (node->getParent())
        node = node->getParent();
    return dynamic_cast<Scene*>(node);
}

Caller::Scope::Scope(Node* node) : _previous(gCurrent) { gCurrent = node; }

Caller::Scope::~Scope() { gCurrent = _previous; }

}  // namespace kiln
