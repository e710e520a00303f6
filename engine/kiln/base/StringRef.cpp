/*
 * Creates a string object whose only reference belongs to the pool.
 */
#include "kiln/base/StringRef.h"

namespace kiln {

StringRef* StringRef::create(const std::string& text)
{
    auto* ref = new StringRef(text);
    ref->autorelease();
    return ref;
}

}  // namespace kiln
