#pragma once
#include <cstddef>
#include <string>

namespace kiln {

// What the engine's readers accept from files they did not write (asset
// packs, stored settings, input scripts), so that a damaged or hostile file
// costs a log line, never the stack or the memory of the game. The picture
// limits live beside the decoder (Image::kMaxSide, Image::kMaxPixels).
class ReadLimits {
public:
    // A file larger than this (64 MiB) is refused, unread, by every reader
    // that loads a whole file: FileUtils' reads (property lists, layouts,
    // armatures, config and settings files), picture files and input
    // scripts. The largest file of the game is a fraction of it.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;

    // A property list or JSON document whose arrays and dictionaries (or
    // objects) nest deeper than this is refused whole. The text is measured
    // by a flat scan before it is parsed, so no reader recurses further.
    static constexpr int kMaxNestingDepth = 256;

    // The deepest nesting of [ ] and { } in JSON text, strings skipped. The
    // scan stops as soon as it passes `limit`, answering limit + 1.
    static int jsonNesting(const std::string& text, int limit = kMaxNestingDepth);
    // The deepest nesting of elements in XML text; comments, CDATA,
    // declarations, processing instructions and quoted attribute values are
    // skipped. It never counts less than an XML parser nests. Stops past
    // `limit` like jsonNesting.
    static int xmlNesting(const std::string& text, int limit = kMaxNestingDepth);

    // Whether the file at `path` (a real path, not looked up) may be read
    // whole; false, with a log line naming `reader`, when it is larger than
    // kMaxFileBytes. A file whose size cannot be told is left to the read.
    static bool fileSizeAllowed(const std::string& path, const char* reader);
    // The same for an open file descriptor.
    static bool fileSizeAllowed(int fd, const std::string& path, const char* reader);
};

}  // namespace kiln
