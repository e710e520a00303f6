#pragma once
#include <string>

namespace kiln {

// Decodes UTF-8 into code points. Anything that is not well-formed UTF-8
// (stray continuation bytes, overlong forms, surrogates, values above
// U+10FFFF, a sequence cut short) becomes U+FFFD, one per maximal invalid
// subpart, so a broken string still shows where it went wrong.
std::u32string decodeUtf8(const std::string& text);

}  // namespace kiln
