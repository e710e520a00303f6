/*
 * Loads a layout once, in the constructor, and answers each query from that tree. The value
 * readers all go through find, which logs a missing node, and each then puts its own neutral value
 * in place of the null.
 */
#include "Spare/LayoutPositions.h"

#include "kiln/base/Log.h"
#include "kiln/layout/LayoutReader.h"
#include "kiln/node/Node.h"

using namespace kiln;

LayoutPositions::LayoutPositions(const std::string& layoutFile)
    : file(layoutFile), root(LayoutReader::loadScene(layoutFile))
{
}

Node* LayoutPositions::find(const std::string& path) const
{
    Node* node = root ? LayoutReader::findChild(root.get(), path) : nullptr;
    if (!node)
        log("layout %s: no node \"%s\", read as the origin", file.c_str(), path.c_str());
    return node;
}

Vec2 LayoutPositions::position(const std::string& path) const
{
    Node* node = find(path);
    return node ? node->getPosition() : Vec2::ZERO;
}

float LayoutPositions::scaleX(const std::string& path) const
{
    Node* node = find(path);
    // Falls back to 1, since a scale of 0 would make whatever takes it vanish.
    return node ? node->getScaleX() : 1.0f;
}

Vec2 LayoutPositions::anchor(const std::string& path, const Vec2& fallback) const
{
    Node* node = find(path);
    return node ? node->getAnchorPoint() : fallback;
}
