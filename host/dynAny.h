#pragma once
#include <any>
#include <type_traits>
#include <typeinfo>

#include "kiln/base/Log.h"

// The payload of a component event: any copyable value.
using dynAny = std::any;

// Reads a payload as T. Numbers convert between the arithmetic types a
// sender is likely to have used (float, double, int, long, bool), so
// dynAny_cast<float> of a double payload works. Any other mismatch, or an
// empty payload, is logged and gives T's neutral value.
template <typename T>
T dynAny_cast(const dynAny& value)
{
    static_assert(std::is_default_constructible_v<T>, "dynAny_cast needs a neutral value of T");
    if (value.type() == typeid(T))
        return std::any_cast<const T&>(value);
    if constexpr (std::is_arithmetic_v<T>) {
        if (const float* f = std::any_cast<float>(&value))
            return static_cast<T>(*f);
        if (const double* d = std::any_cast<double>(&value))
            return static_cast<T>(*d);
        if (const int* i = std::any_cast<int>(&value))
            return static_cast<T>(*i);
        if (const long* l = std::any_cast<long>(&value))
            return static_cast<T>(*l);
        if (const bool* b = std::any_cast<bool>(&value))
            return static_cast<T>(*b);
    }
    kiln::log("dynAny_cast: the payload is %s", value.has_value() ? "of another type" : "empty");
    return T();
}
