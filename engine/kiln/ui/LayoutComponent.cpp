/*
 * Keeps a node's position as a share of its parent's size. The component is found again by its
 * fixed name, and setting a share moves nothing until refreshLayout runs.
 */
#include "kiln/ui/LayoutComponent.h"

#include "kiln/node/Node.h"

namespace kiln::ui {

bool LayoutComponent::init()
{
    if (!Component::init())
        return false;
    setName(COMPONENT_NAME);
    return true;
}

LayoutComponent* LayoutComponent::bindLayoutComponent(Node* node)
{
    if (!node)
        return nullptr;
    // Binding twice gives back the same component with its share intact.
    if (LayoutComponent* existing = getLayoutComponent(node))
        return existing;
    LayoutComponent* component = create();
    if (!component || !node->addComponent(component))
        return nullptr;
    return component;
}

LayoutComponent* LayoutComponent::getLayoutComponent(const Node* node)
{
    return node ? dynamic_cast<LayoutComponent*>(node->getComponent(COMPONENT_NAME)) : nullptr;
}

void LayoutComponent::setPositionPercent(const Vec2& percent)
{
    _positionPercent = percent;
    _positionPercentEnabled = true;
}

void LayoutComponent::refreshLayout()
{
    Node* owner = getOwner();
    if (!owner || !owner->getParent() || !_positionPercentEnabled)
        return;
    // A parent of 800 by 600 and a share of (0.5, 0.25) give (400, 150). A later resize of the
    // parent needs another refreshLayout.
    const Size& parentSize = owner->getParent()->getContentSize();
    owner->setPosition(Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y));
}

}  // namespace kiln::ui
