/*
 * Keeps a menu choice's enabled and selected flags, tests points against its content box and runs
 * its callback with the item as sender.
 */
#include "kiln/menu/MenuItem.h"

#include <new>

#include "kiln/base/RefPtr.h"

namespace kiln {

MenuItem* MenuItem::create() { return create(Callback()); }

MenuItem* MenuItem::create(const Callback& callback)
{
    auto* item = new (std::nothrow) MenuItem();
    if (item && item->initWithCallback(callback)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItem::init() { return initWithCallback(Callback()); }

bool MenuItem::initWithCallback(const Callback& callback)
{
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    _callback = callback;
    _enabled = true;
    _selected = false;
    return true;
}

void MenuItem::activate()
{
    if (!_enabled || !_callback)
        return;
    // The callback may take the item (or its whole menu) off the screen.
    RefPtr<MenuItem> keep(this);
    // A local copy is run, since the callback may call setCallback, which would replace the
    // function object while it executes.
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }

void MenuItem::unselected() { _selected = false; }

void MenuItem::setEnabled(bool enabled) { _enabled = enabled; }

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const
{
    // Working in node space lets a plain rectangle test serve scaled and turned items. Points on
    // the edges count as inside.
    const Vec2 p = convertToNodeSpace(worldPoint);
    const Size& size = getContentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace kiln
