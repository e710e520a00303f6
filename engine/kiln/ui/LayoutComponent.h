#pragma once
#include "kiln/math/Vec2.h"
#include "kiln/node/Component.h"

namespace kiln::ui {

// A position given as a share of the parent's content size, kept on a node
// by the layout reader and applied by Helper::doLayout. (0.5, 0.5) puts the
// node's anchor at the middle of its parent.
class LayoutComponent : public Component {
public:
    static constexpr const char* COMPONENT_NAME = "__layout";

    KILN_CREATE_FUNC(LayoutComponent)
    bool init() override;

    // The node's layout component, made and attached when it has none.
    static LayoutComponent* bindLayoutComponent(Node* node);
    // Its layout component, or none.
    static LayoutComponent* getLayoutComponent(const Node* node);

    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent() const { return _positionPercent; }
    bool isPositionPercentEnabled() const { return _positionPercentEnabled; }
    void setPositionPercentEnabled(bool enabled) { _positionPercentEnabled = enabled; }

    // Places the owner from its parent's current size.
    void refreshLayout();

protected:
    LayoutComponent() = default;

    Vec2 _positionPercent;
    bool _positionPercentEnabled = false;
};

}  // namespace kiln::ui
