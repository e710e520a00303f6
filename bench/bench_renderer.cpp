// The drawing workload of a busy screen: a 640 x 960 frame of 30 sprites (a
// full-screen background, then 29 sprites of 64 to 400 points, some rotated,
// some scaled, half of them with partial alpha), and the full-screen
// read-backs the game makes on render textures (share of transparent pixels,
// alpha at a point). Drawn with our software renderer and, side by side on
// the same frames, with pixman, the reference to beat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"
#include "kiln/math/AffineTransform.h"
#include "kiln/render/Canvas.h"
#include "RendererWorkload.h"
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"

#ifdef BAKEWISE_HAVE_PIXMAN
#include <pixman.h>
#endif

using namespace kiln;

namespace {

using namespace renderer_workload;

// Percentage of pixels whose alpha is exactly 0; alpha 1 already counts as visible. Alpha is the
// fourth byte of each pixel, hence the start at 3: two pixels with alphas 0 and 255 give 50. The
// buffer must hold at least one pixel, or the division is 0 / 0.
double transparentShare(const std::vector<uint8_t>& px)
{
    size_t zero = 0;
    for (size_t i = 3; i < px.size(); i += 4)
        zero += px[i] == 0;
    return 100.0 * static_cast<double>(zero) / static_cast<double>(px.size() / 4);
}

void BM_KilnFrame(benchmark::State& state)
{
    Renderer renderer;
    Canvas canvas(W, H);
    for (auto _ : state) {
        // Clearing is part of the timed frame, as it is in the pixman one; without it each frame
        // would blend over the last.
        canvas.clear(Color4B(0, 0, 0, 0));
        drawKiln(renderer, canvas);
        benchmark::DoNotOptimize(canvas.getData());
    }
}
BENCHMARK(BM_KilnFrame)->Unit(benchmark::kMillisecond);

void BM_KilnReadBackTransparentShare(benchmark::State& state)
{
    RenderTarget target(W, H);
    Renderer renderer;
    // Drawn once, ahead of the loop, so just the read-back and the count are timed.
    drawKiln(renderer, target.getCanvas());
    // Kept across iterations so its storage can be reused, unlike in the alpha-at-a-point
    // benchmark.
    std::vector<uint8_t> px;
    for (auto _ : state) {
        target.readPixels(px);
        benchmark::DoNotOptimize(transparentShare(px));
    }
}
BENCHMARK(BM_KilnReadBackTransparentShare)->Unit(benchmark::kMillisecond);

void BM_KilnReadBackAlphaAtPoint(benchmark::State& state)
{
    RenderTarget target(W, H);
    Renderer renderer;
    drawKiln(renderer, target.getCanvas());
    for (auto _ : state) {
        std::vector<uint8_t> px;  // a fresh buffer per question, as the game asks
        target.readPixels(px);
        // The pixel in the middle of the frame: (480 * 640 + 320) * 4 + 3 is byte 1230083, its
        // alpha.
        benchmark::DoNotOptimize(px[(static_cast<size_t>(480) * W + 320) * 4 + 3]);
    }
}
BENCHMARK(BM_KilnReadBackAlphaAtPoint)->Unit(benchmark::kMillisecond);

#ifdef BAKEWISE_HAVE_PIXMAN

// The workload's sprites as pixman images, one per sprite and in the same order, since draw()
// pairs sources[i] with sprites[i]. The images wrap the textures' own pixels without copying them,
// so the textures must outlive this object.
struct PixmanScene {
    std::vector<pixman_image_t*> sources;
    pixman_image_t* opacityMask = nullptr;
    PixmanScene()
    {
        for (const Sprite& s : scene()) {
            Texture2D* t = s.texture.get();
            pixman_image_t* img =
                pixman_image_create_bits(PIXMAN_a8b8g8r8, t->getPixelsWide(), t->getPixelsHigh(),
                                         reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(t->getData())),
                                         t->getPixelsWide() * 4);
            // Target pixel -> texel: the inverse of the sprite's transform,
            // then local y up -> texture rows down. Memory row r is y = r on
            // both sides, so the two renderers draw the same picture.
            const AffineTransform m = s.transform();
            // The determinant must not be 0, so a sprite scaled to nothing cannot be set up here.
            // Example: scale 2, no rotation, moved to (100, 50), gives det 4, ia = id = 0.5, itx =
            // -50 and ity = -25.
            const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
            const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
            const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
            const double h = t->getPixelsHigh();
            pixman_transform_t tr;
            // Leaves the bottom row at 0 0 1, which keeps the mapping affine; the rows above are
            // overwritten. Entries are 16.16 fixed point, so offsets must stay within about 32767.
            pixman_transform_init_identity(&tr);
            tr.matrix[0][0] = pixman_double_to_fixed(ia);
            tr.matrix[0][1] = pixman_double_to_fixed(ic);
            tr.matrix[0][2] = pixman_double_to_fixed(itx);
            // This row is negated and taken from h to flip y. In the example above with a texture
            // 64 high, the offset is 64 + 25 = 89, so target y 50 maps to 89 - 25 = 64, the
            // texture's bottom edge.
            tr.matrix[1][0] = pixman_double_to_fixed(-ib);
            tr.matrix[1][1] = pixman_double_to_fixed(-id);
            tr.matrix[1][2] = pixman_double_to_fixed(h - ity);
            pixman_image_set_transform(img, &tr);
            pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            sources.push_back(img);
        }
        // Channels are 16 bits wide, and 257 widens 8 bits exactly (255 * 257 = 65535). This one
        // mask serves every sprite whose opacity is not 255, so a workload opacity other than 200
        // or 255 would be drawn as 200.
        pixman_color_t c = {0, 0, 0, static_cast<uint16_t>(200 * 257)};
        opacityMask = pixman_image_create_solid_fill(&c);
    }
    ~PixmanScene()
    {
        for (pixman_image_t* img : sources)
            pixman_image_unref(img);
        pixman_image_unref(opacityMask);
    }
    void draw(pixman_image_t* dst) const
    {
        const std::vector<Sprite>& sprites = scene();
        for (size_t i = 0; i < sprites.size(); ++i) {
            const Sprite& s = sprites[i];
            // Bounding box of the transformed sprite, rounded outwards so partly covered edge
            // pixels are kept, then clipped to the frame: -10.5 to 50.2 becomes 0 to 51.
            const Rect box = s.transform().apply(
                Rect(0, 0, static_cast<float>(s.texture->getPixelsWide()), static_cast<float>(s.texture->getPixelsHigh())));
            const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
            const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
            const int x1 = std::min(W, static_cast<int>(std::ceil(box.getMaxX())));
            const int y1 = std::min(H, static_cast<int>(std::ceil(box.getMaxY())));
            // A sprite wholly off the frame leaves an empty or negative box.
            if (x1 <= x0 || y1 <= y0)
                continue;
            // The source origin is x0, y0 too, because the image's transform expects target
            // coordinates; 0, 0 would shift the picture. Box corners outside a rotated sprite
            // sample as transparent and change nothing.
            pixman_image_composite32(PIXMAN_OP_OVER, sources[i], s.opacity == 255 ? nullptr : opacityMask, dst, x0,
                                     y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
        }
    }
};

void BM_PixmanFrame(benchmark::State& state)
{
    PixmanScene pixmanScene;
    std::vector<uint32_t> buffer(static_cast<size_t>(W) * H);
    // Draws straight into buffer, which must outlive dst. The stride is in bytes.
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, W, H, buffer.data(), W * 4);
    for (auto _ : state) {
        std::fill(buffer.begin(), buffer.end(), 0u);
        pixmanScene.draw(dst);
        benchmark::DoNotOptimize(buffer.data());
    }
    pixman_image_unref(dst);
}
BENCHMARK(BM_PixmanFrame)->Unit(benchmark::kMillisecond);

void BM_PixmanReadBackTransparentShare(benchmark::State& state)
{
    PixmanScene pixmanScene;
    std::vector<uint32_t> buffer(static_cast<size_t>(W) * H);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, W, H, buffer.data(), W * 4);
    pixmanScene.draw(dst);
    std::vector<uint8_t> px;
    for (auto _ : state) {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(pixman_image_get_data(dst));
        // Copies the whole frame each time, to match readPixels; buffer counts 32-bit pixels,
        // hence the 4.
        px.assign(data, data + buffer.size() * 4);
        benchmark::DoNotOptimize(transparentShare(px));
    }
    pixman_image_unref(dst);
}
BENCHMARK(BM_PixmanReadBackTransparentShare)->Unit(benchmark::kMillisecond);

// How far apart the two pictures are: mean absolute channel difference
// (bilinear rounding and edge rules differ a little, the pictures should not).
void reportDifference()
{
    Renderer renderer;
    Canvas canvas(W, H);
    drawKiln(renderer, canvas);
    PixmanScene pixmanScene;
    std::vector<uint32_t> buffer(static_cast<size_t>(W) * H, 0u);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, W, H, buffer.data(), W * 4);
    pixmanScene.draw(dst);
    // Drops just the image; the pixels belong to buffer and are still read below.
    pixman_image_unref(dst);
    const uint8_t* ours = canvas.getData();
    const uint8_t* theirs = reinterpret_cast<const uint8_t*>(buffer.data());
    double sum = 0;
    size_t big = 0;
    // Compares byte by byte, alpha included, which relies on both frames having the same channel
    // order. A difference of 8 is not counted as big, 9 is.
    for (size_t i = 0; i < canvas.getDataLen(); ++i) {
        const int d = std::abs(static_cast<int>(ours[i]) - static_cast<int>(theirs[i]));
        sum += d;
        big += d > 8;
    }
    uint64_t digest = 1469598103934665603ull;  // FNV-1a: changes with any byte of our frame
    for (size_t i = 0; i < canvas.getDataLen(); ++i)
        digest = (digest ^ ours[i]) * 1099511628211ull;
    std::printf("kiln vs pixman: mean channel difference %.3f, channels off by more than 8: %.3f %%; "
                "kiln frame digest %016llx\n",
                sum / static_cast<double>(canvas.getDataLen()),
                100.0 * static_cast<double>(big) / static_cast<double>(canvas.getDataLen()),
                static_cast<unsigned long long>(digest));
}
#endif

}  // namespace

int main(int argc, char** argv)
{
#ifdef BAKEWISE_HAVE_PIXMAN
    // Runs before the arguments are read, so the comparison is printed whatever filter is given,
    // and outside all timing.
    reportDifference();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
