#include "kiln/label/Label.h"

#include <new>
#include <vector>

#include "kiln/platform/FileUtils.h"
#include "kiln/render/Renderer.h"
#include "kiln/text/FontCache.h"
#include "kiln/text/TextRasterizer.h"

namespace kiln {

Label* Label::create()
{
    auto* label = new (std::nothrow) Label();
    if (label && label->init()) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    auto* label = new (std::nothrow) Label();
    if (label && label->initWithTTF(text, fontFile, fontSize, dimensions, hAlignment, vAlignment)) {
        label->autorelease();
        return label;
    }
    delete label;
    return nullptr;
}

bool Label::init()
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Label::initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                        const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (!init())
        return false;
    _text = text;
    _dimensions = dimensions;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    setTTF(fontFile, fontSize);  // lays out
    return true;
}

void Label::setString(const std::string& text)
{
    if (text == _text)
        return;
    _text = text;
    relayout();
}

void Label::setTTF(const std::string& fontFile, float fontSize)
{
    _fontFile = fontFile;
    _fontSize = fontSize;
    // An unresolved name is handed on as it is: the font cache reports it
    // and falls back.
    std::string full = fontFile.empty() ? std::string() : FileUtils::getInstance()->fullPathForFilename(fontFile);
    _fontPath = full.empty() ? fontFile : full;
    relayout();
}

void Label::setFontSize(float size)
{
    if (size == _fontSize)
        return;
    _fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    if (width == _dimensions.width && height == _dimensions.height)
        return;
    _dimensions = Size(width, height);
    relayout();
}

void Label::setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment)
{
    if (hAlignment == _hAlignment && vAlignment == _vAlignment)
        return;
    _hAlignment = hAlignment;
    _vAlignment = vAlignment;
    relayout();
}

void Label::relayout()
{
    // A label made without a font writes in the fallback face.
    FontCache& fonts = FontCache::getInstance();
    std::shared_ptr<Font> font = fonts.getFont(_fontPath.empty() ? fonts.getFallbackFontPath() : _fontPath, _fontSize);
    _layout = TextLayout(_text, font, _dimensions, _hAlignment, _vAlignment);
    // The box as given (the layout rounds it up to whole pixels), or the
    // text's own size where the box has none.
    setContentSize(Size(_dimensions.width > 0 ? _dimensions.width : static_cast<float>(_layout.getWidth()),
                        _dimensions.height > 0 ? _dimensions.height : static_cast<float>(_layout.getHeight())));
    _textureDirty = true;
}

Texture2D* Label::getTexture()
{
    if (_textureDirty) {
        _textureDirty = false;
        _texture.reset();
        if (!_text.empty() && _layout.getFont()) {
            TextBitmap bitmap = TextRasterizer::render(_layout);
            if (bitmap.width > 0 && bitmap.height > 0) {
                // White glyphs, premultiplied: every channel is the coverage.
                std::vector<uint8_t> rgba(bitmap.alpha.size() * 4);
                for (size_t i = 0; i < bitmap.alpha.size(); ++i) {
                    const uint8_t a = bitmap.alpha[i];
                    rgba[i * 4 + 0] = a;
                    rgba[i * 4 + 1] = a;
                    rgba[i * 4 + 2] = a;
                    rgba[i * 4 + 3] = a;
                }
                auto* texture = new (std::nothrow) Texture2D();
                if (texture) {
                    texture->initWithData(rgba.data(), bitmap.width, bitmap.height, true);
                    _texture = RefPtr<Texture2D>(texture);
                    texture->release();  // the RefPtr holds the only reference
                    ++_rasterCount;
                }
            }
        }
    }
    return _texture.get();
}

void Label::draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity, const Color3B& color)
{
    if (!renderer->getTarget())
        return;  // nothing needs pixels: do not rasterise for nothing
    Texture2D* texture = getTexture();
    if (!texture)
        return;
    auto mul = [](unsigned a, unsigned b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color4B tint(mul(_textColor.r, color.r), mul(_textColor.g, color.g), mul(_textColor.b, color.b),
                       mul(_textColor.a, opacity));
    // One texel per point, hung from the top-left corner of the box, so a
    // box of fractional size does not resample the glyphs.
    const Rect rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh()));
    const AffineTransform placed = transform.translated(0, getContentSize().height - rect.size.height);
    renderer->drawTexture(texture, rect, placed, rect.size, tint);
}

}  // namespace kiln
