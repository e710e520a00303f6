#pragma once
#include <string>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/math/Color.h"
#include "kiln/node/Node.h"
#include "kiln/text/TextLayout.h"

namespace kiln {

// A line (or box) of text in a TrueType font, drawn as one quad.
//
// The text is laid out and rasterised by the text layer into a texture of
// white glyphs whose alpha is their coverage (premultiplied), tinted by the
// text colour times the node's colour and opacity when drawn. The texture is
// made again only when the text, the font, its size or the box changes;
// colour changes cost nothing.
//
// The content size is the box (dimensions) when one is set, otherwise the
// size of the text itself; a box dimension of 0 follows the text in that
// direction (a box width with height 0 wraps and grows downwards). The anchor
// is the centre.
//
// The font file is found through the file utilities ("fonts/Chewy.ttf"
// under the asset root). A missing or unreadable font is logged once and the
// text layer's fallback face is used, so the text still shows.
class Label : public Node {
public:
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);

    bool init() override;
    bool initWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                     const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }

    // The font file as given, and the path it resolved to ("" before any).
    void setTTF(const std::string& fontFile, float fontSize);
    const std::string& getFontFile() const { return _fontFile; }
    const std::string& getFontPath() const { return _fontPath; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }

    void setDimensions(float width, float height);
    void setDimensions(const Size& dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return _dimensions; }
    void setAlignment(TextHAlignment hAlignment, TextVAlignment vAlignment);
    void setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, _vAlignment); }
    void setVerticalAlignment(TextVAlignment alignment) { setAlignment(_hAlignment, alignment); }
    TextHAlignment getHorizontalAlignment() const { return _hAlignment; }
    TextVAlignment getVerticalAlignment() const { return _vAlignment; }

    // Multiplies the node's colour and opacity; white by default.
    void setTextColor(const Color4B& color) { _textColor = color; }
    const Color4B& getTextColor() const { return _textColor; }

    // Lines of the current layout.
    size_t getStringNumLines() const { return _layout.getLines().size(); }
    // The text's own size (without the box).
    Size getTextSize() const { return _layout.getTextSize(); }
    // The rasterised text, made now if it is out of date; none while the
    // label shows nothing (empty text, or no font at all).
    Texture2D* getTexture();
    // How many times the texture was made, to check that changes which
    // leave the pixels alone do not rebuild it.
    unsigned getRasterCount() const { return _rasterCount; }

    void draw(Renderer* renderer, const AffineTransform& transform, uint8_t opacity,
              const Color3B& color) override;

protected:
    Label() = default;
    // Lays the text out again (the content size follows at once); the
    // texture is made on next use.
    void relayout();

    std::string _text;
    std::string _fontFile;
    std::string _fontPath;
    float _fontSize = 12;
    Size _dimensions;
    TextHAlignment _hAlignment = TextHAlignment::Left;
    TextVAlignment _vAlignment = TextVAlignment::Top;
    Color4B _textColor = Color4B::WHITE;

    TextLayout _layout;
    RefPtr<Texture2D> _texture;
    bool _textureDirty = true;
    unsigned _rasterCount = 0;
};

}  // namespace kiln
