#pragma once
#include <memory>

#include "kiln/base/RefPtr.h"
#include "kiln/grid/Grid.h"
#include "kiln/node/Node.h"

namespace kiln {

class RenderTarget;

// A node whose subtree can be drawn through a deformable grid.
//
// While a grid effect runs on it (its grid is active), a visit draws the
// children into an off-screen picture of the captured area, in this node's
// own space at one pixel per point, and then draws that picture as the
// grid's cells, each cell a quad whose corners are the displaced vertices.
// With no effect running the children are drawn directly, exactly as a
// plain node would draw them, so a stopped or finished effect leaves no
// trace.
//
// The captured area is the grid rectangle when one is set, otherwise the
// box around the visible subtree's content at the time of drawing (whole
// pixels). Nodes without a content size (particle systems) do not widen it:
// give the node a grid rectangle when such children reach outside the rest.
// When nothing needs pixels (no render target) nothing is captured. An area
// larger than kMaxCaptureSide on a side is drawn without the effect (logged
// once).
class NodeGrid : public Node {
public:
    static constexpr int kMaxCaptureSide = 4096;

    KILN_CREATE_FUNC(NodeGrid)
    // A grid over a fixed rectangle of this node's space.
    static NodeGrid* create(const Rect& gridRect);
    ~NodeGrid() override;

    void setGridRect(const Rect& rect) { _gridRect = rect; }
    const Rect& getGridRect() const { return _gridRect; }
    // The area that is (or would be) captured now, in this node's space.
    Rect getCaptureRect() const;

    // Retained; set by grid effects when they start.
    void setGrid(Grid* grid) { _grid = grid; }
    Grid* getGrid() const { return _grid.get(); }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    NodeGrid();
    void drawThroughGrid(Renderer* renderer, const Rect& area, const AffineTransform& transform,
                         uint8_t childOpacity, const Color3B& childColor);

    Rect _gridRect;
    RefPtr<Grid> _grid;
    std::unique_ptr<RenderTarget> _capture;
    bool _reportedTooLarge = false;
};

}  // namespace kiln
