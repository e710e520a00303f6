#pragma once
#include <string>

namespace kiln {

class Node;

// Reads the editor layout files: a node tree in our own JSON format (see
// docs/layout-format.md), kept under whatever name the game uses for it
// ("res/OvenNode.csb" is JSON despite its extension).
//
// The tree is built from plain nodes, sprites, nine-slice sprites and picture
// buttons, each with its name, tag, position (or percent position, applied by
// ui::Helper::doLayout), anchor, scale, rotation, z-order, visibility, content
// size, opacity, colour and pictures. The root comes back autoreleased: add it
// to the stage, or keep a reference, before the frame ends.
//
// Bad input never crashes: a missing or unparsable file gives none; an
// unknown node type becomes a plain node; a field of the wrong kind is
// ignored; a missing picture leaves an empty sprite or button. Each is logged
// with the file's name.
class LayoutReader {
public:
    static Node* loadScene(const std::string& file);
    // The same from text; `source` names it in log lines.
    static Node* loadSceneFromString(const std::string& text, const std::string& source = "<layout>");

    // A node under `root` by a path of direct-child names ("a/b": the child
    // "b" of root's child "a"); none (logged) when any step is missing.
    static Node* findChild(Node* root, const std::string& path);
};

}  // namespace kiln
