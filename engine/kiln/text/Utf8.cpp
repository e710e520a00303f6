/*
 * Decodes a byte string in one forward pass, where each turn of the loop uses up at least one byte
 * and emits exactly one code point. The output therefore never has more elements than the input
 * has bytes.
 */
#include "kiln/text/Utf8.h"

namespace kiln {

std::u32string decodeUtf8(const std::string& text)
{
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string out;
    out.reserve(text.size());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        // Plain char may be signed, which would make bytes from 0x80 up compare as negative.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which is where
        // overlong forms, surrogates and values past U+10FFFF are refused.
        int length = 0;
        unsigned char low = 0x80, high = 0xBF;
        char32_t cp = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            // E0 9F could reach only 0x7FF, which fits two bytes, and ED A0 would start the
            // surrogates at 0xD800. Likewise F4 90 would begin at 0x110000.
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            if (j >= n) {
                complete = false;
                break;
            }
            const unsigned char b = static_cast<unsigned char>(text[j]);
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (b < lo || b > hi) {
                complete = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes 0xE9.
            cp = (cp << 6) | (b & 0x3F);
        }
        out.push_back(complete ? cp : kReplacement);
        // A refused byte is not consumed but read again as a lead, so E2 82 41 gives U+FFFD and
        // then "A".
        i = j;
    }
    return out;
}

}  // namespace kiln
