// The placeholder manifest reader (docs/asset-manifest.md): every line is an
// entry or an error, and an entry's fields are inside their ranges.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "Manifest.h"

// Parses the input as manifest text and fails on an entry whose path is empty or absolute, on a
// picture side outside 1 to 4096, or on a sheet pattern that gives no frame name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using assetgen::ManifestEntry;
    const assetgen::Manifest manifest = assetgen::Manifest::parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const ManifestEntry& entry : manifest.entries()) {
        if (entry.path.empty() || entry.path[0] == '/')
            fuzz::FuzzEnvironment::fail("an entry with a path outside the asset folder");
        if (entry.kind == ManifestEntry::Kind::Picture &&
            (entry.width < 1 || entry.height < 1 || entry.width > 4096 || entry.height > 4096))
            fuzz::FuzzEnvironment::fail("a picture entry with a size out of range");
        if (entry.kind == ManifestEntry::Kind::Sheet) {
            // Tries at most the first three names, so a long range costs no more than a short one:
            // first 5 and last 900 tries 5, 6 and 7.
            std::string name;
            for (int n = entry.first; n <= entry.last && n < entry.first + 3; ++n)
                if (!assetgen::Manifest::formatFrameName(entry.pattern, n, name))
                    fuzz::FuzzEnvironment::fail("a sheet entry whose frame names cannot be made");
        }
    }
    return 0;
}
