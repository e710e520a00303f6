// One logic frame (input, actions, timers, switches, release drain) of a
// scene of 500 nodes that each run a looping sequence of moves, scales and
// fades, and touch dispatch over the same scene (every node listens).
//
#include <benchmark/benchmark.h>

#include <vector>

#include "kiln/action/FadeTo.h"
#include "kiln/action/MoveBy.h"
#include "kiln/action/RepeatForever.h"
#include "kiln/action/ScaleTo.h"
#include "kiln/action/Sequence.h"
#include "kiln/app/HeadlessView.h"
#include "kiln/base/AutoreleasePool.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerTouchOneByOne.h"
#include "kiln/event/Touch.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

using namespace kiln;

namespace {

// Divided by 20 to fill each group, so keep it a multiple of 20: 510 would still build 500 nodes
// while the counter reported 510.
constexpr int kNodes = 500;

// Works through the one shared Director, so two of these must not be alive together. The pointers
// in nodes are plain ones into the scene's tree and are good only while that tree stands.
struct World {
    Scene* scene = nullptr;
    std::vector<Node*> nodes;
    int hits = 0;

    World()
    {
        Director* d = Director::getInstance();
        d->reset();
        d->setView(HeadlessView::create("bench"));
        scene = Scene::create();
        Layer* content = Layer::create();
        Layer* ui = Layer::create();
        scene->addChild(content, 100);
        scene->addChild(ui, 200);
        // 500 nodes in 20 groups of 25, half in each layer.
        for (int g = 0; g < 20; ++g) {
            Node* group = Node::create();
            // Five groups to a row: group 7 sits at (240, 220).
            group->setPosition(static_cast<float>(g % 5) * 120.0f, static_cast<float>(g / 5) * 220.0f);
            (g % 2 ? ui : content)->addChild(group, g % 3 - 1);
            for (int i = 0; i < kNodes / 20; ++i) {
                Node* n = Node::create();
                n->setContentSize(Size(40, 40));
                n->setAnchorPoint(Vec2(0.5f, 0.5f));
                // Node 13 of a group sits at (72, 88). Columns are 24 points apart and boxes 40
                // wide, so neighbours overlap and a touch can fall on several.
                n->setPosition(static_cast<float>(i % 5) * 24.0f, static_cast<float>(i / 5) * 44.0f);
                group->addChild(n, i % 4);
                // Steps last 0.25 to 0.55 s, so one loop of six takes 1.5 to 3.3 s and the nodes
                // drift out of phase.
                float t = 0.25f + 0.05f * static_cast<float>(i % 7);
                // The second half undoes the first (move back, scale 1.0, opacity 255), so endless
                // looping never carries a node away from its place.
                n->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(t, Vec2(30, 10)), ScaleTo::create(t, 1.3f),
                                     FadeTo::create(t, 120), MoveBy::create(t, Vec2(-30, -10)),
                                     ScaleTo::create(t, 1.0f), FadeTo::create(t, 255))));
                auto* l = EventListenerTouchOneByOne::create();
                // Captures this and n as bare pointers, so the listeners must be gone before the
                // World is. The touch is tested in the node's own space, against the unscaled 40 x
                // 40 box with its edges included; returning false leaves the touch to the next
                // listener.
                l->onTouchBegan = [this, n](Touch* t, Event*) {
                    Vec2 p = n->convertToNodeSpace(t->getLocation());
                    Size s = n->getContentSize();
                    bool hit = p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
                    hits += hit ? 1 : 0;
                    return hit;
                };
                l->onTouchEnded = [](Touch*, Event*) {};
                d->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
                nodes.push_back(n);
            }
        }
        d->runWithScene(scene);
        // Sixty frames before the caller's timed loop keep first-frame work out of the
        // measurement.
        for (int i = 0; i < 60; ++i)
            d->mainLoop();
    }
    ~World() { Director::getInstance()->reset(); }
};

void BM_LogicFrame500Nodes(benchmark::State& state)
{
    // Built afresh on each call, as the library may call this function several times while it
    // settles the iteration count.
    World world;
    Director* d = Director::getInstance();
    for (auto _ : state)
        d->mainLoop();
    state.counters["nodes"] = kNodes;
}
BENCHMARK(BM_LogicFrame500Nodes)->Unit(benchmark::kMicrosecond);

// A tap (began + ended) offered to all 500 listeners, topmost first.
void BM_TouchDispatch500Listeners(benchmark::State& state)
{
    World world;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Created with new, so this function owns a reference and gives it back after the loop. The
    // same object serves every tap.
    auto* touch = new Touch();
    float x = 0;
    for (auto _ : state) {
        // Sweeps across the screen in steps of 7, from 0 to 602 and back to 0, so taps meet
        // different nodes.
        x = x > 600 ? 0 : x + 7;
        touch->setTouchInfo(0, Vec2(x, 300));
        dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, touch);
        dispatcher->dispatchTouch(EventTouch::EventCode::ENDED, touch);
        dispatcher->forgetTouch(touch);
    }
    touch->release();
    benchmark::DoNotOptimize(world.hits);
}
BENCHMARK(BM_TouchDispatch500Listeners)->Unit(benchmark::kMicrosecond);

// The same after every frame's worth of reordering: the drawing order is
// ranked again for each tap.
void BM_TouchDispatchAfterReorder(benchmark::State& state)
{
    World world;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    auto* touch = new Touch();
    size_t i = 0;
    for (auto _ : state) {
        // One node per tap, in turn through all 500.
        world.nodes[i % world.nodes.size()]->setLocalZOrder(static_cast<int>(i % 4));
        ++i;
        touch->setTouchInfo(0, Vec2(100, 300));
        dispatcher->dispatchTouch(EventTouch::EventCode::BEGAN, touch);
        dispatcher->dispatchTouch(EventTouch::EventCode::ENDED, touch);
        dispatcher->forgetTouch(touch);
    }
    touch->release();
}
BENCHMARK(BM_TouchDispatchAfterReorder)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
