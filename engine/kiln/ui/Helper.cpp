/*
 * Walks node trees recursively, parents before children, either to apply stored layouts or to find
 * a node by name.
 */
#include "kiln/ui/Helper.h"

#include "kiln/node/Node.h"
#include "kiln/ui/LayoutComponent.h"

namespace kiln::ui {

void Helper::doLayout(Node* root)
{
    if (!root)
        return;
    for (Node* child : root->getChildren()) {
        if (LayoutComponent* layout = LayoutComponent::getLayoutComponent(child))
            layout->refreshLayout();
        // Also done for a child without a layout component, since nodes below it may have one.
        doLayout(child);
    }
}

Node* Helper::seekNodeByName(Node* root, const std::string& name)
{
    if (!root)
        return nullptr;
    if (root->getName() == name)
        return root;
    for (Node* child : root->getChildren())
        if (Node* found = seekNodeByName(child, name))
            return found;
    return nullptr;
}

}  // namespace kiln::ui
