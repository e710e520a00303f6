#pragma once
#include <cstdint>

#include "kiln/math/Vec2.h"

namespace kiln {

// A convex polygon (a triangle or a parallelogram-like quad) ready for the
// scanline loop, with the affine maps from target pixels to texture
// coordinates and (for per-vertex colours) to colour. Everything per pixel is
// integer: positions are snapped to 1/256 pixel, texture coordinates are
// 16.16 fixed point, colours 8.16. The maps are set up in double from the
// snapped positions, once per primitive, then rounded.
//
// Coverage: a pixel is drawn when its centre is inside. A centre exactly on
// an edge belongs to one side only, so polygons sharing an edge neither
// overlap nor leave a gap.
class RasterPrimitive {
public:
    struct Vertex {
        Vec2 position;  // target pixels, y up
        Vec2 texCoord;  // texture pixels
        uint32_t color; // premultiplied pixel word
    };

    // False when the polygon has no area. `count` is 3 or 4; the vertices go
    // round the polygon in either direction. With `textured`, the texture
    // map comes from the first three vertices.
    bool setup(const Vertex* vertices, int count, bool textured, bool perVertexColor);

    int getRowMin() const { return _rowMin; }
    int getRowMax() const { return _rowMax; }
    // The columns of row `row` whose centres are inside, clipped to
    // [0, width - 1]; false when there are none.
    bool span(int row, int width, int* first, int* last) const;
    // The same for `count` rows upwards from `row` at once, with no division
    // per row: first[i] > last[i] for a row with none.
    void spans(int row, int count, int width, int* first, int* last) const;

    // Texture coordinates of the centre of pixel (col, row), minus half a
    // texel, in 16.16: the integer part is the texel left of / above the
    // sample point, the fraction the bilinear weight.
    int64_t u(int col, int row) const { return _u + (col - _col0) * _dudx + (row - _row0) * _dudy; }
    int64_t v(int col, int row) const { return _v + (col - _col0) * _dvdx + (row - _row0) * _dvdy; }
    int64_t dudx() const { return _dudx; }
    int64_t dvdx() const { return _dvdx; }
    int64_t dudy() const { return _dudy; }
    int64_t dvdy() const { return _dvdy; }
    // Per-vertex colour of channel c (0 R .. 3 A) in 8.16.
    int64_t color(int c, int col, int row) const
    {
        return _c[c] + (col - _col0) * _dcdx[c] + (row - _row0) * _dcdy[c];
    }
    int64_t colorStep(int c) const { return _dcdx[c]; }

private:
    struct Edge {
        int64_t dx, dy, x0, y0;
        bool owning;
    };
    Edge _edges[4];
    int _edgeCount = 0;
    int _rowMin = 0, _rowMax = -1;
    int _col0 = 0, _row0 = 0;
    int64_t _u = 0, _v = 0, _dudx = 0, _dudy = 0, _dvdx = 0, _dvdy = 0;
    int64_t _c[4] = {}, _dcdx[4] = {}, _dcdy[4] = {};
};

}  // namespace kiln
