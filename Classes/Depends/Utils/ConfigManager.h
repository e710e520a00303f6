#pragma once
#include <string>
#include <vector>

#include "Depends/Utils/DecorateConfigData.h"
#include "Depends/Utils/DecorateTypeConfigData.h"
#include "SingleTon.h"
#include "kiln/math/Color.h"
#include "kiln/platform/Value.h"

// The decoration catalogue and the other values of "config/config.plist".
// Every answer is built afresh from the loaded values and handed out by
// value; a missing key gives an empty list or a default record.
class ConfigManager : public SingleTon<ConfigManager> {
public:
    // Merges the file into the catalogue. A key already loaded keeps its
    // first value; the colours of "color" are appended on every load.
    void loadFile(std::string path);

    // The buttons of the set `key` of "dectype", in file order. Each
    // TypeName gets "_" + suffix for every non-empty suffix.
    std::vector<DecorateTypeConfigData> getDecorateType(std::string key, std::string suffix1,
                                                        std::string suffix2);
    // The category named by the part of `name` before the first "_".
    DecorateConfigData getDecorateFile(std::string name);

    kiln::ValueMap _getDecorateTypeMap();
    kiln::ValueMap _getDecorationMap(std::string name);

    kiln::ValueVector getPriceDataVector();
    int getPrice(int index);
    std::vector<kiln::Color4B> getColor();

    // Everything loaded so far, by top-level key.
    const kiln::ValueMap& getConfigMap() const { return configMap; }

private:
    kiln::ValueMap configMap;
    std::vector<kiln::Color4B> colors;
};
