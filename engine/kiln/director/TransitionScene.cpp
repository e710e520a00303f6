/*
 * Holds the state of one timed screen switch: both screens, retained, and the time spent so far.
 * Creation stores the incoming scene, begin() stores the outgoing one and starts the clock at
 * zero, and advance() adds time until isDone() turns true. dropOutScene() can then let the
 * outgoing scene go before this object dies.
 */
#include "kiln/director/TransitionScene.h"

#include <algorithm>
#include <new>

#include "kiln/action/Action.h"
#include "kiln/base/Log.h"

namespace kiln {

TransitionScene* TransitionScene::create(Kind kind, float duration, Scene* incoming)
{
    auto* t = new (std::nothrow) TransitionScene();
    if (t && t->initWithKind(kind, duration, incoming, Color3B::BLACK)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

TransitionScene* TransitionScene::createFade(float duration, Scene* incoming, const Color3B& color)
{
    auto* t = new (std::nothrow) TransitionScene();
    if (t && t->initWithKind(Kind::FADE, duration, incoming, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionScene::initWithKind(Kind kind, float duration, Scene* incoming, const Color3B& color)
{
    if (!incoming) {
        log("TransitionScene: no incoming scene");
        return false;
    }
    if (!Scene::init())
        return false;
    _kind = kind;
    _duration = std::max(0.0f, duration);
    _fadeColor = color;
    _inScene = incoming;
    _inScene->retain();
    return true;
}

TransitionScene::~TransitionScene()
{
    if (_inScene)
        _inScene->release();
    if (_outScene)
        _outScene->release();
}

float TransitionScene::getProgress() const
{
    // Nothing is divided when the duration is 0: progress is then 0 before begin() and 1 after it.
    if (_duration <= 0 || isDone())
        return _begun ? 1.0f : 0.0f;
    return static_cast<float>(std::clamp(_elapsed / _duration, 0.0, 1.0));
}

bool TransitionScene::isDone() const
{
    // The tolerance absorbs rounding in the summed steps, so sixty steps of 1/60 s finish a 1.0 s
    // transition without a 61st.
    return _begun && _elapsed + ActionInterval::kTimeTolerance >= _duration;
}

void TransitionScene::begin(Scene* outgoing)
{
    // Retained before the old one is released, so passing the same scene twice cannot destroy it.
    if (outgoing)
        outgoing->retain();
    if (_outScene)
        _outScene->release();
    _outScene = outgoing;
    _elapsed = 0;
    _begun = true;
}

void TransitionScene::dropOutScene()
{
    if (_outScene) {
        Scene* out = _outScene;
        _outScene = nullptr;
        out->release();
    }
}

bool TransitionScene::advance(float dt)
{
    _elapsed += dt;
    return isDone();
}

}  // namespace kiln
