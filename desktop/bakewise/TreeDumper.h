#pragma once
#include <nlohmann/json.hpp>

namespace kiln {
class Node;
}

namespace desktop {

// The node tree of a scene as nested JSON objects, children in drawing
// order: "class" (demangled), "name", "tag", "x", "y" (in the parent),
// "wx", "wy" (in the world), "z", "scale_x", "scale_y", "rotation",
// "opacity", "visible", "picture" (only when the node shows one) and
// "children". Lengths and angles are rounded to 1/1000 so the trace reads
// the way the numbers were written.
class TreeDumper {
public:
    static nlohmann::json dump(const kiln::Node* root);

    static double rounded(double value);
};

}  // namespace desktop
