#include "kiln/render/RasterPrimitive.h"

#include <algorithm>
#include <cmath>

// Set-up arithmetic must round the same way under every compiler: no fused
// multiply-add (GCC already keeps them apart in ISO C++ mode).
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace kiln {
namespace {

constexpr int64_t SUB = 256;                  // sub-pixel steps per pixel
constexpr int64_t LIMIT = int64_t(1) << 28;   // +-1M pixels: keeps edge maths in 64 bits

int64_t snap(float p)
{
    double v = std::floor(static_cast<double>(p) * SUB + 0.5);
    if (!(v > -LIMIT))  // also catches NaN
        v = -LIMIT;
    if (v > LIMIT)
        v = LIMIT;
    return static_cast<int64_t>(v);
}

int64_t floorDiv(int64_t a, int64_t b)  // b > 0
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

int64_t toFixed(double v, double unit)
{
    double r = std::floor(v * unit + 0.5);
    const double cap = 4.0e15;
    return static_cast<int64_t>(std::max(-cap, std::min(cap, r)));
}

int clampInt(int64_t v, int lo, int hi) { return static_cast<int>(std::max<int64_t>(lo, std::min<int64_t>(hi, v))); }

// floor(n / den) of a numerator n that grows by `step` from one row to the
// next, kept as quotient and remainder so that a row costs no division.
class FloorDivWalk {
public:
    FloorDivWalk() = default;
    FloorDivWalk(int64_t n, int64_t step, int64_t den) : _den(den)
    {
        _q = floorDiv(n, den);
        _r = n - _q * den;
        _stepQ = floorDiv(step, den);
        _stepR = step - _stepQ * den;
    }
    int64_t value() const { return _q; }
    void next()
    {
        // Without a branch: it would be mispredicted every other row.
        _r += _stepR - _den;
        const int64_t borrow = _r >> 63;  // -1 when the remainder did not wrap
        _q += _stepQ + 1 + borrow;
        _r += _den & borrow;
    }

private:
    int64_t _q = 0, _r = 0, _stepQ = 0, _stepR = 0, _den = 1;
};

}  // namespace

bool RasterPrimitive::setup(const Vertex* vertices, int count, bool textured, bool perVertexColor)
{
    int64_t x[4], y[4];
    for (int i = 0; i < count; ++i) {
        x[i] = snap(vertices[i].position.x);
        y[i] = snap(vertices[i].position.y);
    }
    // Twice the signed area decides the winding; edges are stored counter-clockwise.
    int64_t area = 0;
    for (int i = 0; i < count; ++i) {
        int j = (i + 1) % count;
        area += x[i] * y[j] - x[j] * y[i];
    }
    if (area == 0)
        return false;
    _edgeCount = count;
    int64_t ymin = y[0], ymax = y[0];
    for (int k = 0; k < count; ++k) {
        int i = area > 0 ? k : count - 1 - k;
        int j = area > 0 ? (k + 1) % count : (2 * count - 2 - k) % count;
        Edge& e = _edges[k];
        e.dx = x[j] - x[i];
        e.dy = y[j] - y[i];
        e.x0 = x[i];
        e.y0 = y[i];
        e.owning = e.dy > 0 || (e.dy == 0 && e.dx < 0);
        ymin = std::min(ymin, y[k]);
        ymax = std::max(ymax, y[k]);
    }
    _rowMin = clampInt(floorDiv(ymin, SUB), -(1 << 21), 1 << 21);
    _rowMax = clampInt(floorDiv(ymax, SUB), -(1 << 21), 1 << 21);

    // Affine maps from the first three vertices, relative to the pixel that
    // holds vertex 0 so that the rounded steps drift as little as possible.
    const double xa = static_cast<double>(x[0]) / SUB, ya = static_cast<double>(y[0]) / SUB;
    const double xb = static_cast<double>(x[1]) / SUB - xa, yb = static_cast<double>(y[1]) / SUB - ya;
    const double xc = static_cast<double>(x[2]) / SUB - xa, yc = static_cast<double>(y[2]) / SUB - ya;
    const double det = xb * yc - xc * yb;
    _col0 = clampInt(floorDiv(x[0], SUB), -(1 << 21), 1 << 21);
    _row0 = clampInt(floorDiv(y[0], SUB), -(1 << 21), 1 << 21);
    const double ox = (_col0 + 0.5) - xa, oy = (_row0 + 0.5) - ya;
    auto gradient = [&](double fa, double fb, double fc, double* ddx, double* ddy) {
        if (det == 0) {
            *ddx = *ddy = 0;
            return fa;
        }
        const double b = fb - fa, c = fc - fa;
        *ddx = (b * yc - c * yb) / det;
        *ddy = (c * xb - b * xc) / det;
        return fa + *ddx * ox + *ddy * oy;
    };
    if (textured) {
        double dx, dy;
        double u0 = gradient(vertices[0].texCoord.x, vertices[1].texCoord.x, vertices[2].texCoord.x, &dx, &dy);
        _u = toFixed(u0 - 0.5, 65536.0);
        _dudx = toFixed(dx, 65536.0);
        _dudy = toFixed(dy, 65536.0);
        double v0 = gradient(vertices[0].texCoord.y, vertices[1].texCoord.y, vertices[2].texCoord.y, &dx, &dy);
        _v = toFixed(v0 - 0.5, 65536.0);
        _dvdx = toFixed(dx, 65536.0);
        _dvdy = toFixed(dy, 65536.0);
    }
    if (perVertexColor) {
        for (int c = 0; c < 4; ++c) {
            double dx, dy;
            const int shift = 8 * c;
            double c0 = gradient((vertices[0].color >> shift) & 0xFF, (vertices[1].color >> shift) & 0xFF,
                                 (vertices[2].color >> shift) & 0xFF, &dx, &dy);
            _c[c] = toFixed(c0, 65536.0);
            _dcdx[c] = toFixed(dx, 65536.0);
            _dcdy[c] = toFixed(dy, 65536.0);
        }
    }
    return true;
}

bool RasterPrimitive::span(int row, int width, int* first, int* last) const
{
    const int64_t py = row * SUB + SUB / 2;
    int64_t lo = 0, hi = width - 1;
    for (int k = 0; k < _edgeCount; ++k) {
        const Edge& e = _edges[k];
        // Inside is left of the edge: dx * (py - y0) - dy * (px - x0) > 0,
        // or >= 0 on an edge that owns its centres.
        const int64_t K = e.dx * (py - e.y0) + e.dy * e.x0;
        if (e.dy > 0) {
            const int64_t den = SUB * e.dy;
            hi = std::min(hi, floorDiv(K - SUB / 2 * e.dy - (e.owning ? 0 : 1), den));
        } else if (e.dy < 0) {
            const int64_t n = -e.dy, den = SUB * n;
            const int64_t a = -K - SUB / 2 * n;
            lo = std::max(lo, e.owning ? ceilDiv(a, den) : floorDiv(a, den) + 1);
        } else if (K < 0 || (K == 0 && !e.owning)) {
            return false;
        }
        if (lo > hi)
            return false;
    }
    *first = static_cast<int>(lo);
    *last = static_cast<int>(hi);
    return true;
}

void RasterPrimitive::spans(int row, int count, int width, int* first, int* last) const
{
    // Each edge's bound in span() is a floor division whose numerator moves
    // by dx * SUB a row; walking it gives the very same columns. A lower
    // bound ceil(a / den), or floor(a / den) + 1 on an edge that does not own
    // its centres, is floor((a + den - 1) / den), or the same of a + 1.
    FloorDivWalk lows[4], highs[4];
    int lowCount = 0, highCount = 0;
    int64_t flat[4], flatStep[4];
    bool flatOwning[4];
    int flatCount = 0;
    const int64_t py = row * SUB + SUB / 2;
    for (int k = 0; k < _edgeCount; ++k) {
        const Edge& e = _edges[k];
        const int64_t K = e.dx * (py - e.y0) + e.dy * e.x0, step = e.dx * SUB;
        if (e.dy > 0) {
            highs[highCount++] = FloorDivWalk(K - SUB / 2 * e.dy - (e.owning ? 0 : 1), step, SUB * e.dy);
        } else if (e.dy < 0) {
            const int64_t n = -e.dy, den = SUB * n, a = -K - SUB / 2 * n;
            lows[lowCount++] = FloorDivWalk(a + (e.owning ? 0 : 1) + den - 1, -step, den);
        } else {
            flat[flatCount] = K;
            flatStep[flatCount] = step;
            flatOwning[flatCount++] = e.owning;
        }
    }
    for (int i = 0; i < count; ++i) {
        int64_t lo = 0, hi = width - 1;
        for (int k = 0; k < highCount; ++k) {
            hi = std::min(hi, highs[k].value());
            highs[k].next();
        }
        for (int k = 0; k < lowCount; ++k) {
            lo = std::max(lo, lows[k].value());
            lows[k].next();
        }
        for (int k = 0; k < flatCount; ++k) {
            if (flat[k] < 0 || (flat[k] == 0 && !flatOwning[k]))
                lo = hi + 1;
            flat[k] += flatStep[k];
        }
        first[i] = lo > hi ? 0 : static_cast<int>(lo);
        last[i] = lo > hi ? -1 : static_cast<int>(hi);
    }
}

}  // namespace kiln
