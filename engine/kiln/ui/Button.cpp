/*
 * Shows a button as three stacked sprites, of which one is visible at a time, with an optional
 * title label above them. Setters store their value and then call updateLook, which works out the
 * whole appearance again from the enabled and highlighted flags. Loading a picture also calls
 * layoutRenderers, which centres the sprites and title in the content size. The sprites must exist
 * before pictures are loaded, so init comes first.
 */
#include "kiln/ui/Button.h"

#include <new>

#include "kiln/label/Label.h"
#include "kiln/sprite/Sprite.h"

namespace kiln::ui {

const Color3B Button::DISABLED_TINT(128, 128, 128);

Button* Button::create()
{
    auto* button = new (std::nothrow) Button();
    if (button && button->init()) {
        button->autorelease();
        return button;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a button whose
    // init failed.
    delete button;
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    auto* button = new (std::nothrow) Button();
    if (button && button->init(normal, pressed, disabled, type)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

bool Button::init()
{
    if (!Widget::init())
        return false;
    _touchEnabled = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _normalRenderer = Sprite::create();
    _pressedRenderer = Sprite::create();
    _disabledRenderer = Sprite::create();
    if (!_normalRenderer || !_pressedRenderer || !_disabledRenderer)
        return false;
    // Below any child the game adds (a price label, a badge).
    Node::addChild(_normalRenderer, -2);
    Node::addChild(_pressedRenderer, -2);
    Node::addChild(_disabledRenderer, -2);
    updateLook();
    return true;
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type)
{
    // Makes the sprites that loadTextures fills.
    if (!init())
        return false;
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadInto(Sprite* renderer, const std::string& file, TextureResType type)
{
    // An empty name clears the sprite, and getShownRenderer passes over empty pressed and disabled
    // sprites. The cast picks the texture overload, as a bare nullptr could also convert to a
    // string.
    if (file.empty())
        renderer->setTexture(static_cast<Texture2D*>(nullptr));
    else if (type == TextureResType::PLIST)
        renderer->setSpriteFrame(file);
    else
        renderer->setTexture(file);
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type)
{
    _normalFile = normal;
    loadInto(_normalRenderer, normal, type);
    // The normal picture alone sets the button's size; the other two are centred in it. The size
    // has to be set before layoutRenderers, which derives the centre from it.
    setContentSize(_normalRenderer->getContentSize());
    layoutRenderers();
    updateLook();
}

void Button::loadTexturePressed(const std::string& pressed, TextureResType type)
{
    _pressedFile = pressed;
    loadInto(_pressedRenderer, pressed, type);
    layoutRenderers();
    updateLook();
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type)
{
    _disabledFile = disabled;
    loadInto(_disabledRenderer, disabled, type);
    layoutRenderers();
    updateLook();
}

void Button::setPressedActionEnabled(bool enabled)
{
    _pressedActionEnabled = enabled;
    updateLook();
}

void Button::setZoomScale(float scale)
{
    _zoomScale = scale;
    updateLook();
}

void Button::layoutRenderers()
{
    Vec2 centre(_contentSize.width * 0.5f, _contentSize.height * 0.5f);
    for (Sprite* renderer : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        renderer->setAnchorPoint(Vec2(0.5f, 0.5f));
        renderer->setPosition(centre);
    }
    if (_titleRenderer)
        _titleRenderer->setPosition(centre);
}

Label* Button::titleRenderer()
{
    // The label is made on first need, with the font and size stored so far. If that fails, the
    // next call tries again.
    if (!_titleRenderer) {
        _titleRenderer = Label::createWithTTF("", _titleFont, _titleFontSize);
        if (!_titleRenderer)
            return nullptr;
        // Depth -1 puts the title over the pictures at -2 and still below children added at 0 or
        // higher.
        Node::addChild(_titleRenderer, -1);
        // Earlier layouts ran without the label, so it is centred now.
        layoutRenderers();
    }
    return _titleRenderer;
}

void Button::setTitleText(const std::string& text)
{
    if (Label* title = titleRenderer())
        title->setString(text);
}

std::string Button::getTitleText() const { return _titleRenderer ? _titleRenderer->getString() : std::string(); }

void Button::setTitleFontName(const std::string& fontFile)
{
    _titleFont = fontFile;
    // Without a label the name is just stored, and titleRenderer uses it later.
    if (_titleRenderer)
        _titleRenderer->setTTF(fontFile, _titleFontSize);
}

void Button::setTitleFontSize(float size)
{
    _titleFontSize = size;
    if (_titleRenderer)
        _titleRenderer->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color)
{
    if (Label* title = titleRenderer())
        title->setColor(color);
}

Sprite* Button::getShownRenderer() const
{
    // Disabled wins over highlighted. Without a picture of its own it falls back to the normal
    // one, which updateLook then tints.
    if (!_enabled)
        return _disabledRenderer->isEmpty() ? _normalRenderer : _disabledRenderer;
    if (_highlighted && !_pressedRenderer->isEmpty())
        return _pressedRenderer;
    return _normalRenderer;
}

void Button::updateLook()
{
    // Before init has made the sprites there is nothing to update.
    if (!_normalRenderer)
        return;
    Sprite* shown = getShownRenderer();
    for (Sprite* renderer : {_normalRenderer, _pressedRenderer, _disabledRenderer}) {
        renderer->setVisible(renderer == shown);
        // Scale and colour are reset on all three first, so a zoom or tint from the previous state
        // does not linger. A colour set directly on one of these sprites is lost here.
        renderer->setScale(1.0f);
        renderer->setColor(Color3B::WHITE);
    }
    if (!_enabled && shown == _normalRenderer)
        shown->setColor(DISABLED_TINT);
    // A zoom scale of 0.1 draws the picture at 1.1 times its size, and a negative one shrinks it.
    // Only the shown sprite is scaled, not the title or the button itself.
    if (_enabled && _highlighted && _pressedActionEnabled)
        shown->setScale(1.0f + _zoomScale);
}

}  // namespace kiln::ui
