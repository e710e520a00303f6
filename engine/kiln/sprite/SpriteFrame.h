#pragma once
#include <string>

#include "kiln/base/Ref.h"
#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/math/Rect.h"

namespace kiln {

// One picture inside a texture: the rectangle it occupies (texture pixels,
// measured from the top-left, y down, in the picture's upright size), whether
// it is stored there turned a quarter turn clockwise (then it covers a
// rect.height x rect.width region), and, for a picture whose transparent
// border was trimmed away, the untrimmed size and the offset of the trimmed
// rectangle's centre from the untrimmed centre (points, y up).
class SpriteFrame : public Ref {
public:
    // The whole picture of a file (through the texture cache); none when
    // it cannot be loaded.
    static SpriteFrame* create(const std::string& filename);
    static SpriteFrame* create(const std::string& filename, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                         const Size& originalSize);
    SpriteFrame* clone() const;

    Texture2D* getTexture() const { return _texture.get(); }
    void setTexture(Texture2D* texture) { _texture = texture; }
    const Rect& getRect() const { return _rect; }
    void setRect(const Rect& rect) { _rect = rect; }
    bool isRotated() const { return _rotated; }
    void setRotated(bool rotated) { _rotated = rotated; }
    const Vec2& getOffset() const { return _offset; }
    void setOffset(const Vec2& offset) { _offset = offset; }
    const Size& getOriginalSize() const { return _originalSize; }
    void setOriginalSize(const Size& size) { _originalSize = size; }

    // Texture coordinates of the corners of a part of a picture stored at
    // `rect` (rotated or not). `part` is in the upright picture's pixels,
    // from its top-left, y down. Corners come bottom-left, bottom-right,
    // top-left, top-right, as the renderer takes them.
    static void mapCorners(const Rect& rect, bool rotated, const Rect& part, Vec2 out[4]);

protected:
    SpriteFrame() = default;

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace kiln
