/*
 * Parses a selector once, tests it against nodes, and turns a chosen node into a point to press.
 * The constructor fixes the kind and the text or tag that matches() later compares. findTopmost()
 * walks the tree in drawing order, numbers the visible nodes, gathers those that matches() accepts
 * and keeps the one drawn last. tapPoint() needs no selector: it works from the world boxes of the
 * pictures at and below the node it is given.
 */
#include "NodeSelector.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "kiln/node/Node.h"
#include "kiln/sprite/Sprite.h"

namespace desktop {

NodeSelector::NodeSelector(const std::string& text) : _text(text)
{
    // "#12" becomes tag 12. "#" alone is too short and "#3a" leaves the "a" unread, so both fall
    // through and are kept whole as names.
    if (text.size() > 1 && text[0] == '#') {
        char* end = nullptr;
        // strtol reports overflow through errno but does not clear it on success, so a stale value
        // would reject a good tag.
        errno = 0;
        long tag = std::strtol(text.c_str() + 1, &end, 10);
        if (errno == 0 && end == text.c_str() + text.size()) {
            _kind = Kind::TAG;
            _tag = static_cast<int>(tag);
            return;
        }
    }
    // A bare "pic:" stays a name, because an empty ending would match any node.
    if (text.rfind("pic:", 0) == 0 && text.size() > 4) {
        _kind = Kind::PICTURE;
        _text = text.substr(4);
        return;
    }
    _kind = Kind::NAME;
}

bool NodeSelector::matches(const kiln::Node& node) const
{
    switch (_kind) {
    case Kind::TAG:
        return node.getTag() == _tag;
    case Kind::PICTURE: {
        std::string picture = node.getDescriptionPicture();
        // The size test comes first so that the subtraction cannot wrap. For "ui/play.png" and
        // "play.png" the comparison starts at 11 - 8 = 3.
        return picture.size() >= _text.size() &&
               picture.compare(picture.size() - _text.size(), _text.size(), _text) == 0;
    }
    case Kind::NAME:
        return node.getName() == _text;
    }
    return false;
}

std::vector<kiln::Node*> NodeSelector::childrenInDrawingOrder(const kiln::Node& node)
{
    std::vector<kiln::Node*> children = node.getChildren();
    std::stable_sort(children.begin(), children.end(), [](const kiln::Node* a, const kiln::Node* b) {
        if (a->getLocalZOrder() != b->getLocalZOrder())
            return a->getLocalZOrder() < b->getLocalZOrder();
        return a->getOrderOfArrival() < b->getOrderOfArrival();
    });
    return children;
}

namespace {

struct Match {
    kiln::Node* node;
    float globalZ;
    size_t order;  // in drawing order
};

// Walks like drawing does: children below zero, the node, the rest.
void collect(const NodeSelector& selector, kiln::Node* node, std::vector<Match>& out, size_t& order)
{
    // A hidden node ends the walk here, so its descendants are neither matched nor numbered.
    if (!node->isVisible())
        return;
    std::vector<kiln::Node*> children = NodeSelector::childrenInDrawingOrder(*node);
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        collect(selector, children[i], out, order);
    if (selector.matches(*node))
        out.push_back({node, node->getGlobalZOrder(), order});
    // Nodes that do not match are counted too. A node with two leaf children at z -1 and 2 gives
    // the orders 0 for the first child, 1 for itself and 2 for the other.
    ++order;
    for (; i < children.size(); ++i)
        collect(selector, children[i], out, order);
}

}  // namespace

kiln::Node* NodeSelector::findTopmost(kiln::Node* root) const
{
    if (!root)
        return nullptr;
    std::vector<Match> matches;
    size_t order = 0;
    collect(*this, root, matches, order);
    if (matches.empty())
        return nullptr;
    // A higher global z-order draws later whatever the tree says.
    auto top = std::max_element(matches.begin(), matches.end(), [](const Match& a, const Match& b) {
        // Order decides only between equal global z values: a match at global z 1 and order 3
        // beats one at 0 and order 9.
        if (a.globalZ != b.globalZ)
            return a.globalZ < b.globalZ;
        return a.order < b.order;
    });
    return top->node;
}

namespace {

// A node shows a picture of its own when it names one (sprites, buttons,
// nine-slice sprites: what `pic:` finds) or is a sprite with a texture, and
// has an area. Containers, layers, particles and labels show none.
bool showsPicture(const kiln::Node& node)
{
    const kiln::Size& size = node.getContentSize();
    if (size.width <= 0 || size.height <= 0)
        return false;
    if (!node.getDescriptionPicture().empty())
        return true;
    const auto* sprite = dynamic_cast<const kiln::Sprite*>(&node);
    return sprite && !sprite->isEmpty();
}

void addPictureBoxes(const kiln::Node& node, bool& found, kiln::Rect& box)
{
    if (showsPicture(node)) {
        kiln::Rect local(0, 0, node.getContentSize().width, node.getContentSize().height);
        kiln::Rect world = node.getNodeToWorldAffineTransform().apply(local);
        // The first picture replaces the box instead of joining it, so the default rectangle does
        // not affect the result.
        box = found ? box.unionWithRect(world) : world;
        found = true;
    }
    for (const kiln::Node* child : node.getChildren())
        if (child->isVisible())
            addPictureBoxes(*child, found, box);
}

}  // namespace

kiln::Vec2 NodeSelector::tapPoint(const kiln::Node& node)
{
    bool found = false;
    kiln::Rect box;
    addPictureBoxes(node, found, box);
    if (found)
        return kiln::Vec2(box.getMidX(), box.getMidY());
    const kiln::Node* parent = node.getParent();
    // A node's position is in its parent's space, so the parent converts it; without a parent it
    // is used as it stands.
    return parent ? parent->convertToWorldSpace(node.getPosition()) : node.getPosition();
}

}  // namespace desktop
