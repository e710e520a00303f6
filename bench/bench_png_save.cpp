// Saving a 640 x 960 picture as the game does for its snapshots and
// screenshots (Image::saveToPNG: encode, write beside the target, rename),
// side by side with libpng's default settings on the same pixels, the way
// the engine saved them before (png_image_write_to_file). The pictures:
//   - home_screen: a screenshot of the home screen, as the desktop program
//     takes it from the placeholder pack (bench/data/home-screen.png), saved
//     without alpha like every screenshot, and with alpha like a render
//     texture of the whole screen;
//   - render_texture: a decorated cookie on a transparent 640 x 960 canvas
//     (shading, crumbs, icing, sprinkles, a soft edge, and clear all around),
//     like "dec.png".
// Each row reports the time of one save and, as file_bytes, the file's size.
// The target is at most 15 ms a save for ours.
#include <benchmark/benchmark.h>

#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Image.h"

using namespace kiln;

namespace {

constexpr int W = 640, H = 960;

std::string outputPath(const char* name)
{
    static const std::string folder = [] {
        std::string dir = (std::filesystem::temp_directory_path() /
                           ("bakewise-bench-png-" + std::to_string(static_cast<long>(getpid()))))
                              .string();
        std::filesystem::create_directories(dir);
        return dir + "/";
    }();
    return folder + name;
}

uint32_t nextRandom(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

const Image& homeScreen()
{
    static RefPtr<Image> image = [] {
        RefPtr<Image> im(new Image());
        im->release();
        if (!im->initWithImageFile(BAKEWISE_BENCH_DATA "/home-screen.png") || im->getWidth() != W ||
            im->getHeight() != H) {
            std::fprintf(stderr, "bench_png_save: %s/home-screen.png is missing or not 640 x 960\n",
                         BAKEWISE_BENCH_DATA);
            std::exit(1);
        }
        return im;
    }();
    return *image;
}

const Image& renderTexture()
{
    static RefPtr<Image> image = [] {
        std::vector<uint8_t> px(static_cast<size_t>(W) * H * 4, 0);
        const double cx = 320, cy = 470, radius = 230;
        uint32_t state = 7;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                const double d = std::sqrt(dx * dx + dy * dy);
                if (d >= radius)
                    continue;
                uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
                // Baked: darker towards the rim, with crumbs.
                const double shade = 1.0 - 0.35 * d / radius;
                const int crumb = static_cast<int>(nextRandom(state) % 12);
                int r = static_cast<int>(214 * shade) - crumb, g = static_cast<int>(158 * shade) - crumb,
                    b = static_cast<int>(86 * shade) - crumb / 2;
                // A pink icing swirl painted across the middle.
                const double angle = std::atan2(dy, dx);
                if (d < 170 && std::fabs(std::sin(angle * 3 + d / 18)) < 0.35) {
                    r = 246;
                    g = 170 + static_cast<int>(d / 8);
                    b = 196;
                }
                const double edge = radius - d;
                p[0] = static_cast<uint8_t>(r);
                p[1] = static_cast<uint8_t>(g);
                p[2] = static_cast<uint8_t>(b);
                p[3] = static_cast<uint8_t>(edge < 2 ? 255 * edge / 2 : 255);
            }
        // Sprinkles: small bars of bright colours scattered over the cookie.
        static const uint8_t colours[][3] = {{255, 60, 60}, {60, 200, 255}, {255, 230, 40}, {120, 230, 90}};
        for (int i = 0; i < 120; ++i) {
            const double a = (nextRandom(state) % 6283) / 1000.0, rr = (nextRandom(state) % 190);
            const int sx = static_cast<int>(cx + std::cos(a) * rr), sy = static_cast<int>(cy + std::sin(a) * rr);
            const bool across = nextRandom(state) & 1;
            const uint8_t* c = colours[i % 4];
            for (int k = 0; k < 12; ++k)
                for (int t = 0; t < 4; ++t) {
                    const int x = sx + (across ? k : t), y = sy + (across ? t : k);
                    uint8_t* p = &px[(static_cast<size_t>(y) * W + x) * 4];
                    std::memcpy(p, c, 3);
                    p[3] = 255;
                }
        }
        RefPtr<Image> im(new Image());
        im->release();
        im->initWithRawData(px.data(), W, H);
        return im;
    }();
    return *image;
}

// What the engine did before: libpng's simplified writer with its defaults.
bool saveWithLibpngDefaults(const Image& image, const std::string& path, bool withAlpha)
{
    std::vector<uint8_t> rgb;
    const uint8_t* buffer = image.getData();
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.getWidth());
    png.height = static_cast<png_uint_32>(image.getHeight());
    png.format = PNG_FORMAT_RGBA;
    if (!withAlpha) {
        const size_t n = static_cast<size_t>(image.getWidth()) * image.getHeight();
        rgb.resize(n * 3);
        for (size_t i = 0; i < n; ++i)
            std::memcpy(&rgb[i * 3], image.getData() + i * 4, 3);
        buffer = rgb.data();
        png.format = PNG_FORMAT_RGB;
    }
    const std::string temporary = path + ".tmp";
    if (!png_image_write_to_file(&png, temporary.c_str(), 0, buffer, 0, nullptr))
        return false;
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

template <typename Save>
void run(benchmark::State& state, const Image& image, const char* file, bool withAlpha, Save save)
{
    const std::string path = outputPath(file);
    for (auto _ : state) {
        if (!save(image, path, withAlpha)) {
            state.SkipWithError("the save failed");
            return;
        }
    }
    std::error_code ec;
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path, ec));
}

bool saveOurs(const Image& image, const std::string& path, bool withAlpha) { return image.saveToPNG(path, withAlpha); }

void BM_HomeScreenRgb_LibpngDefaults(benchmark::State& s)
{
    run(s, homeScreen(), "home-rgb-default.png", false, saveWithLibpngDefaults);
}
void BM_HomeScreenRgb_Ours(benchmark::State& s) { run(s, homeScreen(), "home-rgb-ours.png", false, saveOurs); }
void BM_HomeScreenRgba_LibpngDefaults(benchmark::State& s)
{
    run(s, homeScreen(), "home-rgba-default.png", true, saveWithLibpngDefaults);
}
void BM_HomeScreenRgba_Ours(benchmark::State& s) { run(s, homeScreen(), "home-rgba-ours.png", true, saveOurs); }
void BM_RenderTextureRgba_LibpngDefaults(benchmark::State& s)
{
    run(s, renderTexture(), "texture-default.png", true, saveWithLibpngDefaults);
}
void BM_RenderTextureRgba_Ours(benchmark::State& s)
{
    run(s, renderTexture(), "texture-ours.png", true, saveOurs);
}

BENCHMARK(BM_HomeScreenRgb_LibpngDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreenRgb_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreenRgba_LibpngDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeScreenRgba_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextureRgba_LibpngDefaults)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderTextureRgba_Ours)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // BAKEWISE_BENCH_KEEP=1 keeps the files to look at.
    std::error_code ec;
    if (!std::getenv("BAKEWISE_BENCH_KEEP"))
        std::filesystem::remove_all(std::filesystem::path(outputPath("")), ec);
    return 0;
}
