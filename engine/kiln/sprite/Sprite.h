#pragma once
#include <string>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Node.h"
#include "kiln/render/BlendFunc.h"

namespace kiln {

class SpriteFrame;

// A node showing one picture (or a rectangle of one): one quad drawn with
// the node's transform, displayed opacity and colour. Its content size is
// the picture's size in points (the untrimmed size for a trimmed sheet
// frame); its anchor is the centre.
//
// Missing pictures: create(file) and createWithSpriteFrameName(name) log
// "missing picture NAME" / "missing sprite frame NAME" and give an EMPTY
// sprite (content size zero, draws nothing), so a screen still builds. Code
// that must know whether a picture loads uses createOrNull(file).
//
// Flipping mirrors the picture inside its rectangle (the node's own space
// and children are untouched), so points in node space keep matching the
// pixels of a snapshot of the sprite.
class Sprite : public Node {
public:
    // An empty sprite, to be given a picture later.
    static Sprite* create();
    static Sprite* create(const std::string& filename);
    static Sprite* create(const std::string& filename, const Rect& rect);
    // None (and the cache's log line) when the picture cannot be loaded.
    static Sprite* createOrNull(const std::string& filename);
    // The whole texture, or the rectangle `rect` of it (texture pixels, from
    // the top-left). A null texture gives an empty sprite.
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& filename);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithSpriteFrame(SpriteFrame* frame);

    // --- picture ---
    // Changing the picture takes the whole new picture: the rectangle and
    // the content size are reset to it. A missing file is logged and leaves
    // the sprite empty.
    void setTexture(const std::string& filename);
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    // A rectangle of the current texture (texture pixels, from the
    // top-left); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return _rect; }
    bool isTextureRectRotated() const { return _rectRotated; }
    // Takes the frame's texture, rectangle, rotation, offset and size.
    virtual void setSpriteFrame(SpriteFrame* frame);
    // A frame of the sprite-frame cache; a missing one is logged and leaves
    // the sprite empty.
    void setSpriteFrame(const std::string& name);
    // A new frame (autoreleased) of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    // Whether it shows nothing for want of a picture.
    bool isEmpty() const { return !_texture || _rect.isEmpty(); }

    // --- look ---
    void setFlippedX(bool flipped) { _flippedX = flipped; }
    bool isFlippedX() const { return _flippedX; }
    void setFlippedY(bool flipped) { _flippedY = flipped; }
    bool isFlippedY() const { return _flippedY; }
    // BlendFunc::NORMAL by default; ERASE, COPY, MASK and ADDITIVE are the
    // other pairs the game uses.
    void setBlendFunc(const BlendFunc& blend) { _blend = blend; }
    const BlendFunc& getBlendFunc() const { return _blend; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;
    // The file or frame name it was last given; for a picture given as a
    // texture or frame object, the texture cache's key of its texture.
    std::string getDescriptionPicture() const override;

protected:
    Sprite() = default;
    void becomeEmpty();

    RefPtr<Texture2D> _texture;
    Rect _rect;
    bool _rectRotated = false;
    // Where the drawn rectangle sits in the content box (lower-left corner,
    // points, before flipping), and the frame offset it came from.
    Vec2 _offsetPosition;
    Vec2 _unflippedOffset;
    bool _flippedX = false;
    bool _flippedY = false;
    BlendFunc _blend = BlendFunc::NORMAL;
    std::string _pictureName;  // as given to setTexture / setSpriteFrame by name
};

}  // namespace kiln
