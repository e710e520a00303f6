/*
 * Lays out strings with a real font and checks the result at two levels: the positions of lines
 * and glyphs in the layout, and the coverage that the rasteriser draws from it. Most drawing
 * checks go through a helper that finds the first and last inked column and row in a band of rows.
 * The cases cover wrapping, alignment, line breaks, kerning, empty text, malformed UTF-8 and
 * measuring without drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "kiln/text/FontCache.h"
#include "kiln/text/TextLayout.h"
#include "kiln/text/TextRasterizer.h"

namespace {

using kiln::Size;
using kiln::TextBitmap;
using kiln::TextHAlignment;
using kiln::TextLayout;
using kiln::TextRasterizer;
using kiln::TextVAlignment;

const std::string kDejaVu = kiln::FontCache::kDefaultFallbackFontPath;

// Takes the face from the shared cache, so tests asking for the same size get the same one. An
// ASSERT cannot be used in a function that returns a value, so the callers that dereference the
// result assert it themselves.
std::shared_ptr<kiln::Font> font(float size)
{
    auto f = kiln::FontCache::getInstance().getFont(kDejaVu, size);
    EXPECT_TRUE(f) << "the tests need " << kDejaVu;
    return f;
}

// Columns [first, last] and rows [first, last] that hold any coverage;
// first > last when the bitmap is blank.
struct Ink {
    int left = 1, right = 0, top = 1, bottom = 0;
};
Ink inkOf(const TextBitmap& bitmap, int rowFrom = 0, int rowTo = -1)
{
    // The band is rowFrom up to but not including rowTo, and a negative rowTo means down to the
    // last row. Both ends are clamped because the band of a line can reach past the bitmap.
    if (rowTo < 0 || rowTo > bitmap.height)
        rowTo = bitmap.height;
    rowFrom = std::max(rowFrom, 0);
    // Starts inverted, so the first inked pixel sets all four edges. In a blank 60 x 35 bitmap
    // left stays 60 and right stays -1, which is how callers recognise blank rows.
    Ink ink{bitmap.width, -1, bitmap.height, -1};
    for (int y = rowFrom; y < rowTo; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            if (bitmap.at(x, y)) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

struct WrapCase {
    const char* name;
    std::string text;
    float size;
    Size box;
    TextHAlignment align;
};

// GoogleTest finds this overload by argument type and prints the name of the case instead of its
// raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextWrap : public ::testing::TestWithParam<WrapCase> {};

// The ink of every glyph stays inside the box, checked on the layout itself
// so that clipping in the rasteriser cannot hide a line that is too long,
// and no visible character is lost at a break.
TEST_P(TextWrap, EveryGlyphStaysInsideTheBoxWidth)
{
    const WrapCase& c = GetParam();
    auto f = font(c.size);
    ASSERT_TRUE(f);
    TextLayout layout(c.text, f, c.box, c.align, TextVAlignment::Center);
    // Guards the case itself: text that fitted on one line would not test wrapping.
    EXPECT_GE(layout.getLines().size(), 2u);
    size_t visible = 0;
    for (const auto& placed : layout.getGlyphs()) {
        const auto& glyph = f->getGlyph(placed.index);
        if (!glyph.hasInk())
            continue;
        ++visible;
        // The ink starts at the pen position plus the glyph's left bearing and ends a glyph width
        // later, so the pen position alone would not show an overhang.
        EXPECT_GE(placed.x + glyph.left, 0);
        EXPECT_LE(placed.x + glyph.left + glyph.width, c.box.width);
    }
    // Comparing with the byte count works because the case texts are plain ASCII, one byte to a
    // character, and the space is their only character without ink.
    EXPECT_EQ(visible, c.text.size() - std::count(c.text.begin(), c.text.end(), ' '));
    for (const auto& line : layout.getLines())
        EXPECT_LE(line.width, c.box.width);
    EXPECT_LE(layout.getTextSize().width, c.box.width);

    TextBitmap bitmap = TextRasterizer::render(layout);
    // A fractional box rounds up to whole pixels: 352.8 wide gives a bitmap of 353 columns.
    EXPECT_EQ(bitmap.width, int(std::ceil(c.box.width)));
    EXPECT_EQ(bitmap.height, int(std::ceil(c.box.height)));
    // Each line shows in its own band of rows.
    const int lineHeight = f->getLineHeight();
    for (const auto& line : layout.getLines()) {
        // The band of a line starts one ascender above its baseline and is one line height tall,
        // cut off at the bottom of the bitmap.
        Ink ink = inkOf(bitmap, line.baseline - f->getAscender(),
                        std::min(bitmap.height, line.baseline - f->getAscender() + lineHeight));
        EXPECT_LE(ink.left, ink.right) << "line at " << line.baseline << " is blank";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextWrap,
    ::testing::Values(
        // The dialog's content label: 70 % by 50 % of a 504 x 360 panel.
        WrapCase{"DialogContent", "Your cookies are ready! Do you want to decorate them now?", 40,
                 Size(352.8f, 180), TextHAlignment::Center},
        WrapCase{"RightAligned", "Mix the butter and sugar until fluffy", 30, Size(200, 200),
                 TextHAlignment::Right},
        WrapCase{"LongWordBreaksByCharacter", "a Supercalifragilisticexpialidocious b", 30,
                 Size(120, 200), TextHAlignment::Left}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

// Every line takes at least one glyph, so nothing is dropped or looped on.
TEST(TextWrapNarrow, BoxNarrowerThanAGlyphGivesOneGlyphPerLine)
{
    // No W fits into 20 pixels at size 40, so the layout must place one glyph anyway before it
    // breaks the line.
    TextLayout layout("WWW", font(40), Size(20, 200));
    ASSERT_EQ(layout.getLines().size(), 3u);
    for (const auto& line : layout.getLines())
        EXPECT_EQ(line.count, 1u);
}

TEST(TextAlign, HorizontalAndVerticalPlacementInTheBox)
{
    auto f = font(50);
    ASSERT_TRUE(f);
    const int w = 403, h = 144;  // the dialog title's 80 % by 40 % box
    // The second text has two lines of different length, which shows that each line is aligned by
    // itself and not the block as a whole.
    for (const std::string text : {"Bake", "Well done!\nAgain"}) {
        SCOPED_TRACE(text);
        TextLayout centred(text, f, Size(w, h), TextHAlignment::Center, TextVAlignment::Center);
        TextBitmap bitmap = TextRasterizer::render(centred);
        for (const auto& line : centred.getLines()) {
            const int top = line.baseline - f->getAscender();
            Ink ink = inkOf(bitmap, top, top + f->getLineHeight());
            ASSERT_LE(ink.left, ink.right);
            // Compares the blank columns on both sides. Ink in columns 100 to 301 of 403 leaves
            // 100 on the left and 402 - 301 = 101 on the right; an odd remainder cannot be split
            // evenly, hence the tolerance of 1.
            EXPECT_NEAR(ink.left, (w - 1) - ink.right, 1);
        }
        const int textHeight = int(centred.getLines().size()) * f->getLineHeight();
        // The lines are centred as one block: a block 60 high in the 144 high box would start at
        // row (144 - 60) / 2 = 42.
        EXPECT_NEAR(centred.getLines().front().baseline - f->getAscender(), (h - textHeight) / 2.0, 1);

        Ink left = inkOf(TextRasterizer::render(
            TextLayout(text, f, Size(w, h), TextHAlignment::Left, TextVAlignment::Top)));
        // It is the ink that touches the edge column, not just the pen position, so a left bearing
        // must not leave a gap.
        EXPECT_EQ(left.left, 0);
        Ink right = inkOf(TextRasterizer::render(
            TextLayout(text, f, Size(w, h), TextHAlignment::Right, TextVAlignment::Bottom)));
        EXPECT_EQ(right.right, w - 1);
        EXPECT_GT(right.top, left.top);
    }
}

TEST(TextLines, NewlinesMakeLinesAndWithoutABoxTheSizeIsTheText)
{
    auto f = font(30);
    ASSERT_TRUE(f);
    TextLayout two("one\ntwo", f);
    ASSERT_EQ(two.getLines().size(), 2u);
    EXPECT_EQ(two.getHeight(), 2 * f->getLineHeight());
    EXPECT_EQ(two.getWidth(), std::max(two.getLines()[0].width, two.getLines()[1].width));
    TextBitmap bitmap = TextRasterizer::render(two);
    EXPECT_EQ(bitmap.width, two.getWidth());
    const int lh = f->getLineHeight();
    // Each half of the bitmap must hold ink, so neither line is lost or drawn over the other.
    EXPECT_LE(inkOf(bitmap, 0, lh).left, inkOf(bitmap, 0, lh).right);
    EXPECT_LE(inkOf(bitmap, lh, 2 * lh).left, inkOf(bitmap, lh, 2 * lh).right);

    // Equal coverage shows that the carriage return neither draws a glyph nor adds a line or any
    // width.
    EXPECT_EQ(TextRasterizer::render(TextLayout("one\r\ntwo", f)).alpha, bitmap.alpha);
    EXPECT_EQ(TextLayout("a\n\nb", f).getLines().size(), 3u);
    // A trailing space does not widen the text.
    EXPECT_EQ(TextLayout("one ", f).getWidth(), TextLayout("one", f).getWidth());
}

TEST(TextLines, KerningPullsPairsTogether)
{
    auto f = font(40);
    ASSERT_TRUE(f);
    TextLayout pair("AV", f);
    ASSERT_EQ(pair.getGlyphs().size(), 2u);
    // The advance is in 64ths of a pixel, so the shift gives whole pixels: 1728 >> 6 is 27.
    // Without kerning the V would start a full advance after the A, so a smaller distance proves
    // that the pair was pulled together.
    const int advanceOfA = f->getGlyph(pair.getGlyphs()[0].index).advance >> 6;
    EXPECT_LT(pair.getGlyphs()[1].x - pair.getGlyphs()[0].x, advanceOfA);
}

TEST(TextEmpty, EmptyStringIsABlankBoxOrNothing)
{
    TextBitmap boxed = TextRasterizer::render(TextLayout("", font(20), Size(60, 35)));
    EXPECT_EQ(boxed.width, 60);
    EXPECT_EQ(boxed.height, 35);
    EXPECT_EQ(boxed.alpha, std::vector<uint8_t>(60 * 35, 0));

    // With neither text nor box there is nothing to give a size, so the bitmap has no pixels at
    // all.
    TextBitmap bare = TextRasterizer::render(TextLayout("", font(20)));
    EXPECT_EQ(bare.width, 0);
    EXPECT_EQ(bare.height, 0);
    EXPECT_TRUE(bare.alpha.empty());
}

TEST(TextUtf8, MultibyteAndInvalidBytesLayOutAndDraw)
{
    // The literal is split before the "e" because e is a hex digit and would otherwise be read as
    // part of the escape in front of it. \xFF never occurs in UTF-8, the \xC3 before the space
    // lacks its second byte, and the text ends in the middle of a sequence.
    const std::string text = "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e \xE2\x98\x95 \xFF\xC3 ok \xF0\x9F\x8D\xB0\xED\xA0";
    auto f = font(30);
    ASSERT_TRUE(f);
    // The zero size lays the text out without a box, and the 90 pixel width forces breaks among
    // the multibyte characters.
    for (Size box : {Size::ZERO, Size(90, 200)}) {
        TextLayout layout(text, f, box, TextHAlignment::Center);
        TextBitmap bitmap = TextRasterizer::render(layout);
        EXPECT_LE(inkOf(bitmap).left, inkOf(bitmap).right);
    }
    // Each invalid byte run shows as the replacement glyph, not as nothing.
    TextLayout bad("\xFF", f);
    ASSERT_EQ(bad.getGlyphs().size(), 1u);
    EXPECT_EQ(bad.getGlyphs()[0].index, f->getGlyphIndex(0xFFFD));
}

TEST(TextMeasure, MatchesTheLayoutAndWrapsAtTheWidth)
{
    auto f = font(40);
    ASSERT_TRUE(f);
    const std::string text = "Pour the milk into the bowl";
    EXPECT_EQ(TextLayout::measure(text, kDejaVu, 40), TextLayout(text, f).getTextSize());
    Size wrapped = TextLayout::measure(text, kDejaVu, 40, 250);
    EXPECT_LE(wrapped.width, 250);
    EXPECT_GT(wrapped.height, float(f->getLineHeight()));
    // The height is a whole number of lines. Since it is also more than one line height, the text
    // has wrapped to two lines or more.
    EXPECT_EQ(int(wrapped.height) % f->getLineHeight(), 0);
}

}  // namespace
