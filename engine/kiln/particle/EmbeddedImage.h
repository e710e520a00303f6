#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kiln {

class Image;

// Pictures carried inside text files: base64 text of a PNG (or JPEG), which
// may itself be gzip'd, as particle files embed their texture.
class EmbeddedImage {
public:
    // The bytes of base64 text; whitespace is skipped. False for any other
    // character or a cut-short group (nothing is decoded then).
    static bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
    // Inflates gzip (or zlib) data. False when it is not such data or is
    // broken.
    static bool inflate(const std::vector<uint8_t>& in, std::vector<uint8_t>& out);
    static bool isGzip(const std::vector<uint8_t>& data)
    {
        return data.size() >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    }
    // A new image (the caller owns it) from the text, gzip'd or not; none,
    // with a log line naming `source`, when it does not decode.
    static Image* decode(const std::string& base64, const std::string& source);
};

}  // namespace kiln
