#pragma once
#include <memory>
#include <string>
#include <vector>

#include "kiln/math/Size.h"
#include "kiln/text/Font.h"

namespace kiln {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// A UTF-8 string placed in pixels: lines from explicit newlines and, when the
// box has a width, from word wrapping inside it; each line aligned in the box.
// A box dimension of 0 means "as large as the text" in that direction.
// Line widths are ink widths (what shows), so centred text looks centred;
// spaces at the end of a line do not count, spaces at its start do.
class TextLayout {
public:
    struct PlacedGlyph {
        unsigned index = 0;
        int x = 0;         // pen position from the left of the box
        int baseline = 0;  // from the top of the box
    };
    struct Line {
        size_t first = 0;  // into getGlyphs()
        size_t count = 0;
        int left = 0;  // where the ink starts in the box
        int width = 0;
        int baseline = 0;
    };

    TextLayout() = default;
    // A null font lays out nothing (the box keeps its size).
    TextLayout(const std::string& utf8, std::shared_ptr<Font> font, const Size& box = Size::ZERO,
               TextHAlignment hAlign = TextHAlignment::Left,
               TextVAlignment vAlign = TextVAlignment::Top);

    // The text's own size when wrapped at boxWidth (0: no wrapping), with the
    // font from the shared FontCache.
    static Size measure(const std::string& utf8, const std::string& fontPath, float pixelSize,
                        float boxWidth = 0);

    // The size of the drawing: the box where it has one, else the text's.
    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    Size getTextSize() const { return Size(float(_textWidth), float(_textHeight)); }
    const std::vector<PlacedGlyph>& getGlyphs() const { return _glyphs; }
    const std::vector<Line>& getLines() const { return _lines; }
    const std::shared_ptr<Font>& getFont() const { return _font; }

private:
    std::shared_ptr<Font> _font;
    std::vector<PlacedGlyph> _glyphs;
    std::vector<Line> _lines;
    int _width = 0;
    int _height = 0;
    int _textWidth = 0;
    int _textHeight = 0;
};

}  // namespace kiln
