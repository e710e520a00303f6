#pragma once
#include <cstddef>
#include <vector>

namespace kiln {
class Ref;

// The deferred-release pool, drained at the end of every frame.
class AutoreleasePool {
public:
    static AutoreleasePool* getInstance();

    void addObject(Ref* object);
    // Releases every object handed over so far. Objects autoreleased while
    // draining are kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

}  // namespace kiln
