// One logic frame (input, actions, timers, switches, release drain) of a
// scene of 500 nodes that each run a looping sequence of moves, scales and
// fades, and touch dispatch over the same scene (every node listens).
//
// The moves, scales, fades and the looping sequence are small local actions
// that set node properties the way real ones do.
#include <benchmark/benchmark.h>

#include <vector>

#include "kiln/action/Action.h"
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

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float d, Vec2 delta)
    {
        auto* a = new MoveBy();
        a->initWithDuration(d);
        a->_delta = delta;
        a->autorelease();
        return a;
    }
    MoveBy* clone() const override { return create(_duration, _delta); }
    void startWithTarget(Node* t) override
    {
        ActionInterval::startWithTarget(t);
        _last = 0;
    }
    void update(float t) override
    {
        // Deltas, so moves running together add up.
        _target->setPosition(_target->getPosition() + _delta * (t - _last));
        _last = t;
    }

private:
    Vec2 _delta;
    float _last = 0;
};

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float d, float to)
    {
        auto* a = new ScaleTo();
        a->initWithDuration(d);
        a->_to = to;
        a->autorelease();
        return a;
    }
    ScaleTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* t) override
    {
        ActionInterval::startWithTarget(t);
        _from = t->getScaleX();
    }
    void update(float t) override { _target->setScale(_from + (_to - _from) * t); }

private:
    float _from = 1, _to = 1;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float d, uint8_t to)
    {
        auto* a = new FadeTo();
        a->initWithDuration(d);
        a->_to = to;
        a->autorelease();
        return a;
    }
    FadeTo* clone() const override { return create(_duration, _to); }
    void startWithTarget(Node* t) override
    {
        ActionInterval::startWithTarget(t);
        _from = t->getOpacity();
    }
    void update(float t) override
    {
        _target->setOpacity(static_cast<uint8_t>(_from + (static_cast<float>(_to) - _from) * t));
    }

private:
    float _from = 255;
    uint8_t _to = 255;
};

// Runs its steps one after another for ever, carrying time across hand-overs.
class LoopSequence : public Action {
public:
    static LoopSequence* create(std::vector<ActionInterval*> steps)
    {
        auto* a = new LoopSequence();
        for (ActionInterval* s : steps) {
            s->retain();
            a->_steps.push_back(s);
        }
        a->autorelease();
        return a;
    }
    ~LoopSequence() override
    {
        for (ActionInterval* s : _steps)
            s->release();
    }
    LoopSequence* clone() const override
    {
        std::vector<ActionInterval*> copies;
        for (ActionInterval* s : _steps)
            copies.push_back(s->clone());
        return create(copies);
    }
    bool isDone() const override { return false; }
    void startWithTarget(Node* t) override
    {
        Action::startWithTarget(t);
        _index = 0;
        _steps[0]->startWithTarget(t);
    }
    void step(float dt) override
    {
        double left = dt;
        while (true) {
            ActionInterval* s = _steps[_index];
            left = s->advance(left);
            s->update(s->fractionFor(s->getElapsed()));
            if (!s->isDone())
                break;
            s->stop();
            _index = (_index + 1) % _steps.size();
            _steps[_index]->startWithTarget(_target);
            if (left <= 0)
                break;
        }
    }

private:
    std::vector<ActionInterval*> _steps;
    size_t _index = 0;
};

constexpr int kNodes = 500;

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
            group->setPosition(static_cast<float>(g % 5) * 120.0f, static_cast<float>(g / 5) * 220.0f);
            (g % 2 ? ui : content)->addChild(group, g % 3 - 1);
            for (int i = 0; i < kNodes / 20; ++i) {
                Node* n = Node::create();
                n->setContentSize(Size(40, 40));
                n->setAnchorPoint(Vec2(0.5f, 0.5f));
                n->setPosition(static_cast<float>(i % 5) * 24.0f, static_cast<float>(i / 5) * 44.0f);
                group->addChild(n, i % 4);
                float t = 0.25f + 0.05f * static_cast<float>(i % 7);
                n->runAction(LoopSequence::create({MoveBy::create(t, Vec2(30, 10)), ScaleTo::create(t, 1.3f),
                                                   FadeTo::create(t, 120), MoveBy::create(t, Vec2(-30, -10)),
                                                   ScaleTo::create(t, 1.0f), FadeTo::create(t, 255)}));
                auto* l = EventListenerTouchOneByOne::create();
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
        for (int i = 0; i < 60; ++i)
            d->mainLoop();
    }
    ~World() { Director::getInstance()->reset(); }
};

void BM_LogicFrame500Nodes(benchmark::State& state)
{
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
    auto* touch = new Touch();
    float x = 0;
    for (auto _ : state) {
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
