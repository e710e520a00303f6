#pragma once
#include <string>
#include <vector>

#include "kiln/math/Vec2.h"

namespace kiln {
class Node;
}

namespace desktop {

// Picks a node of a scene the way an input script names it:
//   #N        the tag N (untagged nodes have tag -1, so #0 is only tag 0)
//   pic:NAME  a node whose picture path ends with NAME
//   NAME      the node's name
// Among the visible matches (a node is visible when it and all its
// ancestors are) the one drawn last wins: the topmost, as a finger sees it.
class NodeSelector {
public:
    enum class Kind { TAG, PICTURE, NAME };

    explicit NodeSelector(const std::string& text);

    Kind getKind() const { return _kind; }
    const std::string& getText() const { return _text; }
    bool matches(const kiln::Node& node) const;

    // The topmost visible match under `root` (root included), or none.
    kiln::Node* findTopmost(kiln::Node* root) const;

    // Where `tapnode` puts the finger: the centre of the world bounding box
    // of the pictures that the node and its visible descendants show (a
    // container's centred picture, not its own content box), or the node's
    // position in the world when none shows one.
    static kiln::Vec2 tapPoint(const kiln::Node& node);
    // The children of a node in drawing order (z-order, then arrival).
    static std::vector<kiln::Node*> childrenInDrawingOrder(const kiln::Node& node);

private:
    Kind _kind = Kind::NAME;
    int _tag = -1;
    std::string _text;
};

}  // namespace desktop
