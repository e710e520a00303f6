/*
 * Turns the director's screen notifications into trace events. start() registers one listener, and
 * stop(), which the destructor also calls, removes it by the id kept in _listener.
 */
#include "ScreenTracer.h"

#include "ClassName.h"
#include "kiln/base/Trace.h"
#include "kiln/director/Director.h"
#include "kiln/node/Layer.h"
#include "kiln/node/Scene.h"

namespace desktop {

ScreenTracer::~ScreenTracer() { stop(); }

void ScreenTracer::start()
{
    // Without this a second start() would overwrite the id of the first listener, which could then
    // not be removed.
    stop();
    kiln::Director* director = kiln::Director::getInstance();
    _listener = director->addScreenListener([](kiln::Scene* scene, bool entered) {
        kiln::Trace* trace = kiln::Trace::getInstance();
        // Skips the search for the layer and the building of the event when nobody would receive
        // it.
        if (!trace->hasListeners())
            return;
        if (entered) {
            trace->emit("enter", {{"screen", screenName(scene)},
                                  {"depth", kiln::Director::getInstance()->getSceneStackSize()}});
        } else {
            trace->emit("exit", {{"screen", screenName(scene)}});
        }
    });
}

void ScreenTracer::stop()
{
    // Zero means not registered, so stop() may be called repeatedly.
    if (_listener)
        kiln::Director::getInstance()->removeScreenListener(_listener);
    _listener = 0;
}

nlohmann::json ScreenTracer::screenName(const kiln::Scene* scene)
{
    if (!scene)
        return nullptr;
    for (const kiln::Node* child : scene->getChildren())
        if (dynamic_cast<const kiln::Layer*>(child))
            return ClassName::of(*child);
    return nullptr;
}

}  // namespace desktop
