#pragma once
#include <new>

// The create convention: allocate, init, hand to the frame's pool; nothing
// when init fails.
#define KILN_CREATE_FUNC(T)                         \
    static T* create()                              \
    {                                               \
        T* object = new (std::nothrow) T();         \
        if (object && object->init()) {             \
            object->autorelease();                  \
            return object;                          \
        }                                           \
        delete object;                              \
        return nullptr;                             \
    }

#define KILN_REPEAT_FOREVER (0xfffffffeu)
