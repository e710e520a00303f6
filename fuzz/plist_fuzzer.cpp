// The property-list reader (config, polygons, particles, sprite sheets,
// settings) and the values it builds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "ValueChecks.h"
#include "kiln/platform/PlistParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const kiln::Value root = kiln::PlistParser::parse(text, "fuzz.plist");
    fuzz::ValueChecks::exercise(root);
    fuzz::ValueChecks::expectRoundTrip(root);
    return 0;
}
