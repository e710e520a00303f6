#pragma once
#include <string>

namespace kiln {
class Node;
}

namespace kiln::ui {

// Small tools for widget trees.
class Helper {
public:
    // The layout pass on a loaded tree: every node below `root` (not the root
    // itself, whose parent is the caller's) that carries a percent position
    // is placed from its parent's size, parents before children.
    static void doLayout(Node* root);
    // The first node named `name` in the subtree, depth first; none when absent.
    static Node* seekNodeByName(Node* root, const std::string& name);
};

}  // namespace kiln::ui
