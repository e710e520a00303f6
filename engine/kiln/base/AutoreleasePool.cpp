/*
 * Holds references handed over by objects and drops them together in drain.
 */
#include "kiln/base/AutoreleasePool.h"

#include <algorithm>

#include "kiln/base/Ref.h"

namespace kiln {

AutoreleasePool* AutoreleasePool::getInstance()
{
    static AutoreleasePool pool;
    return &pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::drain()
{
    std::vector<Ref*> pending;
    // Releasing may destroy objects that call addObject; swapping first keeps that from growing
    // the vector being walked.
    pending.swap(_objects);
    for (Ref* object : pending)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace kiln
