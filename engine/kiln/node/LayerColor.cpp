/*
 * Fills a rectangle with one colour. The initialisers all end in the one that takes a size, which
 * splits the colour into node colour and opacity; draw joins them again from the values the visit
 * passes in.
 */
#include "kiln/node/LayerColor.h"

#include <new>

#include "kiln/director/Director.h"
#include "kiln/render/Renderer.h"

namespace kiln {

LayerColor* LayerColor::create(const Color4B& color)
{
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init()
{
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color)
{
    Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Layer::init sets the content size to the window's, so the requested size has to be set after
    // it.
    if (!Layer::init())
        return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color)
{
    const Size& size = getContentSize();
    if (!renderer || size.width <= 0 || size.height <= 0)
        return;
    // Uses the parameters and not the node's getters, because they already include what the
    // ancestors pass down.
    renderer->drawSolidRect(transform, size, Color4B(color, opacity), _blend);
}

}  // namespace kiln
