// Where each column of a snapshot is clearly opaque (alpha above 150), as
// heights above the picture's lower edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "../../ScreenTest.h"
#include "Depends/Utils/PicHelp.h"
#include "kiln/image/Image.h"
#include "kiln/image/Texture2D.h"
#include "kiln/node/Scene.h"
#include "kiln/sprite/RenderTexture.h"
#include "kiln/sprite/Sprite.h"

using namespace kiln;

namespace {

class PicHelpTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        runScene(Scene::create());
    }
};

// A snapshot of a 4-wide, 100-high picture drawn from straight RGBA pixels
// (row 0 at the top) whose alpha is alphaAt(column, row).
template <class Alpha>
RenderTexture* snapshot(Alpha alphaAt)
{
    const int w = 4, h = 100;
    std::vector<uint8_t> rgba(w * h * 4, 0);
    for (int row = 0; row < h; ++row)
        for (int col = 0; col < w; ++col)
            rgba[(row * w + col) * 4 + 3] = static_cast<uint8_t>(alphaAt(col, row));
    Image image;
    EXPECT_TRUE(image.initWithRawData(rgba.data(), w, h));
    auto* texture = new Texture2D();
    texture->initWithImage(&image);
    Sprite* sprite = Sprite::createWithTexture(texture);
    texture->release();
    RenderTexture* rt = RenderTexture::create(w, h);
    sprite->setPosition(w / 2.0f, h / 2.0f);
    rt->beginWithClear(1, 1, 1, 0);
    rt->drawNode(sprite);
    rt->end();
    return rt;
}

TEST_F(PicHelpTest, EachColumnGivesItsHighestAndLowestOpaquePoint)
{
    RenderTexture* rt = snapshot([](int col, int row) {
        switch (col) {
        case 0:  // one opaque pixel, in the top row
            return row == 0 ? 200 : 0;
        case 1:  // alpha 150 everywhere: not opaque enough
            return 150;
        case 2:  // 151 on picture rows 10 to 19
            return row >= 10 && row <= 19 ? 151 : 0;
        default:  // the bottom row only
            return row == 99 ? 255 : 0;
        }
    });
    // Filled by an earlier call: only this call's values remain.
    std::vector<int> tops{7, 7, 7, 7, 7, 7}, bottoms{7};
    PicHelp::caluteImage(rt, tops, bottoms);
    EXPECT_EQ(tops, (std::vector<int>{100, 0, 90, 1}));
    EXPECT_EQ(bottoms, (std::vector<int>{100, 0, 81, 1}));

    PicHelp::caluteImage(rt, tops, bottoms);
    EXPECT_EQ(tops.size(), 4u);
    EXPECT_EQ(bottoms.size(), 4u);
}

TEST_F(PicHelpTest, ARoundPictureIsTallestInTheMiddleAndSymmetricTopToBottom)
{
    // An 80 x 80 hard-edged disc on a transparent ground.
    Sprite* disc = Sprite::create("content/common/icon.png");
    ASSERT_EQ(disc->getContentSize(), Size(80, 80));
    RenderTexture* rt = RenderTexture::create(80, 80);
    disc->setPosition(40, 40);
    rt->beginWithClear(1, 1, 1, 0);
    rt->drawNode(disc);
    rt->end();

    std::vector<int> tops, bottoms;
    PicHelp::caluteImage(rt, tops, bottoms);
    ASSERT_EQ(tops.size(), 80u);
    EXPECT_EQ(tops[40], 80);
    EXPECT_EQ(bottoms[40], 1);
    for (int x = 0; x < 80; ++x) {
        if (tops[x] == 0) {
            EXPECT_EQ(bottoms[x], 0) << x;
            continue;
        }
        EXPECT_EQ(tops[x] + bottoms[x], 81) << x;  // as high above the middle as below
        EXPECT_EQ(tops[x], tops[79 - x]) << x;
        if (x > 0 && x <= 40) {
            EXPECT_GE(tops[x], tops[x - 1]) << x;
        }
    }
    EXPECT_LT(tops[1], 60);
}

TEST_F(PicHelpTest, NoTextureEmptiesTheListsWithALogLine)
{
    std::vector<int> tops{1, 2}, bottoms{3};
    PicHelp::caluteImage(nullptr, tops, bottoms);
    EXPECT_TRUE(tops.empty());
    EXPECT_TRUE(bottoms.empty());
    EXPECT_EQ(countLogged("PicHelp::caluteImage: no texture to measure"), 1);

    tops = {1};
    PicHelp::caluteImage(RenderTexture::create(0, 0), tops, bottoms);
    EXPECT_TRUE(tops.empty());
}

}  // namespace
