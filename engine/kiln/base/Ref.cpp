/*
 * Counts references inside the object, which deletes itself at zero and so must live on the heap;
 * autorelease defers one release without changing the count.
 */
#include "kiln/base/Ref.h"

#include "kiln/base/AutoreleasePool.h"
#include "kiln/base/Log.h"

namespace kiln {

Ref::~Ref() = default;

void Ref::retain() { ++_referenceCount; }

void Ref::release()
{
    if (_referenceCount == 0) {
        KILN_ASSERT_LOG(false, "release of an object already freed");
        return;
    }
    if (--_referenceCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace kiln
