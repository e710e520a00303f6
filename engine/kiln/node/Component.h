#pragma once
#include <string>

#include "kiln/base/Macros.h"
#include "kiln/base/Ref.h"

namespace kiln {
class Node;

// A behaviour attached to a node by name. While the node is on the stage (and
// not paused) the component gets update(dt) once per frame, from the frame
// after it was added or after the node entered.
class Component : public Ref {
public:
    KILN_CREATE_FUNC(Component)
    virtual bool init() { return true; }

    const std::string& getName() const { return _name; }
    void setName(const std::string& name) { _name = name; }
    Node* getOwner() const { return _owner; }
    bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    virtual void update(float dt) {}
    // The owner entered or left the stage (also called on add or removal while
    // the owner is on the stage).
    virtual void onEnter() {}
    virtual void onExit() {}
    // Attached to or detached from an owner.
    virtual void onAdd() {}
    virtual void onRemove() {}

    // Used by Node; not for game code.
    void setOwner(Node* owner) { _owner = owner; }

protected:
    Component() = default;

    std::string _name;
    Node* _owner = nullptr;
    bool _enabled = true;
};

}  // namespace kiln
