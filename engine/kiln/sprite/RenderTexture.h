#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/node/Node.h"
#include "kiln/render/RenderTarget.h"

namespace kiln {

class EventListenerCustom;
class Image;
class Sprite;

// An off-screen picture that nodes are drawn into, and a node that shows it.
// One pixel per point; pixel space has its origin at the lower-left corner.
//
//     RenderTexture* rt = RenderTexture::create(w, h);
//     rt->beginWithClear(1, 1, 1, 0);
//     rt->drawNode(cookie);     // the cookie's own transform only
//     rt->end();                // drawn now
//     rt->saveToFile("dec.png");
//
// A new one is fully transparent. Drawing without a clear adds to what is
// there. As a node it shows its picture through its sprite (getSprite()),
// flipped vertically so it stands upright, centred on the node's origin.
//
// Only RGBA8888 is stored; another format is noted through the assertion
// log when pixels are read back and read as RGBA8888. A texture of zero
// width or height is a valid empty one: nothing is drawn, read-backs give no
// pixels, and saving logs and writes nothing.
//
// Like every render texture it listens for "event_come_to_background" and
// "event_come_to_foreground" from creation (its pixels live in memory, so
// there is nothing to redo on either); stopListeningBackgroundEvents() takes
// this texture's two listeners away, and only this texture's.
class RenderTexture : public Node {
public:
    enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8 };
    // Depth-stencil formats, by their usual numeric codes.
    static constexpr unsigned DEPTH_STENCIL_NONE = 0;
    static constexpr unsigned DEPTH24_STENCIL8 = 0x88F0;

    static RenderTexture* create(int width, int height);
    static RenderTexture* create(int width, int height, PixelFormat format,
                                 unsigned depthStencilFormat = DEPTH_STENCIL_NONE);
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int width, int height, PixelFormat format, unsigned depthStencilFormat);

    int getPixelsWide() const { return _target.getWidth(); }
    int getPixelsHigh() const { return _target.getHeight(); }
    PixelFormat getPixelFormat() const { return _format; }
    unsigned getDepthStencilFormat() const { return _depthStencilFormat; }
    bool isEmpty() const { return _target.isEmpty(); }

    // --- drawing into it ---
    // Makes this the director's renderer's target until end().
    void begin();
    // Channels from 0 to 1, stored as given (not premultiplied).
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    // Draws what was recorded since begin, at once.
    void end();
    void clear(float r, float g, float b, float a);
    // Draws `node` and its subtree with the node's own local transform
    // only: its ancestors' transforms, opacity and colour do not apply, so a
    // node at (w/2, h/2) lands in the middle. Between begin() and end(); on
    // its own it begins and ends around itself.
    void drawNode(Node* node);

    // --- reading it back ---
    // width * height RGBA pixels, one byte per channel, BOTTOM row first,
    // premultiplied as drawn. False only when memory runs out.
    bool readPixels(std::vector<uint8_t>& out) const;
    // An image (the caller releases it) with straight alpha; with `flipped`
    // its rows are turned so that row 0 is the top, as pictures are stored.
    Image* newImage(bool flipped = true) const;
    // PNG with alpha at writable folder + `name` (an absolute name is used
    // as it is), replacing any old file; traced as a "file" event with the
    // path and the byte count.
    bool saveToFile(const std::string& name);

    // --- showing it ---
    Sprite* getSprite() const { return _sprite; }
    // The texture of the current pixels (bottom row first).
    Texture2D* getTexture();

    void stopListeningBackgroundEvents();
    bool isListeningBackgroundEvents() const { return _toBackground != nullptr; }

    void visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
               const Color3B& parentColor) override;

protected:
    RenderTexture() = default;
    void checkFormat() const;

    RenderTarget _target;
    PixelFormat _format = PixelFormat::RGBA8888;
    unsigned _depthStencilFormat = DEPTH_STENCIL_NONE;
    Sprite* _sprite = nullptr;  // a child
    EventListenerCustom* _toBackground = nullptr;  // retained
    EventListenerCustom* _toForeground = nullptr;  // retained
};

}  // namespace kiln
