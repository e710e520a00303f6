#pragma once
#include <nlohmann/json.hpp>

namespace kiln {
class Scene;
}

namespace desktop {

// Traces the screens as they come and go: "enter" {"screen", "depth"} when
// a screen enters the stage (depth: the screens on the stack after the
// switch) and "exit" {"screen"} when it leaves it. A game screen is a layer
// that its scene() adds to an engine scene, so "screen" is the class of the
// first child of the scene that is a layer, or null when there is none.
class ScreenTracer {
public:
    ScreenTracer() = default;
    ~ScreenTracer();
    ScreenTracer(const ScreenTracer&) = delete;
    ScreenTracer& operator=(const ScreenTracer&) = delete;

    void start();
    void stop();

    static nlohmann::json screenName(const kiln::Scene* scene);

private:
    int _listener = 0;
};

}  // namespace desktop
