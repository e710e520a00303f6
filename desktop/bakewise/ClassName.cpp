/*
 * Turns a type's mangled name into readable text, falling back to the raw name, and frees the
 * demangler's malloc'ed buffer.
 */
#include "ClassName.h"

#include <cstdlib>
#include <cxxabi.h>

namespace desktop {

std::string ClassName::demangle(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status != 0 || !readable)
        return type.name();
    std::string name(readable);
    std::free(readable);
    return name;
}

}  // namespace desktop
