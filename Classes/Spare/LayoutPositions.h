#pragma once
#include <string>

#include "kiln/base/RefPtr.h"
#include "kiln/math/Vec2.h"

namespace kiln {
class Node;
}

// The named nodes of an editor layout, read for where they stand only: the
// layout is never added to a scene. A component builds itself from these
// places even when the file or one of its nodes is missing: the look-up is
// logged and reads as position (0, 0), scale 1 and the asker's own anchor.
class LayoutPositions {
public:
    explicit LayoutPositions(const std::string& file);

    bool isLoaded() const { return static_cast<bool>(root); }
    // A node by a path of child names ("blender_cup_mask/juice"); none, logged,
    // when the file or any step is missing.
    kiln::Node* find(const std::string& path) const;
    kiln::Vec2 position(const std::string& path) const;
    float scaleX(const std::string& path) const;
    // The node's anchor, or `fallback` when it is missing.
    kiln::Vec2 anchor(const std::string& path, const kiln::Vec2& fallback) const;

private:
    std::string file;
    kiln::RefPtr<kiln::Node> root;
};
