// The decoration records built from the config file: the category buttons of
// every set (with the suffixes the decorating screen passes) and the
// contents of every category, looked up by each button's name as the screen
// does, and copied as its item list does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

#include "Depends/Utils/ConfigManager.h"
#include "FuzzEnvironment.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::FuzzEnvironment::writeScratchFile("config.plist", data, size);
    ConfigManager catalogue;
    catalogue.loadFile(path);
    const std::pair<const char*, const char*> suffixes[] = {{"", ""}, {"1", "heart"}, {"4", ""}};
    for (const auto& set : catalogue._getDecorateTypeMap()) {
        for (const auto& [first, second] : suffixes) {
            for (const DecorateTypeConfigData& button : catalogue.getDecorateType(set.first, first, second)) {
                DecorateConfigData record = catalogue.getDecorateFile(button.decTypeName);
                DecorateConfigData copied = DecorateConfigData::copy(record);
                if (copied.decTypeName != button.decTypeName)
                    fuzz::FuzzEnvironment::fail("a category record does not carry the name it was asked for");
            }
        }
    }
    const kiln::Value& decoration = catalogue.getConfigMap().at("decoration");
    for (const auto& category : decoration.asValueMap()) {
        catalogue.getDecorateFile(category.first);
        catalogue.getDecorateFile(category.first + "_1_star");
    }
    catalogue.getDecorateFile("");
    catalogue.getDecorateFile("_");
    return 0;
}
