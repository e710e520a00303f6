/*
 * Builds and draws nodes that show one textured quad. The factories hand a fresh object to make,
 * whose init step first resets it to empty and then takes a picture; setters called later follow
 * the same path into setTextureRect, which fixes the rectangle, the content size and the picture's
 * place in the content box. draw turns that state into four corners. The frame offset has to be
 * stored before setTextureRect runs, and the picture name after the texture or frame is set, since
 * those setters clear it.
 */
#include "kiln/sprite/Sprite.h"

#include <new>
#include <utility>

#include "kiln/base/Log.h"
#include "kiln/render/Renderer.h"
#include "kiln/sprite/SpriteFrame.h"
#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

namespace kiln {
namespace {
// Owns the new object until init succeeds: success passes it to the autorelease pool, failure
// deletes it and gives null. A failed allocation arrives as null, skips init, and deleting null
// does nothing.
template <class Init>
Sprite* make(Sprite* sprite, Init&& init)
{
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
}  // namespace

Sprite* Sprite::create()
{
    return make(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) {
        Texture2D* texture = TextureCache::getInstance()->addImage(filename);
        if (!texture) {
            log("missing picture %s", filename.c_str());
            return s->init();
        }
        const bool ok = s->initWithTexture(texture, rect, false);
        s->_pictureName = filename;
        return ok;
    });
}

Sprite* Sprite::createOrNull(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        return nullptr;
    return createWithTexture(texture);
}

Sprite* Sprite::createWithTexture(Texture2D* texture)
{
    Rect rect = texture ? Rect(Vec2(), texture->getContentSize()) : Rect::ZERO;
    return createWithTexture(texture, rect, false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        log("missing sprite frame %s", name.c_str());
    // The name goes in afterwards because setSpriteFrame clears it. A null frame still gives an
    // empty sprite that remembers what was asked for.
    Sprite* sprite = createWithSpriteFrame(frame);
    if (sprite)
        sprite->_pictureName = name;
    return sprite;
}

bool Sprite::init()
{
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    becomeEmpty();
    return true;
}

bool Sprite::initWithFile(const std::string& filename)
{
    if (!init())
        return false;
    setTexture(filename);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated)
{
    if (!init())
        return false;
    if (!texture)
        return true;
    // init has just zeroed the frame offset, so passing the rectangle's own size puts the picture
    // at (0, 0) of the content box.
    _texture = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame)
{
    if (!init())
        return false;
    if (frame)
        setSpriteFrame(frame);
    return true;
}

// Resets the geometry and drops the texture reference; flips, blend function and picture name stay
// as they were.
void Sprite::becomeEmpty()
{
    _texture.reset();
    _rect = Rect::ZERO;
    _rectRotated = false;
    _offsetPosition = Vec2();
    _unflippedOffset = Vec2();
    setContentSize(Size::ZERO);
}

void Sprite::setTexture(const std::string& filename)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture)
        log("missing picture %s", filename.c_str());
    setTexture(texture);
    _pictureName = filename;
}

void Sprite::setTexture(Texture2D* texture)
{
    _pictureName.clear();
    if (!texture) {
        becomeEmpty();
        return;
    }
    _texture = texture;
    // A whole texture is untrimmed; an offset left from an earlier sheet frame would shift it.
    _unflippedOffset = Vec2();
    const Rect whole(Vec2(), texture->getContentSize());
    setTextureRect(whole, false, whole.size);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize)
{
    _rect = rect;
    _rectRotated = rotated;
    setContentSize(untrimmedSize);
    // Centres the trimmed rectangle in the untrimmed box, then moves it by the frame offset. With
    // a 100 x 80 box, a 60 x 40 rectangle and offset (5, -3): x = 20 + 5 = 25, y = 20 - 3 = 17.
    _offsetPosition = Vec2((untrimmedSize.width - rect.size.width) * 0.5f + _unflippedOffset.x,
                           (untrimmedSize.height - rect.size.height) * 0.5f + _unflippedOffset.y);
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    _pictureName.clear();
    if (!frame) {
        becomeEmpty();
        return;
    }
    // Keep the frame's texture alive even if the frame goes while we switch.
    RefPtr<SpriteFrame> hold(frame);
    _texture = frame->getTexture();
    if (!_texture) {
        becomeEmpty();
        return;
    }
    _unflippedOffset = frame->getOffset();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        log("missing sprite frame %s", name.c_str());
    setSpriteFrame(frame);
    _pictureName = name;
}

std::string Sprite::getDescriptionPicture() const
{
    if (!_pictureName.empty())
        return _pictureName;
    return _texture ? TextureCache::getInstance()->getKeyForTexture(_texture.get()) : std::string();
}

SpriteFrame* Sprite::getSpriteFrame() const
{
    return SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _unflippedOffset, getContentSize());
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Compares values rather than frame identity, so a clone matches; offset and untrimmed size
    // are not looked at.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
           frame->isRotated() == _rectRotated;
}

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color)
{
    if (!renderer || isEmpty())
        return;
    const Size& content = getContentSize();
    const Size size = _rect.size;
    // Flipping mirrors the margins too: in a 100 wide box, a 60 wide rectangle at x = 25 moves to
    // 100 - 25 - 60 = 15, so a trimmed picture flips as if its border were still there.
    Vec2 at = _offsetPosition;
    if (_flippedX)
        at.x = content.width - at.x - size.width;
    if (_flippedY)
        at.y = content.height - at.y - size.height;

    Vec2 positions[4];
    Renderer::corners(at.x == 0 && at.y == 0 ? transform : transform.concat(AffineTransform(1, 0, 0, 1, at.x, at.y)), size,
                      positions);
    Vec2 tex[4];
    SpriteFrame::mapCorners(_rect, _rectRotated, Rect(Vec2(), size), tex);
    // Corners run bottom-left, bottom-right, top-left, top-right; exchanging 0 with 1 and 2 with 3
    // mirrors left and right while the positions stay put. Both flips together make a half turn.
    if (_flippedX) {
        std::swap(tex[0], tex[1]);
        std::swap(tex[2], tex[3]);
    }
    if (_flippedY) {
        std::swap(tex[0], tex[2]);
        std::swap(tex[1], tex[3]);
    }
    const Color4B tint(color, opacity);
    QuadVertex quad[4];
    for (int i = 0; i < 4; ++i)
        quad[i] = {positions[i], tex[i], tint};
    renderer->drawQuad(_texture.get(), quad, _blend);
}

}  // namespace kiln
