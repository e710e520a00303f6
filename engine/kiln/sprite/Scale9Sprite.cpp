/*
 * Draws a picture as a three by three grid, so that its corners keep their size while the edges
 * and centre stretch. The factories that take a picture go through initWithFrame(), which sets the
 * frame first and the insets after. Insets are stored as margins from the picture's four sides.
 * draw() cuts both the picture and the content size with the same margins, then sends one quad for
 * each cell that has an area.
 */
#include "kiln/sprite/Scale9Sprite.h"

#include <algorithm>
#include <new>

#include "kiln/base/Log.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/SpriteFrameCache.h"

// Grid corners are mapped in double without fused multiply-adds so that
// neighbouring slices share their edges exactly under every compiler.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace kiln {
namespace {
// Shared end of the factories: hands over an autoreleased sprite, or deletes one whose init
// failed. A null sprite is allowed, as deleting null does nothing.
Scale9Sprite* finish(Scale9Sprite* sprite, bool ok)
{
    if (sprite && ok) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

// Cuts `length` into three parts: the two ends as given, shrunk in
// proportion when they do not fit, and the rest.
void slice(float length, float first, float last, float out[4])
{
    first = std::max(0.0f, first);
    last = std::max(0.0f, last);
    // With length 10 and ends 12 and 8, k is 0.5 and the cuts fall at 0, 6, 6 and 10, leaving the
    // middle empty. The last part is the remainder, not scaled, so the ends add up to the length.
    if (first + last > length && first + last > 0) {
        const float k = length / (first + last);
        first *= k;
        last = length - first;
    }
    out[0] = 0;
    out[1] = first;
    out[2] = length - last;
    out[3] = length;
}
}  // namespace

Scale9Sprite* Scale9Sprite::create()
{
    auto* sprite = new (std::nothrow) Scale9Sprite();
    return finish(sprite, sprite && sprite->init());
}

Scale9Sprite* Scale9Sprite::create(const std::string& filename) { return create(filename, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrame::create(filename);
    // A missing picture is logged but does not by itself fail the creation: the caller gets a
    // sprite without a frame.
    if (!frame)
        log("missing picture %s", filename.c_str());
    auto* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite)
        sprite->_pictureName = filename;
    return finish(sprite, sprite && sprite->initWithFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets)
{
    auto* sprite = new (std::nothrow) Scale9Sprite();
    return finish(sprite, sprite && sprite->initWithFrame(frame, capInsets));
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        log("missing sprite frame %s", name.c_str());
    Scale9Sprite* sprite = createWithSpriteFrame(frame, capInsets);
    if (sprite)
        sprite->_pictureName = name;
    return sprite;
}

bool Scale9Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFrame(SpriteFrame* frame, const Rect& capInsets)
{
    if (!init())
        return false;
    // Insets are measured against the picture's size, so the frame has to be in place before
    // setCapInsets().
    setSpriteFrame(frame);
    if (frame)
        setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame)
{
    // Read before the frame changes. Only a sprite that was empty takes the picture's size;
    // otherwise the content size and insets stay as they are when pictures are swapped.
    const bool wasEmpty = isEmpty();
    _frame = frame;
    if (wasEmpty)
        setContentSize(getOriginalSize());
}

void Scale9Sprite::setCapInsets(const Rect& centre)
{
    const Size original = getOriginalSize();
    if (centre.size.width <= 0 || centre.size.height <= 0) {
        _insetLeft = _insetRight = _insetTop = _insetBottom = 0;
        return;
    }
    // For a picture 30 wide, a centre at x 10 with width 12 gives left 10 and right 8. A centre
    // without area stores zeros instead, which draw() takes as a cut into thirds.
    _insetLeft = centre.getMinX();
    _insetTop = centre.getMinY();
    _insetRight = original.width - centre.getMaxX();
    _insetBottom = original.height - centre.getMaxY();
}

Rect Scale9Sprite::getCapInsets() const
{
    const Size original = getOriginalSize();
    return Rect(_insetLeft, _insetTop, original.width - _insetLeft - _insetRight,
                original.height - _insetTop - _insetBottom);
}

void Scale9Sprite::draw(Renderer* renderer, const AffineTransform& t, uint8_t opacity, const Color3B& color)
{
    if (!renderer || isEmpty())
        return;
    const Size picture = getOriginalSize();
    float left = _insetLeft, right = _insetRight, top = _insetTop, bottom = _insetBottom;
    if (left == 0 && right == 0 && top == 0 && bottom == 0) {
        left = right = picture.width / 3;
        top = bottom = picture.height / 3;
    }
    // Picture columns (from the left) and rows (from the top), then where
    // they go in node space (columns from the left, rows from the bottom).
    float srcX[4], srcY[4], dstX[4], dstY[4];
    slice(picture.width, left, right, srcX);
    slice(picture.height, top, bottom, srcY);
    const Size& size = getContentSize();
    // A 30 by 30 picture without insets, drawn at 100 by 20, gets columns at 0, 10, 90, 100 and
    // rows at 0, 10, 10, 20. The middle row has no height, so six quads are sent.
    slice(size.width, left, right, dstX);
    slice(size.height, bottom, top, dstY);

    // Neighbouring cells take their shared corners from the same grid points, so no gap opens
    // between them when the node is rotated or scaled.
    Vec2 grid[4][4];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) {
            const double x = dstX[i], y = dstY[j];
            grid[j][i] = Vec2(static_cast<float>(t.a * x + t.c * y + t.tx), static_cast<float>(t.b * x + t.d * y + t.ty));
        }
    const Color4B tint(color, opacity);
    const Rect& rect = _frame->getRect();
    for (int row = 0; row < 3; ++row) {      // from the bottom
        const int srcRow = 2 - row;         // from the top
        for (int col = 0; col < 3; ++col) {
            if (dstX[col + 1] <= dstX[col] || dstY[row + 1] <= dstY[row])
                continue;
            const Rect part(srcX[col], srcY[srcRow], srcX[col + 1] - srcX[col], srcY[srcRow + 1] - srcY[srcRow]);
            if (part.size.width <= 0 || part.size.height <= 0)
                continue;
            Vec2 tex[4];
            SpriteFrame::mapCorners(rect, _frame->isRotated(), part, tex);
            // Bottom left, bottom right, top left, top right. tex[k] is paired with pos[k], so
            // mapCorners() has to fill its corners in this order.
            const Vec2 pos[4] = {grid[row][col], grid[row][col + 1], grid[row + 1][col], grid[row + 1][col + 1]};
            QuadVertex quad[4];
            for (int k = 0; k < 4; ++k)
                quad[k] = {pos[k], tex[k], tint};
            renderer->drawQuad(_frame->getTexture(), quad, _blend);
        }
    }
}

}  // namespace kiln
