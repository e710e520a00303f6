/*
 * Wraps a RenderTarget in a node whose child sprite shows the pixels. Drawing goes through the
 * director's renderer: begin() points it at the target's canvas, nodes are visited, and end()
 * closes the pass. Comparing the renderer's current target with this canvas tells whether such a
 * pass is open. end(), clear() and visit() also ask the target for its texture and drop the
 * result, because the sprite was built on that texture and has to show the current pixels.
 */
#include "kiln/sprite/RenderTexture.h"

#include <new>

#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventCustom.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerCustom.h"
#include "kiln/image/Image.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/Sprite.h"

namespace kiln {

RenderTexture* RenderTexture::create(int width, int height)
{
    return create(width, height, PixelFormat::RGBA8888, DEPTH_STENCIL_NONE);
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format, unsigned depthStencilFormat)
{
    auto* texture = new (std::nothrow) RenderTexture();
    if (texture && texture->initWithWidthAndHeight(width, height, format, depthStencilFormat)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

// Also runs after a failed init, when the listener pointers may still be null and are skipped.
RenderTexture::~RenderTexture() { stopListeningBackgroundEvents(); }

bool RenderTexture::initWithWidthAndHeight(int width, int height, PixelFormat format, unsigned depthStencilFormat)
{
    if (!Node::init())
        return false;
    _format = format;
    _depthStencilFormat = depthStencilFormat;
    // The target needs its size before it can hand out the texture the sprite is built on.
    _target.init(width, height);

    _sprite = Sprite::createWithTexture(_target.getTexture());
    if (!_sprite)
        return false;
    // The pixels are stored bottom row first.
    _sprite->setFlippedY(true);
    addChild(_sprite);

    // Nothing to keep or redo around the background: the pixels are ours.
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    _toBackground = events->addCustomEventListener(EVENT_COME_TO_BACKGROUND, [](EventCustom*) {});
    _toForeground = events->addCustomEventListener(EVENT_COME_TO_FOREGROUND, [](EventCustom*) {});
    // Retained so that the pointers stay valid until stopListeningBackgroundEvents() has used
    // them, whatever the dispatcher does with its own hold.
    if (_toBackground)
        _toBackground->retain();
    if (_toForeground)
        _toForeground->retain();
    return true;
}

// Can be called more than once, as the pointers are cleared; the destructor relies on this. Our
// own hold is given up only after the removal, which still needs the listener.
void RenderTexture::stopListeningBackgroundEvents()
{
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    for (EventListenerCustom** listener : {&_toBackground, &_toForeground}) {
        if (!*listener)
            continue;
        events->removeEventListener(*listener);
        (*listener)->release();
        *listener = nullptr;
    }
}

void RenderTexture::begin() { _target.begin(*Director::getInstance()->getRenderer()); }

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    _target.beginWithClear(*Director::getInstance()->getRenderer(), Color4F(r, g, b, a));
}

// Only the colour is cleared; the depth here and the depth and stencil in the next overload have
// no effect.
void RenderTexture::beginWithClear(float r, float g, float b, float a, float)
{
    beginWithClear(r, g, b, a);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a, float, int) { beginWithClear(r, g, b, a); }

void RenderTexture::end()
{
    _target.end(*Director::getInstance()->getRenderer());
    _target.getTexture();
}

// Works inside or outside begin() and end(). Without the flush, draws already recorded would reach
// the canvas after the clear and show on top of it.
void RenderTexture::clear(float r, float g, float b, float a)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    // What was recorded for this texture so far is drawn before the clear.
    if (renderer->getTarget() == &_target.getCanvas())
        renderer->flush();
    _target.clear(Color4F(r, g, b, a));
    _target.getTexture();
}

void RenderTexture::drawNode(Node* node)
{
    if (!node)
        return;
    Renderer* renderer = Director::getInstance()->getRenderer();
    // Inside a caller's begin() the pass is left open, so several nodes can be drawn before one
    // end(); otherwise this node gets a pass of its own.
    const bool begun = renderer->getTarget() == &_target.getCanvas();
    if (!begun)
        begin();
    node->visit(renderer, AffineTransform::IDENTITY, 255, Color3B::WHITE);
    if (!begun)
        end();
}

void RenderTexture::checkFormat() const
{
    KILN_ASSERT_LOG(_format == PixelFormat::RGBA8888, "only RGBA8888 can be saved as image");
}

bool RenderTexture::readPixels(std::vector<uint8_t>& out) const
{
    checkFormat();
    return _target.readPixels(out);
}

Image* RenderTexture::newImage(bool flipped) const
{
    checkFormat();
    return _target.newImage(flipped);
}

bool RenderTexture::saveToFile(const std::string& name)
{
    checkFormat();
    const std::string path =
        FileUtils::isAbsolutePath(name) ? name : FileUtils::getInstance()->getWritablePath() + name;
    if (_target.isEmpty()) {
        log("RenderTexture: an empty picture is not saved to %s", path.c_str());
        return false;
    }
    if (!_target.saveToPNG(path, true))
        return false;
    Trace* trace = Trace::getInstance();
    // The file is read back only to count its bytes, so this is skipped when nobody listens.
    if (trace->hasListeners()) {
        // The path as the writable folder sees it.
        const std::string writable = FileUtils::getInstance()->getWritablePath();
        // A path under the writable folder loses that prefix, so even an absolute name inside it
        // is reported as relative; a path elsewhere is reported as given.
        const std::string shown = path.compare(0, writable.size(), writable) == 0 ? path.substr(writable.size()) : name;
        const size_t bytes = FileUtils::getInstance()->getDataFromFile(path).size();
        trace->emit("file", {{"path", shown}, {"bytes", bytes}});
    }
    return true;
}

Texture2D* RenderTexture::getTexture() { return _target.getTexture(); }

void RenderTexture::visit(Renderer* renderer, const AffineTransform& parentTransform, uint8_t parentOpacity,
                          const Color3B& parentColor)
{
    // Drawing it into itself would read the pixels being written.
    if (renderer && renderer->getTarget() == &_target.getCanvas())
        return;
    // Comes before Node::visit(), which reaches the sprite that draws this texture.
    _target.getTexture();
    Node::visit(renderer, parentTransform, parentOpacity, parentColor);
}

}  // namespace kiln
