/*
 * Turns a UTF-8 string into glyph positions in three passes: split into paragraphs, fill lines,
 * then align the lines in the box. Lines are first built from their own pen start, because the
 * alignment needs the final ink widths and the line count. Pen positions add up in 26.6 units and
 * are rounded per glyph, so rounding errors do not pile up. Measuring runs the same passes, so it
 * agrees with what is later drawn.
 */
#include "kiln/text/TextLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "kiln/text/FontCache.h"
#include "kiln/text/Utf8.h"

namespace kiln {
namespace {

// One line being filled, pen in 26.6 and ink bounds in whole pixels.
struct LineBuilder {
    std::vector<TextLayout::PlacedGlyph> glyphs;
    long pen = 0;
    // Zero stands for no left neighbour, for which getKerning returns 0.
    unsigned previous = 0;
    // The inverted bounds mean no ink yet; the first inked glyph replaces both.
    int inkLeft = INT_MAX;
    int inkRight = INT_MIN;
    bool startsBlank = false;

    bool hasInk() const { return inkRight != INT_MIN; }
    int width() const { return hasInk() ? inkRight - inkLeft : 0; }

    void append(Font& font, char32_t codepoint)
    {
        const unsigned index = font.getGlyphIndex(codepoint);
        pen += font.getKerning(previous, index);
        // Rounds to the nearest pixel: a pen of 100 (1.56 pixels) gives 2.
        const int x = static_cast<int>((pen + 32) >> 6);
        const Font::Glyph& glyph = font.getGlyph(index);
        if (glyph.hasInk()) {
            // Leading spaces indent the line, so they count from the pen's start.
            const int left = startsBlank ? std::min(0, x + glyph.left) : x + glyph.left;
            inkLeft = std::min(inkLeft, left);
            inkRight = std::max(inkRight, x + glyph.left + glyph.width);
        } else if (glyphs.empty()) {
            // Reached when the line's first glyph has no ink. Later blanks move the pen but not
            // the ink bounds, which is why trailing spaces add no width.
            startsBlank = true;
        }
        glyphs.push_back({index, x, 0});
        pen += glyph.advance;
        previous = index;
    }

    void appendAll(Font& font, const std::u32string& text, size_t from, size_t to)
    {
        for (size_t i = from; i < to; ++i)
            append(font, text[i]);
    }
};

// Greedy wrapping of one paragraph: break at spaces, and inside a word that
// is wider than the box on its own. Every line takes at least one visible
// character, so a box narrower than a glyph still makes progress.
void wrapParagraph(Font& font, const std::u32string& text, float boxWidth,
                   std::vector<LineBuilder>& lines)
{
    LineBuilder line;
    const auto fits = [boxWidth](const LineBuilder& l) { return float(l.width()) <= boxWidth; };
    const auto breakByCharacter = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            // Tried on a copy, so a character that does not fit leaves the finished line
            // untouched.
            LineBuilder candidate = line;
            candidate.append(font, text[i]);
            // A line without ink accepts the character even when it is too wide; otherwise a
            // narrow box would produce blank lines before it.
            if (fits(candidate) || !line.hasInk()) {
                line = std::move(candidate);
            } else {
                lines.push_back(std::move(line));
                line = LineBuilder();
                line.append(font, text[i]);
            }
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        // Each step takes a run of spaces together with the word after it, so the spaces are
        // measured only if the word joins the line.
        size_t wordStart = i;
        while (wordStart < text.size() && text[wordStart] == U' ')
            ++wordStart;
        size_t wordEnd = wordStart;
        while (wordEnd < text.size() && text[wordEnd] != U' ')
            ++wordEnd;
        LineBuilder candidate = line;
        candidate.appendAll(font, text, i, wordEnd);
        if (fits(candidate)) {
            line = std::move(candidate);
        } else if (line.hasInk()) {
            // The spaces at the break go with it.
            lines.push_back(std::move(line));
            line = LineBuilder();
            breakByCharacter(wordStart, wordEnd);
        } else {
            // Nothing visible is on the line yet, so the spaces before the word are kept as its
            // indent.
            breakByCharacter(i, wordEnd);
        }
        i = wordEnd;
    }
    // The last line is added even when empty, so an empty paragraph still takes up one line of
    // height.
    lines.push_back(std::move(line));
}

}  // namespace

TextLayout::TextLayout(const std::string& utf8, std::shared_ptr<Font> font, const Size& box,
                       TextHAlignment hAlign, TextVAlignment vAlign)
    : _font(std::move(font))
{
    // The drawing size rounds up while wrapping uses the exact width: a box of 100.4 is 101 pixels
    // wide but breaks lines at 100.4.
    const int boxWidth = box.width > 0 ? static_cast<int>(std::ceil(box.width)) : 0;
    const int boxHeight = box.height > 0 ? static_cast<int>(std::ceil(box.height)) : 0;
    _width = boxWidth;
    _height = boxHeight;
    if (!_font || utf8.empty())
        return;
    Font& f = *_font;

    // Paragraphs from explicit newlines; carriage returns and other control
    // characters do not show, tabs show as spaces.
    std::vector<std::u32string> paragraphs(1);
    // Dropping the carriage return makes "\r\n" count as one line break. A newline at the end
    // opens one more, empty paragraph.
    for (char32_t c : decodeUtf8(utf8)) {
        if (c == U'\n')
            paragraphs.emplace_back();
        else if (c == U'\t')
            paragraphs.back().push_back(U' ');
        else if (c >= 0x20 && c != 0x7F)
            paragraphs.back().push_back(c);
    }
    std::vector<LineBuilder> built;
    for (const std::u32string& paragraph : paragraphs) {
        if (boxWidth > 0) {
            wrapParagraph(f, paragraph, box.width, built);
        } else {
            LineBuilder line;
            line.appendAll(f, paragraph, 0, paragraph.size());
            built.push_back(std::move(line));
        }
    }

    for (const LineBuilder& line : built)
        _textWidth = std::max(_textWidth, line.width());
    _textHeight = static_cast<int>(built.size()) * f.getLineHeight();
    if (_width == 0)
        _width = _textWidth;
    if (_height == 0)
        _height = _textHeight;

    // Negative when the text is taller than a centred or bottom-aligned box; the lines then start
    // above the box.
    int top = 0;
    if (vAlign == TextVAlignment::Center)
        top = (_height - _textHeight) / 2;
    else if (vAlign == TextVAlignment::Bottom)
        top = _height - _textHeight;
    for (size_t n = 0; n < built.size(); ++n) {
        const LineBuilder& source = built[n];
        Line line;
        line.first = _glyphs.size();
        line.count = source.glyphs.size();
        line.width = source.width();
        // With top 0, line height 14 and ascender 11, the third line's baseline is 28 + 11 = 39.
        line.baseline = top + static_cast<int>(n) * f.getLineHeight() + f.getAscender();
        if (hAlign == TextHAlignment::Center)
            line.left = (_width - line.width) / 2;
        else if (hAlign == TextHAlignment::Right)
            line.left = _width - line.width;
        // Moves the ink, not the pen, to line.left. For 60 pixels of ink starting at 1, centred in
        // 100, left is 20 and the shift 19.
        const int shift = line.left - (source.hasInk() ? source.inkLeft : 0);
        for (PlacedGlyph glyph : source.glyphs) {
            glyph.x += shift;
            glyph.baseline = line.baseline;
            _glyphs.push_back(glyph);
        }
        _lines.push_back(line);
    }
}

Size TextLayout::measure(const std::string& utf8, const std::string& fontPath, float pixelSize,
                         float boxWidth)
{
    // A null font gives a size of zero. The glyphs rendered here stay in the cached font for later
    // drawing.
    return TextLayout(utf8, FontCache::getInstance().getFont(fontPath, pixelSize),
                      Size(boxWidth, 0))
        .getTextSize();
}

}  // namespace kiln
