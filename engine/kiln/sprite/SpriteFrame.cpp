/*
 * Makes frames that tie a texture to a rectangle of it, and works out texture coordinates for
 * drawing. The factories end in the five-argument createWithTexture, so each frame they return is
 * autoreleased; a caller that keeps one has to hold its own reference.
 */
#include "kiln/sprite/SpriteFrame.h"

#include <new>

#include "kiln/texture/TextureCache.h"

namespace kiln {

SpriteFrame* SpriteFrame::create(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(const std::string& filename, const Rect& rect)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return createWithTexture(texture, rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect)
{
    // No offset and an untrimmed size equal to the rectangle mean nothing was trimmed.
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize)
{
    auto* frame = new (std::nothrow) SpriteFrame();
    if (frame && frame->initWithTexture(texture, rect, rotated, offset, originalSize)) {
        frame->autorelease();
        return frame;
    }
    delete frame;
    return nullptr;
}

bool SpriteFrame::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                  const Size& originalSize)
{
    _texture = texture;
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

SpriteFrame* SpriteFrame::clone() const
{
    // The copy shares the texture but has its own rectangle, offset and sizes, so its setters
    // leave this frame alone.
    return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

void SpriteFrame::mapCorners(const Rect& rect, bool rotated, const Rect& part, Vec2 out[4])
{
    const float left = part.getMinX(), right = part.getMaxX();
    const float top = part.getMinY(), bottom = part.getMaxY();
    // For a rotated 30 x 50 picture at (10, 20), px runs along the stored y and py backwards along
    // the stored x: top-left (0, 0) gives (10 + 50 - 0, 20 + 0) = (60, 20), bottom-left (0, 50)
    // gives (10, 20).
    auto map = [&](float px, float py) {
        if (!rotated)
            return Vec2(rect.origin.x + px, rect.origin.y + py);
        // Turned a quarter clockwise: the picture's top-left corner is the
        // stored region's top-right, its left column the region's top row.
        return Vec2(rect.origin.x + rect.size.height - py, rect.origin.y + px);
    };
    out[0] = map(left, bottom);
    out[1] = map(right, bottom);
    out[2] = map(left, top);
    out[3] = map(right, top);
}

}  // namespace kiln
