/*
 * Checks labels in two ways: by the texture they raster and by what drawing the node leaves in a
 * target. Both kinds of pixels go through inkBox, which finds the columns and rows with alpha
 * above 0. Texture rows count from the top while drawn pixels are stored bottom row first, so rows
 * from the two must not be compared directly.
 */
#include <gtest/gtest.h>

#include "../platform/LogCapture.h"
#include "DrawNode.h"
#include "EngineTest.h"
#include "kiln/label/Label.h"

using namespace kiln;
using labeltest::drawNode;
using labeltest::inkBox;

namespace {

constexpr const char* kFont = "fonts/Chewy.ttf";

class LabelTest : public EngineTest {};

// The ink of a label's texture (row 0 at the top).
labeltest::InkBox textureInk(Label* label)
{
    // The texture is used unchecked, so the label must have one.
    Texture2D* t = label->getTexture();
    return inkBox(t->getPixelsWide(), t->getPixelsHigh(), [t](int x, int y) {
        // Four bytes a pixel with alpha last: in a texture 160 wide, pixel (2, 1) has its alpha at
        // (160 + 2) * 4 + 3 = 651.
        return t->getData()[(static_cast<size_t>(y) * t->getPixelsWide() + x) * 4 + 3];
    });
}

}  // namespace

TEST_F(LabelTest, WrapsInsideItsBoxAndCentresBothWays)
{
    const Size box(160, 150);
    Label* centred = Label::createWithTTF("flour sugar butter eggs", kFont, 30, box, TextHAlignment::Center,
                                          TextVAlignment::Center);
    Label* top = Label::createWithTTF("flour sugar butter eggs", kFont, 30, box, TextHAlignment::Center,
                                      TextVAlignment::Top);
    ASSERT_TRUE(centred && top);
    EXPECT_EQ(box, centred->getContentSize());
    EXPECT_GE(centred->getStringNumLines(), 2u);
    EXPECT_LE(centred->getTextSize().width, box.width);

    ASSERT_NE(nullptr, centred->getTexture());
    EXPECT_EQ(160, centred->getTexture()->getPixelsWide());
    EXPECT_EQ(150, centred->getTexture()->getPixelsHigh());
    labeltest::InkBox ink = textureInk(centred);
    ASSERT_FALSE(ink.empty());
    // Inside the box, with as much room left as right (within a pixel).
    EXPECT_GE(ink.minX, 0);
    EXPECT_LT(ink.maxX, 160);
    // Column 159 is the last one, so the room on the right is 159 - maxX. Ink from 20 to 138
    // leaves 20 and 21, which still passes.
    EXPECT_LE(std::abs(ink.minX - (159 - ink.maxX)), 1) << ink.minX << " " << ink.maxX;
    // Vertically centred: the same block as the top-aligned twin, pushed
    // down by half the room the text leaves.
    labeltest::InkBox topInk = textureInk(top);
    const int room = 150 - static_cast<int>(centred->getTextSize().height);
    // Integer division rounds an odd room down: text 89 high leaves 61, and the block must sit
    // exactly 30 rows lower than in the twin.
    EXPECT_EQ(room / 2, ink.minY - topInk.minY);
    EXPECT_EQ(room / 2, ink.maxY - topInk.maxY);
}

TEST_F(LabelTest, WithoutABoxTheTextIsTheSizeAndSetStringChangesIt)
{
    Label* label = Label::createWithTTF("Hi", kFont, 24);
    ASSERT_NE(nullptr, label);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 0);
    EXPECT_EQ(label->getTextSize(), small);

    label->setString("Hello, bakers");
    EXPECT_EQ("Hello, bakers", label->getString());
    EXPECT_GT(label->getContentSize().width, small.width);
    // Both strings are one line, so the height must not depend on which letters are in it.
    EXPECT_EQ(small.height, label->getContentSize().height);

    label->setString("one\ntwo");
    EXPECT_EQ(2u, label->getStringNumLines());
    EXPECT_GT(label->getContentSize().height, small.height);

    // A box of width only wraps and grows downwards.
    label->setString("a few words to wrap");
    label->setDimensions(60, 0);
    EXPECT_EQ(60, label->getContentSize().width);
    EXPECT_GT(label->getStringNumLines(), 1u);
}

TEST_F(LabelTest, DrawsOneTintedQuadAndRastersOnlyWhenTheTextChanges)
{
    Label* label = Label::createWithTTF("W", kFont, 40);
    ASSERT_NE(nullptr, label);
    label->setPosition(32, 32);
    label->setTextColor(Color4B(250, 110, 2, 255));

    // Takes the pixel with the highest alpha, so the soft edges of the glyph do not matter: inside
    // a stroke the label's full colour shows. Ties keep the first pixel found.
    auto brightest = [](const labeltest::Pixels& p) {
        const uint8_t* best = p.at(0, 0);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (p.alpha(x, y) > best[3])
                    best = p.at(x, y);
        return Color4B(best[0], best[1], best[2], best[3]);
    };
    EXPECT_EQ(Color4B(250, 110, 2, 255), brightest(drawNode(label, 64, 64)));
    EXPECT_EQ(1u, label->getRasterCount());

    // Node colour and opacity multiply the text colour; premultiplied out.
    label->setColor(Color3B(255, 0, 255));
    label->setOpacity(128);
    // Red is 250 * 128 / 255 = 125, green is wiped out by the node colour's 0, and blue is 2 * 128
    // / 255 = 1.
    EXPECT_EQ(Color4B(125, 0, 1, 128), brightest(drawNode(label, 64, 64)));
    label->setString("W");
    // Neither the new tint and opacity nor setting the same text again may raster the texture
    // anew.
    EXPECT_EQ(1u, label->getRasterCount());

    label->setString("M");
    // Drawn before counting, so the check holds whether the raster happens in setString or at the
    // draw.
    drawNode(label, 64, 64);
    EXPECT_EQ(2u, label->getRasterCount());
}

TEST_F(LabelTest, AMissingFontIsLoggedAndTheFallbackWrites)
{
    // The capture starts before the label is made, as the missing font may be logged during
    // creation.
    platformtest::LogCapture log;
    Label* label = Label::createWithTTF("Hi", "fonts/NoSuchFont.ttf", 24);
    ASSERT_NE(nullptr, label);
    EXPECT_TRUE(log.contains("NoSuchFont.ttf"));
    EXPECT_GT(label->getContentSize().width, 0);
    ASSERT_NE(nullptr, label->getTexture());
    EXPECT_FALSE(textureInk(label).empty());
}

TEST_F(LabelTest, EmptyTextShowsNothing)
{
    Label* label = Label::createWithTTF("", kFont, 24);
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(nullptr, label->getTexture());
    label->setPosition(8, 8);
    labeltest::Pixels p = drawNode(label, 16, 16);
    EXPECT_TRUE(inkBox(16, 16, [&p](int x, int y) { return p.alpha(x, y); }).empty());
}
