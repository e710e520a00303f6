#pragma once
#include <string>
#include <typeinfo>

namespace desktop {

// Readable class names for the trace: "HomeScene", "kiln::Sprite".
class ClassName {
public:
    static std::string demangle(const std::type_info& type);
    template <typename T>
    static std::string of(const T& object)
    {
        return demangle(typeid(object));
    }
};

}  // namespace desktop
