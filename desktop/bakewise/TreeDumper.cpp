/*
 * Turns a node and its descendants into nested JSON by recursion, one object per node, with
 * children in the order NodeSelector gives. Positions, scales and rotation pass through rounded()
 * on the way.
 */
#include "TreeDumper.h"

#include <cmath>

#include "ClassName.h"
#include "NodeSelector.h"
#include "kiln/node/Node.h"

namespace desktop {

double TreeDumper::rounded(double value)
{
    // For example 1.23456 becomes 1234.56, then 1235, then 1.235. A value of -0.0004 becomes
    // negative zero, which compares equal to 0 and is replaced below.
    double r = std::round(value * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;  // no "-0"
}

nlohmann::json TreeDumper::dump(const kiln::Node* node)
{
    if (!node)
        return nullptr;
    nlohmann::json out = nlohmann::json::object();
    out["class"] = ClassName::of(*node);
    out["name"] = node->getName();
    out["tag"] = node->getTag();
    out["x"] = rounded(node->getPositionX());
    out["y"] = rounded(node->getPositionY());
    // A position is in the parent's space, so the parent does the conversion, not the node.
    // Without a parent the position already serves as the world one.
    kiln::Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                                         : node->getPosition();
    out["wx"] = rounded(world.x);
    out["wy"] = rounded(world.y);
    out["z"] = node->getLocalZOrder();
    out["scale_x"] = rounded(node->getScaleX());
    out["scale_y"] = rounded(node->getScaleY());
    out["rotation"] = rounded(node->getRotation());
    out["opacity"] = static_cast<int>(node->getOpacity());
    out["visible"] = node->isVisible();
    std::string picture = node->getDescriptionPicture();
    if (!picture.empty())
        out["picture"] = picture;
    nlohmann::json children = nlohmann::json::array();
    for (const kiln::Node* child : NodeSelector::childrenInDrawingOrder(*node))
        children.push_back(dump(child));
    out["children"] = std::move(children);
    return out;
}

}  // namespace desktop
