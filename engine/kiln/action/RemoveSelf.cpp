/*
 * Detaches the node in its update, ignoring the fraction. Both clone and reverse carry the
 * clean-up flag.
 */
#include "kiln/action/RemoveSelf.h"

#include <new>

#include "kiln/node/Node.h"

namespace kiln {

RemoveSelf* RemoveSelf::create(bool cleanup)
{
    auto* action = new (std::nothrow) RemoveSelf();
    if (!action)
        return nullptr;
    action->_cleanup = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const { return create(_cleanup); }

RemoveSelf* RemoveSelf::reverse() const { return clone(); }

void RemoveSelf::update(float)
{
    // Kept last: with clean-up, this call stops the running action itself.
    if (_target)
        _target->removeFromParentAndCleanup(_cleanup);
}

}  // namespace kiln
