#include "KeypadDispatchCenter.h"

#include <algorithm>

#include "KeypadDelegate.h"
#include "kiln/base/Ref.h"
#include "kiln/director/Director.h"
#include "kiln/event/EventDispatcher.h"
#include "kiln/event/EventListenerKeyboard.h"

namespace {
constexpr int kListenerPriority = 1;
}

KeypadDispatchCenter* KeypadDispatchCenter::getInstance()
{
    static KeypadDispatchCenter instance;
    instance.ensureListening();
    return &instance;
}

KeypadDispatchCenter::KeypadDispatchCenter()
{
    _listener = kiln::EventListenerKeyboard::create();
    _listener->retain();
    _listener->onKeyReleased = [this](kiln::KeyCode key, kiln::Event*) {
        if (key == kiln::KeyCode::BACK)
            dispatchBackClicked();
    };
}

KeypadDispatchCenter::~KeypadDispatchCenter()
{
    // At process exit the director may already be gone; the listener is
    // dropped with the dispatcher then, so only our own reference goes.
    _listener->release();
}

void KeypadDispatchCenter::ensureListening()
{
    kiln::EventDispatcher* dispatcher = kiln::Director::getInstance()->getEventDispatcher();
    if (!dispatcher->hasListener(_listener))
        dispatcher->addEventListenerWithFixedPriority(_listener, kListenerPriority);
}

void KeypadDispatchCenter::addDelegate(kiln::Ref* object)
{
    ensureListening();
    if (!object)
        return;
    removeDelegate(object);
    _delegates.push_back(object);
}

void KeypadDispatchCenter::removeDelegate(kiln::Ref* object)
{
    auto it = std::find(_delegates.begin(), _delegates.end(), object);
    if (it != _delegates.end())
        _delegates.erase(it);
}

bool KeypadDispatchCenter::hasDelegate(const kiln::Ref* object) const
{
    return std::find(_delegates.begin(), _delegates.end(), object) != _delegates.end();
}

void KeypadDispatchCenter::dispatchBackClicked()
{
    for (auto it = _delegates.rbegin(); it != _delegates.rend(); ++it) {
        if (auto* delegate = dynamic_cast<KeypadDelegate*>(*it)) {
            // The receiver may add or remove objects (itself included), so
            // nothing of the list is touched after the call.
            delegate->onKeyBackClicked();
            return;
        }
    }
}

void KeypadDispatchCenter::reset()
{
    _delegates.clear();
    ensureListening();
}
