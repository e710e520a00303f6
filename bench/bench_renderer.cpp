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
#include "kiln/render/RenderTarget.h"
#include "kiln/render/Renderer.h"

#ifdef BAKEWISE_HAVE_PIXMAN
#include <pixman.h>
#endif

using namespace kiln;

namespace {

constexpr int W = 640, H = 960;

struct Sprite {
    RefPtr<Texture2D> texture;
    double x, y, angle, scale;  // centre in pixels, radians, uniform scale
    uint8_t opacity;
    // Local (0..w, 0..h, y up) -> target pixels.
    AffineTransform transform() const
    {
        const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
        const double w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        return AffineTransform(static_cast<float>(c), static_cast<float>(s), static_cast<float>(-s),
                               static_cast<float>(c), static_cast<float>(x - (c * w - s * h) / 2),
                               static_cast<float>(y - (s * w + c * h) / 2));
    }
};

uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Premultiplied pixels: an opaque pattern, or a disc with a soft edge.
RefPtr<Texture2D> makeTexture(int w, int h, bool partialAlpha, uint32_t seed)
{
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            int a = 255;
            if (partialAlpha) {
                const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
                const double d = std::sqrt(dx * dx + dy * dy) * 2;  // 0 centre .. 1 edge
                a = d >= 1 ? 0 : d < 0.6 ? 230 : static_cast<int>(230 * (1 - d) / 0.4);
            }
            const int r = (x * 255 / w + static_cast<int>(seed)) & 255, g = (y * 255 / h) & 255, b = (x ^ y) & 255;
            p[0] = static_cast<uint8_t>(r * a / 255);
            p[1] = static_cast<uint8_t>(g * a / 255);
            p[2] = static_cast<uint8_t>(b * a / 255);
            p[3] = static_cast<uint8_t>(a);
        }
    RefPtr<Texture2D> t(new Texture2D());
    t->release();
    t->initWithData(px.data(), w, h, true);
    return t;
}

const std::vector<Sprite>& scene()
{
    static std::vector<Sprite> sprites = [] {
        std::vector<Sprite> s;
        s.push_back({makeTexture(W, H, false, 7), W / 2.0, H / 2.0, 0, 1, 255});
        uint32_t rnd = 12345;
        for (int i = 1; i < 30; ++i) {
            const int w = 64 + static_cast<int>(nextRandom(rnd) % 337), h = 64 + static_cast<int>(nextRandom(rnd) % 337);
            Sprite sp;
            sp.texture = makeTexture(w, h, i % 2 == 1, static_cast<uint32_t>(i * 40));
            sp.x = nextRandom(rnd) % W;
            sp.y = nextRandom(rnd) % H;
            sp.angle = i % 3 == 0 ? (nextRandom(rnd) % 628) / 100.0 : 0;
            sp.scale = i % 3 == 1 ? 0.6 + (nextRandom(rnd) % 90) / 100.0 : 1;
            sp.opacity = i % 5 == 0 ? 200 : 255;
            s.push_back(sp);
        }
        return s;
    }();
    return sprites;
}

void drawKiln(Renderer& renderer, Canvas& canvas)
{
    renderer.pushTarget(&canvas);
    for (const Sprite& s : scene()) {
        const int w = s.texture->getPixelsWide(), h = s.texture->getPixelsHigh();
        renderer.drawTexture(s.texture.get(), Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), s.transform(),
                             Size(static_cast<float>(w), static_cast<float>(h)), Color4B(255, 255, 255, s.opacity));
    }
    renderer.popTarget();
}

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
    drawKiln(renderer, target.getCanvas());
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
        benchmark::DoNotOptimize(px[(static_cast<size_t>(480) * W + 320) * 4 + 3]);
    }
}
BENCHMARK(BM_KilnReadBackAlphaAtPoint)->Unit(benchmark::kMillisecond);

#ifdef BAKEWISE_HAVE_PIXMAN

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
            const double det = static_cast<double>(m.a) * m.d - static_cast<double>(m.b) * m.c;
            const double ia = m.d / det, ib = -m.b / det, ic = -m.c / det, id = m.a / det;
            const double itx = -(ia * m.tx + ic * m.ty), ity = -(ib * m.tx + id * m.ty);
            const double h = t->getPixelsHigh();
            pixman_transform_t tr;
            pixman_transform_init_identity(&tr);
            tr.matrix[0][0] = pixman_double_to_fixed(ia);
            tr.matrix[0][1] = pixman_double_to_fixed(ic);
            tr.matrix[0][2] = pixman_double_to_fixed(itx);
            tr.matrix[1][0] = pixman_double_to_fixed(-ib);
            tr.matrix[1][1] = pixman_double_to_fixed(-id);
            tr.matrix[1][2] = pixman_double_to_fixed(h - ity);
            pixman_image_set_transform(img, &tr);
            pixman_image_set_filter(img, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            sources.push_back(img);
        }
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
            const Rect box = s.transform().apply(
                Rect(0, 0, static_cast<float>(s.texture->getPixelsWide()), static_cast<float>(s.texture->getPixelsHigh())));
            const int x0 = std::max(0, static_cast<int>(std::floor(box.getMinX())));
            const int y0 = std::max(0, static_cast<int>(std::floor(box.getMinY())));
            const int x1 = std::min(W, static_cast<int>(std::ceil(box.getMaxX())));
            const int y1 = std::min(H, static_cast<int>(std::ceil(box.getMaxY())));
            if (x1 <= x0 || y1 <= y0)
                continue;
            pixman_image_composite32(PIXMAN_OP_OVER, sources[i], s.opacity == 255 ? nullptr : opacityMask, dst, x0,
                                     y0, 0, 0, x0, y0, x1 - x0, y1 - y0);
        }
    }
};

void BM_PixmanFrame(benchmark::State& state)
{
    PixmanScene pixmanScene;
    std::vector<uint32_t> buffer(static_cast<size_t>(W) * H);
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
    pixman_image_unref(dst);
    const uint8_t* ours = canvas.getData();
    const uint8_t* theirs = reinterpret_cast<const uint8_t*>(buffer.data());
    double sum = 0;
    size_t big = 0;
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
    reportDifference();
#endif
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
