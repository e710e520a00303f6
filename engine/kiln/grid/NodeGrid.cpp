#include "kiln/grid/NodeGrid.h"

#include <cmath>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"

namespace kiln {
namespace {

uint8_t mul8(unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// The box around a node's visible content and that of its subtree, in the
// space that `toSpace` maps the node's own space to. False when nothing is
// there.
bool subtreeBounds(const Node* node, const AffineTransform& toSpace, Rect* out)
{
    bool any = false;
    const Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0) {
        *out = toSpace.apply(Rect(0, 0, size.width, size.height));
        any = true;
    }
    for (const Node* child : node->getChildren()) {
        if (!child->isVisible())
            continue;
        Rect r;
        if (subtreeBounds(child, toSpace.concat(child->getNodeToParentAffineTransform()), &r)) {
            *out = any ? out->unionWithRect(r) : r;
            any = true;
        }
    }
    return any;
}

}  // namespace

NodeGrid::NodeGrid() = default;
NodeGrid::~NodeGrid() = default;

NodeGrid* NodeGrid::create(const Rect& gridRect)
{
    NodeGrid* node = create();
    if (node)
        node->setGridRect(gridRect);
    return node;
}

Rect NodeGrid::getCaptureRect() const
{
    Rect area = _gridRect;
    if (area.isEmpty()) {
        area = Rect::ZERO;
        for (const Node* child : _children) {
            if (!child->isVisible())
                continue;
            Rect r;
            if (subtreeBounds(child, child->getNodeToParentAffineTransform(), &r))
                area = area.isEmpty() ? r : area.unionWithRect(r);
        }
    }
    if (area.isEmpty())
        return Rect::ZERO;
    // Whole pixels, so the picture's texels sit on the points of this space.
    const double x0 = std::floor(static_cast<double>(area.getMinX()));
    const double y0 = std::floor(static_cast<double>(area.getMinY()));
    const double x1 = std::ceil(static_cast<double>(area.getMaxX()));
    const double y1 = std::ceil(static_cast<double>(area.getMaxY()));
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                static_cast<float>(y1 - y0));
}

void NodeGrid::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                     const Color3B& parentColor)
{
    if (!_visible)
        return;
    if (!_grid || !_grid->isActive() || !renderer->getTarget()) {
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    const Rect area = getCaptureRect();
    if (area.size.width > kMaxCaptureSide || area.size.height > kMaxCaptureSide) {
        if (!_reportedTooLarge)
            log("grid node area %g x %g is too large to capture; drawn without its effect",
                static_cast<double>(area.size.width), static_cast<double>(area.size.height));
        _reportedTooLarge = true;
        Node::visit(renderer, parentTransform, parentOpacity, parentColor);
        return;
    }
    const AffineTransform transform = parentTransform.concat(getNodeToParentAffineTransform());
    const uint8_t opacity = mul8(_opacity, parentOpacity);
    const Color3B color(mul8(_color.r, parentColor.r), mul8(_color.g, parentColor.g), mul8(_color.b, parentColor.b));
    // A grid node draws nothing of its own; its children inherit its look
    // when it cascades it.
    drawThroughGrid(renderer, area, transform, _cascadeOpacity ? opacity : 255, _cascadeColor ? color : Color3B::WHITE);
}

void NodeGrid::drawThroughGrid(Renderer* renderer, const Rect& area, const AffineTransform& transform,
                               uint8_t childOpacity, const Color3B& childColor)
{
    if (area.isEmpty())
        return;
    const int width = static_cast<int>(area.size.width), height = static_cast<int>(area.size.height);
    if (!_capture)
        _capture = std::make_unique<RenderTarget>();
    if (_capture->getWidth() != width || _capture->getHeight() != height)
        _capture->init(width, height);

    // The subtree, in this node's space shifted so the area starts at the
    // picture's first pixel.
    _capture->beginWithClear(*renderer, Color4F(0, 0, 0, 0));
    const AffineTransform toPicture(1, 0, 0, 1, -area.origin.x, -area.origin.y);
    for (Node* child : _children)
        child->visit(renderer, toPicture, childOpacity, childColor);
    _capture->end(*renderer);
    Texture2D* picture = _capture->getTexture();

    // The picture's row 0 is its bottom row, so a point (x, y) of the area
    // is texel (x - left, y - bottom) as it is.
    const Grid& grid = *_grid;
    const int cols = grid.getColumns(), rows = grid.getRows();
    auto texel = [&](int i, int j) { return grid.latticePoint(area, i, j); };
    auto place = [&](int i, int j) {
        const Vec2 p = grid.vertexIn(area, i, j);
        const double x = p.x, y = p.y;
        return Vec2(static_cast<float>(transform.a * x + transform.c * y + transform.tx),
                    static_cast<float>(transform.b * x + transform.d * y + transform.ty));
    };
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            const QuadVertex quad[4] = {{place(i, j), texel(i, j), Color4B::WHITE},
                                        {place(i + 1, j), texel(i + 1, j), Color4B::WHITE},
                                        {place(i, j + 1), texel(i, j + 1), Color4B::WHITE},
                                        {place(i + 1, j + 1), texel(i + 1, j + 1), Color4B::WHITE}};
            renderer->drawQuad(picture, quad);
        }
    }
}

}  // namespace kiln
