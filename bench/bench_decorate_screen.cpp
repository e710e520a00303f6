// The busiest screen of the game: the decorating screen at 640 x 960 with 60
// placed decorations of every kind (17 fruit and 12 candy tapped onto the
// cookie, a plate, 15 framed stickers and 15 fill-material toppers, each
// choice and tap leaving its sparkle running), a painted icing canvas and
// two poured sprinkle layers. Timed: one logic frame, one drawn frame and
// the save of "dec.png"; and, for scale in the same run, the renderer
// benchmark's frame of 30 sprites.
//
// Targets on one core: logic <= 0.2 ms, drawn frame <= 3 ms, save <= 15 ms.
// Run pinned to one core, e.g. `taskset -c 2 build/bench/bench_decorate_screen`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BWVisibleRect.h"
#include "Depends/Utils/ConfigManager.h"
#include "Depends/Utils/DecorateTypeConfigData.h"
#include "Depends/Utils/GameDataManager.h"
#include "GameDefine.h"
#include "RendererWorkload.h"
#include "Scenes/Decorate/DecTypeScrollView.h"
#include "Scenes/Decorate/DecorateManager.h"
#include "Scenes/Decorate/DecorateScene.h"
#include "Scenes/Decorate/ItemScrollView.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/app/InputQueue.h"
#include "kiln/base/Log.h"
#include "kiln/base/Random.h"
#include "kiln/director/Director.h"
#include "kiln/node/Scene.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/render/Canvas.h"
#include "kiln/render/SceneRenderer.h"

using namespace kiln;

namespace {

constexpr float kFrame = 1.0f / 60;

struct DecoratedScreen {
    DecorateScene* screen = nullptr;
    std::string writable;

    Director* director() const { return Director::getInstance(); }

    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            director()->mainLoop(kFrame);
    }

    void touch(InputQueue::TouchPhase phase, float x, float y)
    {
        director()->getInputQueue()->pushTouch(phase, 0, x, y);
        frames(1);
    }

    void tap(float x, float y)
    {
        touch(InputQueue::TouchPhase::DOWN, x, y);
        touch(InputQueue::TouchPhase::UP, x, y);
    }

    // The category as its bar button would choose it, then an item of it.
    void choose(int category, int item)
    {
        const std::vector<DecorateTypeConfigData>& types = screen->getTypeScrollView()->getTypes();
        screen->onTypeCallback(category, types[static_cast<size_t>(category)], true);
        screen->onDecorationCallback(item, screen->getItemScrollView()->categoryData);
        frames(1);
    }

    DecoratedScreen()
    {
        setLogToStderr(false);
        std::string pattern = (std::filesystem::temp_directory_path() / "bakewise-bench-XXXXXX").string();
        writable = mkdtemp(pattern.data()) ? pattern + "/" : std::string("/tmp/");
        FileUtils* files = FileUtils::getInstance();
        files->setAssetRoot(std::string(BAKEWISE_ASSET_DIR) + "/");
        files->setWritablePath(writable);
        UserDefault::setFilePath(writable + "UserDefault.xml");
        director()->reset();
        director()->setView(HeadlessView::create("bench"));
        BWVisibleRect::setupVisibleRect(640, 960);
        visibleSize = director()->getVisibleSize();
        ConfigManager::getInstance()->loadFile("config/config.plist");
        random::seedAll(1);
        GameDataManager* data = GameDataManager::getInstance();
        data->foodType = 1;
        data->shapeIndex = 1;

        director()->runWithScene(DecorateScene::scene());
        frames(1);
        screen = dynamic_cast<DecorateScene*>(director()->getRunningScene()->getChildren().front());
        // The entrance, until the category bar's teaser has scrolled back.
        frames(276);

        // Icing across the whole cookie (x 170 to 470, y 260 to 540).
        choose(0, 1);
        for (float y = 280; y <= 520; y += 40) {
            touch(InputQueue::TouchPhase::DOWN, 180, y);
            for (float x = 200; x <= 460; x += 20)
                touch(InputQueue::TouchPhase::MOVE, x, y);
            touch(InputQueue::TouchPhase::UP, 460, y);
        }
        // Two pours of sprinkles.
        choose(3, 1);
        tap(320, 500);
        tap(300, 420);
        // Fruit and candy on a grid over the cookie's middle.
        int placed = 0;
        for (int i = 0; i < 29; ++i) {
            if (i == 0)
                choose(1, 1);
            if (i == 17)
                choose(2, 1);
            if (i % 3 == 0)
                screen->onDecorationCallback(1 + (i / 3) % 3, screen->getItemScrollView()->categoryData);
            tap(230 + 30.0f * static_cast<float>(i % 7), 310 + 45.0f * static_cast<float>(i / 7));
            ++placed;
        }
        choose(4, 2);
        ++placed;
        for (int i = 0; i < 15; ++i, ++placed)
            choose(5, 1 + i % 3);
        for (int i = 0; i < 15; ++i, ++placed)
            choose(6, 1 + i % 3);
        // The sprinkles land, every frame hides.
        frames(180);

        std::printf("decorating screen: %d decorations placed, %zu on the cookie, %zu node(s) under the manager\n",
                    placed, screen->getDecorationNode()->getChildrenCount(), countNodes(DecorateManager::getInstance()));
    }

    static size_t countNodes(const Node* node)
    {
        size_t n = 1;
        for (const Node* child : node->getChildren())
            n += countNodes(child);
        return n;
    }
};

DecoratedScreen& decorated()
{
    static DecoratedScreen world;
    return world;
}

void BM_DecorateLogicFrame(benchmark::State& state)
{
    DecoratedScreen& world = decorated();
    for (auto _ : state)
        world.director()->mainLoop(kFrame);
}
BENCHMARK(BM_DecorateLogicFrame)->Unit(benchmark::kMillisecond);

void BM_DecorateDrawnFrame(benchmark::State& state)
{
    decorated();
    Canvas canvas(640, 960);
    for (auto _ : state) {
        SceneRenderer::renderFrame(canvas);
        benchmark::DoNotOptimize(canvas.getData());
    }
}
BENCHMARK(BM_DecorateDrawnFrame)->Unit(benchmark::kMillisecond);

void BM_DecorateSaveDecPng(benchmark::State& state)
{
    DecoratedScreen& world = decorated();
    for (auto _ : state)
        world.screen->_saveFood();
}
BENCHMARK(BM_DecorateSaveDecPng)->Unit(benchmark::kMillisecond);

// The renderer benchmark's frame, for scale on the same machine and run.
void BM_RendererFrameForScale(benchmark::State& state)
{
    Renderer renderer;
    Canvas canvas(renderer_workload::W, renderer_workload::H);
    for (auto _ : state) {
        canvas.clear(Color4B(0, 0, 0, 0));
        renderer_workload::drawKiln(renderer, canvas);
        benchmark::DoNotOptimize(canvas.getData());
    }
}
BENCHMARK(BM_RendererFrameForScale)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Built before any timing starts.
    decorated();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    std::filesystem::remove_all(decorated().writable, ec);
    return 0;
}
