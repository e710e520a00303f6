/*
 * Wraps a counted object so that its reference follows the pointer's lifetime.
 */
#pragma once
#include <utility>

namespace kiln {

// Owning smart pointer over a Ref: retains on copy, releases on reset.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Takes a reference of its own, so a creator's initial reference must still be released or
    // autoreleased.
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    // The by-value argument already holds its reference, so self-assignment works and the old
    // object is released when o dies.
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }
    bool operator==(const RefPtr& o) const { return _p == o._p; }
    bool operator!=(const RefPtr& o) const { return _p != o._p; }

private:
    T* _p = nullptr;
};

}  // namespace kiln
