/*
 * Stretches a small panel picture with coloured corners and checks the drawn pixels: corners keep
 * their size when there is room, shrink when there is not, and a missing picture draws nothing.
 * SetUp() writes the picture as a PNG, and the tests load it through its path.
 */
#include "kiln/sprite/Scale9Sprite.h"

#include <gtest/gtest.h>

#include "EngineTest.h"
#include "SpriteTestSupport.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

// A 6 x 6 picture: 2 x 2 corners of their own colours, edges and centre
// grey. Insets of 2 on every side.
const Color4B TL(255, 0, 0, 255), TR(0, 255, 0, 255), BL(0, 0, 255, 255), BR(255, 255, 0, 255);
const Color4B GREY(128, 128, 128, 255), CLEAR(0, 0, 0, 0);

class Scale9SpriteTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::vector<Color4B> pixels(36, GREY);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                if (x < 2 && y < 2)
                    pixels[y * 6 + x] = TL;
                if (x >= 4 && y < 2)
                    pixels[y * 6 + x] = TR;
                if (x < 2 && y >= 4)
                    pixels[y * 6 + x] = BL;
                if (x >= 4 && y >= 4)
                    pixels[y * 6 + x] = BR;
            }
        // A failed ASSERT in SetUp() makes GoogleTest skip the test body, so no test runs without
        // its picture.
        ASSERT_TRUE(spritetest::writePng(writablePath() + "panel.png", 6, 6, pixels));
        path = writablePath() + "panel.png";
    }
    std::string path;
};

TEST_F(Scale9SpriteTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch)
{
    // The rectangle is the stretching centre, not the insets: it starts at 2 and is 2 wide, which
    // leaves 6 - 2 - 2 = 2 on the far side as well.
    Scale9Sprite* panel = Scale9Sprite::create(path, Rect(2, 2, 2, 2));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(6, 6));
    EXPECT_EQ(panel->getInsetLeft(), 2);
    EXPECT_EQ(panel->getInsetBottom(), 2);
    panel->setPreferredSize(Size(12, 8));
    EXPECT_EQ(panel->getContentSize(), Size(12, 8));
    panel->setAnchorPoint(Vec2());

    // One pixel larger than the panel each way, so drawing past the right or top edge shows up.
    // Canvas rows count upwards while the picture's count downwards, hence the top corners at y >=
    // 6.
    Canvas canvas = spritetest::draw(panel, 13, 9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) {
            Color4B expected = GREY;
            if (x >= 12 || y >= 8)
                expected = CLEAR;
            else if (x < 2 && y >= 6)
                expected = TL;
            else if (x >= 10 && y >= 6)
                expected = TR;
            else if (x < 2 && y < 2)
                expected = BL;
            else if (x >= 10 && y < 2)
                expected = BR;
            // ASSERT ends the test at the first wrong pixel instead of reporting up to 13 x 9 =
            // 117 of them.
            ASSERT_EQ(canvas.getPixel(x, y), expected) << x << "," << y;
        }
}

TEST_F(Scale9SpriteTest, TooSmallASizeShrinksTheCornersInProportion)
{
    Scale9Sprite* panel = Scale9Sprite::create(path, Rect(2, 2, 2, 2));
    // The corners need 2 + 2 = 4 pixels each way and get 2, so they are halved to one pixel each
    // and nothing is left for edges or centre.
    panel->setPreferredSize(Size(2, 2));
    panel->setAnchorPoint(Vec2());
    Canvas canvas = spritetest::draw(panel, 2, 2);
    EXPECT_EQ(canvas.getPixel(0, 0), BL);
    EXPECT_EQ(canvas.getPixel(1, 0), BR);
    EXPECT_EQ(canvas.getPixel(0, 1), TL);
    EXPECT_EQ(canvas.getPixel(1, 1), TR);
}

TEST_F(Scale9SpriteTest, MissingPictureGivesAnEmptyPanel)
{
    spritetest::LogCapture logs;
    Scale9Sprite* panel = Scale9Sprite::create("nowhere.png", Rect(1, 1, 1, 1));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(logs.contains("missing picture nowhere.png"));
    EXPECT_TRUE(panel->isEmpty());
    EXPECT_EQ(panel->getContentSize(), Size::ZERO);
    // A preferred size must not make an empty panel draw: there is still no picture to stretch.
    panel->setPreferredSize(Size(4, 4));
    EXPECT_EQ(spritetest::draw(panel, 4, 4).getPixel(0, 0), CLEAR);
}

}  // namespace
