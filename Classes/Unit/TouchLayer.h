#pragma once
#include <functional>

#include "kiln/node/Layer.h"

namespace kiln {
class Event;
class EventListenerTouchOneByOne;
class Touch;
}  // namespace kiln

// A full-screen layer for gestures that belong to no single node: it claims
// every touch wherever it lands, never swallows it, and forwards began,
// moved and ended to its three callbacks (an unset one is skipped).
//
// A touch the system cancels is not forwarded at all, so an owner that
// stops a sound or a state on the end must not rely on getting one for it.
class TouchLayer : public kiln::Layer {
public:
    using TouchCallback = std::function<void(kiln::Touch*, kiln::Event*)>;

    static TouchLayer* create();
    bool init() override;

    bool TouchBegan(kiln::Touch* touch, kiln::Event* event);
    void TouchMove(kiln::Touch* touch, kiln::Event* event);
    void TouchEnded(kiln::Touch* touch, kiln::Event* event);

    TouchCallback touchBeganCallback;
    TouchCallback touchMovedCallback;
    TouchCallback touchEndedCallback;

protected:
    TouchLayer() = default;

    kiln::EventListenerTouchOneByOne* touchListener = nullptr;  // held by the dispatcher
};
