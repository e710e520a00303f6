/*
 * Holds one loaded layout tree and answers position queries from it, so loadScene has to come
 * before getPosition.
 */
#include "Spare/LayoutFileReader.h"

#include "kiln/base/Log.h"
#include "kiln/layout/LayoutReader.h"

using namespace kiln;

Node* LayoutFileReader::loadScene(const std::string& file)
{
    sceneNode = LayoutReader::loadScene(file);
    // A borrowed pointer: the next loadScene drops the reference behind it.
    return sceneNode.get();
}

Vec2 LayoutFileReader::getPosition(const std::string& name) const
{
    if (!sceneNode) {
        log("LayoutFileReader: no layout is loaded to find %s in", name.c_str());
        return Vec2::ZERO;
    }
    Node* child = sceneNode->getChildByName(name);
    return child ? child->getPosition() : Vec2::ZERO;
}
