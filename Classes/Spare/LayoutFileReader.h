#pragma once
#include <string>

#include "kiln/base/RefPtr.h"
#include "kiln/math/Vec2.h"
#include "kiln/node/Node.h"

// Loads an editor layout file and reads the positions of its top-level
// children by name. The reader keeps a reference to the tree it loaded until
// the next load or its own end, so it can be read from after the frame that
// loaded it.
class LayoutFileReader {
public:
    // The tree's root (also kept as sceneNode), or none when the file cannot
    // be read.
    kiln::Node* loadScene(const std::string& file);
    // The position of sceneNode's direct child of that name; (0, 0) when
    // there is none, and (logged) when nothing is loaded.
    kiln::Vec2 getPosition(const std::string& name) const;

    kiln::RefPtr<kiln::Node> sceneNode;
};
