#pragma once
#include <string>
#include <typeinfo>

namespace kiln {

// The run-time type name of an object as the C++ ABI spells it: "9HomeScene"
// for a class HomeScene in the global namespace. Stable, so it can key tables.
template <class T>
std::string typeName(const T& object)
{
    return typeid(object).name();
}

}  // namespace kiln
