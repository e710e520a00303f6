// The fast ways of drawing (a small turned picture sampled from a copy with
// its border repeated, a tint applied as the picture is blended, the adding
// blends' own kernels) must give the very bytes of the general way: every
// sample clamped one by one, the colour applied, then the per-pixel blend.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "RenderTestHelpers.h"
#include "kiln/render/PaddedPicture.h"
#include "kiln/render/SoftwareRasterizer.h"

using namespace kiln;
using namespace kiln::testing;

namespace {

uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// A soft round sparkle (alpha falling to 0 at the rim), premultiplied.
RefPtr<Texture2D> sparkle(int w, int h)
{
    std::vector<Color4B> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double dx = (x + 0.5) / w * 2 - 1, dy = (y + 0.5) / h * 2 - 1;
            const double a = std::max(0.0, 1 - std::sqrt(dx * dx + dy * dy));
            const auto alpha = static_cast<uint8_t>(std::lround(255 * a));
            px.push_back(Color4B(alpha, static_cast<uint8_t>(alpha * x / w), static_cast<uint8_t>(alpha * y / h), alpha));
        }
    return makeTexture(w, h, px);
}

// A sheet whose every texel differs, so that a frame's neighbours would show
// if they bled in.
RefPtr<Texture2D> sheet(int w, int h)
{
    uint32_t state = 3;
    std::vector<Color4B> px;
    for (int i = 0; i < w * h; ++i) {
        const auto a = static_cast<uint8_t>(nextRandom(state));
        auto c = [&]() { return static_cast<uint8_t>(nextRandom(state) % (a + 1u)); };
        px.push_back(Color4B(c(), c(), c(), a));
    }
    return makeTexture(w, h, px);
}

}  // namespace

TEST(FastPathTest, ParticleQuadsGiveTheBytesOfTheGeneralPath)
{
    struct Picture {
        RefPtr<Texture2D> texture;
        Rect rect;
    };
    const Picture pictures[] = {{sparkle(24, 24), Rect(0, 0, 24, 24)},
                                {sheet(64, 40), Rect(30, 10, 20, 17)},   // a frame of a sheet
                                {sheet(70, 70), Rect(0, 0, 70, 70)}};    // too big to copy
    const float sizes[] = {3.7f, 9.0f, 22.0f, 30.5f, 61.0f};
    const float angles[] = {0.0f, 17.0f, 45.0f, 102.0f, 200.0f, 333.3f};
    const Vec2 centres[] = {Vec2(20.3f, 15.7f), Vec2(1.2f, 30.0f), Vec2(63.5f, 62.25f), Vec2(32, 0.5f)};
    const Color4B colors[] = {Color4B(255, 255, 255, 255), Color4B(255, 255, 204, 255), Color4B(128, 64, 255, 100),
                              Color4B(90, 90, 90, 90), Color4B(255, 255, 255, 3)};
    const BlendFunc blends[] = {BlendFunc::ADDITIVE, BlendFunc::ADD, BlendFunc::NORMAL,
                                BlendFunc::ALPHA_NON_PREMULTIPLIED, BlendFunc(BlendFactor::DstColor, BlendFactor::One)};

    uint32_t state = 17;
    Canvas background(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = background.row(y) + x * 4;
            p[3] = static_cast<uint8_t>(nextRandom(state));
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(nextRandom(state) % (p[3] + 1u));
        }
    // Walks the table so that every value meets many of the others.
    int drawn = 0;
    for (int i = 0; i < 180; ++i) {
        const Picture& picture = pictures[i % 3];
        const float size = sizes[i % 5];
        const double angle = angles[i % 6] * M_PI / 180;
        const Vec2 centre = centres[(i / 3) % 4];
        const Color4B color = colors[(i / 2) % 5];
        const BlendFunc blend = blends[(i / 7) % 5];
        SCOPED_TRACE(::testing::Message() << "case " << i);

        // The corners the way the particle system makes them.
        const Rect& r = picture.rect;
        const Vec2 uv[4] = {Vec2(r.getMinX(), r.getMaxY()), Vec2(r.getMaxX(), r.getMaxY()),
                            Vec2(r.getMinX(), r.getMinY()), Vec2(r.getMaxX(), r.getMinY())};
        const Vec2 unit[4] = {Vec2(-0.5f, -0.5f), Vec2(0.5f, -0.5f), Vec2(-0.5f, 0.5f), Vec2(0.5f, 0.5f)};
        const double cs = std::cos(-angle) * size, sn = std::sin(-angle) * size;
        QuadVertex quad[4];
        for (int k = 0; k < 4; ++k) {
            quad[k].position = Vec2(static_cast<float>(centre.x + unit[k].x * cs - unit[k].y * sn),
                                    static_cast<float>(centre.y + unit[k].x * sn + unit[k].y * cs));
            quad[k].texCoord = uv[k];
            quad[k].color = color;
        }
        Renderer recorder;
        recorder.drawQuad(picture.texture.get(), quad, blend);
        const RenderCommand& command = recorder.getPendingCommands().back();

        Canvas fast = background, general = background;
        SoftwareRasterizer fastWay, generalWay;
        generalWay.setFastPaths(false);
        fastWay.draw(command, fast);
        generalWay.draw(command, general);
        ASSERT_EQ(0, std::memcmp(general.getData(), fast.getData(), general.getDataLen()));
        drawn += std::memcmp(background.getData(), fast.getData(), fast.getDataLen()) != 0;
    }
    EXPECT_GT(drawn, 160) << "most cases change the canvas (a faint tint adds nothing)";
}

// The copy a turned picture is sampled from: the rectangle with its edge
// texels repeated around it, made again when the texture changes.
TEST(FastPathTest, APaddedCopyRepeatsTheEdgesAndFollowsItsTexture)
{
    // 3 x 2 texels numbered 1..6 in their red byte; the rectangle is the right 2 x 2.
    std::vector<Color4B> px;
    for (uint8_t i = 1; i <= 6; ++i)
        px.push_back(Color4B(i, 0, 0, 255));
    RefPtr<Texture2D> texture = makeTexture(3, 2, px);
    PaddedPicture padded;
    auto reds = [&]() {
        const uint8_t* p = padded.get(texture, 1, 0, 2, 1);
        std::string s;
        for (int i = 0; p && i < 16; ++i)
            s += static_cast<char>('0' + p[i * 4]);
        return s;
    };
    EXPECT_EQ("2233223355665566", reds());
    std::vector<uint8_t> bytes(3 * 2 * 4, 255);
    texture->updateWithData(bytes.data(), 3, 2, true);
    EXPECT_EQ(std::string(16, static_cast<char>('0' + 255)), reds());
    EXPECT_EQ(nullptr, padded.get(texture, 0, 0, 70, 70)) << "too big to copy";
}
