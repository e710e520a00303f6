#include "kiln/action/CallFunc.h"

#include <new>

#include "kiln/base/RefPtr.h"

namespace kiln {

CallFunc* CallFunc::create(const std::function<void()>& function)
{
    auto* action = new (std::nothrow) CallFunc();
    if (!action)
        return nullptr;
    action->_function = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const { return create(_function); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float)
{
    if (!_function)
        return;
    // The function may stop the actions that own this one; keep it (and so
    // the closure being run) alive until it returns.
    RefPtr<CallFunc> keep(this);
    _function();
}

}  // namespace kiln
