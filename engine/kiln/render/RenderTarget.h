#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/math/Color.h"
#include "kiln/render/Canvas.h"

namespace kiln {

class Image;
class Renderer;

// An off-screen picture the renderer draws into: the core of a render
// texture. One pixel per point. It starts fully transparent.
//
//     RenderTarget target(w, h);
//     target.beginWithClear(renderer, Color4F(1, 1, 1, 0));
//     node->visit(&renderer, localTransform, 255, Color3B::WHITE);
//     target.end(renderer);          // drawn now
//     target.readPixels(pixels);     // bottom row first
//
// A target of zero width or height is a valid empty one: it draws nothing,
// reads back no pixels, exports an empty image and refuses (with a log) to
// be saved.
class RenderTarget {
public:
    RenderTarget() = default;
    RenderTarget(int width, int height) { init(width, height); }
    // Not copied: a copy would share the texture. Do not destroy a target
    // while it is a renderer's current one.
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the target, transparent. Negative sizes count as zero.
    void init(int width, int height);
    int getWidth() const { return _canvas.getWidth(); }
    int getHeight() const { return _canvas.getHeight(); }
    bool isEmpty() const { return _canvas.isEmpty(); }
    Canvas& getCanvas() { return _canvas; }
    const Canvas& getCanvas() const { return _canvas; }

    // The clear colour is stored as given, not premultiplied, like a GPU
    // clear.
    void clear(const Color4F& color) { _canvas.clear(color); }
    void clear(const Color4B& bytes) { _canvas.clear(bytes); }

    // Makes this the renderer's target (what was pending for the previous
    // target is drawn first); end() draws what was recorded since, at once,
    // and gives the previous target back.
    void begin(Renderer& renderer);
    void beginWithClear(Renderer& renderer, const Color4F& color);
    void end(Renderer& renderer);

    // width * height RGBA pixels, one byte per channel, no row padding
    // (pack alignment 1), BOTTOM row first, premultiplied as drawn. False
    // only when the buffer cannot be allocated; an empty target gives an
    // empty buffer and true.
    bool readPixels(std::vector<uint8_t>& out) const;
    // A new image of the pixels with straight alpha (un-premultiplied); with
    // `flipped`, rows are turned so that row 0 is the top, as pictures are
    // stored. The caller owns the returned reference. Null only when memory
    // runs out.
    Image* newImage(bool flipped = true) const;
    // Writes the upright picture as PNG (with alpha unless told otherwise).
    bool saveToPNG(const std::string& fullPath, bool withAlpha = true) const;

    // A texture of the current pixels, copied again whenever they changed.
    // Its row 0 is the BOTTOM row, so drawn as a plain sprite it shows upside
    // down: its sprite flips it vertically.
    Texture2D* getTexture();

private:
    Canvas _canvas;
    RefPtr<Texture2D> _texture;
    uint32_t _textureVersion = 0;
};

}  // namespace kiln
