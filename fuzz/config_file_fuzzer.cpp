// The game's config file reader: "config/config.plist" loaded into a fresh
// catalogue, twice as start-up and the loading screen do, and its colours
// and prices read.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Depends/Utils/ConfigManager.h"
#include "FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::FuzzEnvironment::writeScratchFile("config.plist", data, size);
    ConfigManager catalogue;
    catalogue.loadFile(path);
    const size_t colours = catalogue.getColor().size();
    catalogue.loadFile(path);
    if (catalogue.getColor().size() != 2 * colours)
        fuzz::FuzzEnvironment::fail("a second load does not append the colours again");
    const int prices = static_cast<int>(catalogue.getPriceDataVector().size());
    for (int i = -1; i <= prices; ++i)
        catalogue.getPrice(i);
    return 0;
}
