/*
 * Loads property lists into one map and answers queries about decorations, prices and colours from
 * it. loadFile has to run first, as it is what fills configMap and colors. Colours are parsed
 * while loading; the decoration records are put together on each call from the "dectype" and
 * "decoration" sections. Both kinds of record start from init(), so a key absent from the file
 * leaves its default in place.
 */
#include "Depends/Utils/ConfigManager.h"

#include <cstdlib>
#include <typeinfo>

#include "Depends/Utils/StringHelp.h"
#include "kiln/base/Log.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

// A colour component: the decimal number with its fraction dropped, held
// inside the byte range so that odd values cannot wrap around.
uint8_t colorComponent(const std::string& text)
{
    // strtod reads the number at the start of the text and gives 0 when there is none, so "12.9"
    // ends as 12, "300" as 255, and "-4" or "red" as 0.
    double value = std::strtod(text.c_str(), nullptr);
    // Written as a negated test so that a NaN, which fails every comparison, also ends as 0 and
    // never reaches the cast.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return static_cast<uint8_t>(value);
}

}  // namespace

void ConfigManager::loadFile(std::string path)
{
    ValueMap file = FileUtils::getInstance()->getValueMapFromFile(path);
    for (const auto& entry : file) {
        log("===%s", typeid(Value).name());
        configMap.insert(entry.first, entry.second);
    }

    auto color = configMap.find("color");
    if (color == configMap.end())
        return;
    for (const Value& item : color->second.asValueVector()) {
        std::string text = item.asString();
        std::vector<std::string> parts = StringHelp::split(text, ",");
        // All four components are needed, as in "255,128,0,255"; parts after the fourth are
        // ignored. A skipped entry leaves no gap, so the colours after it move up one position in
        // the list.
        if (parts.size() < 4) {
            log("===color \"%s\" has fewer than four parts, skipped", text.c_str());
            continue;
        }
        colors.emplace_back(colorComponent(parts[0]), colorComponent(parts[1]),
                            colorComponent(parts[2]), colorComponent(parts[3]));
    }
}

std::vector<DecorateTypeConfigData> ConfigManager::getDecorateType(std::string key,
                                                                   std::string suffix1,
                                                                   std::string suffix2)
{
    std::vector<DecorateTypeConfigData> result;
    // A copy of the section, kept in a local because the iterator and the references below point
    // into it.
    ValueMap sets = _getDecorateTypeMap();
    auto set = sets.find(key);
    if (set == sets.end())
        return result;

    for (const Value& item : set->second.asValueVector()) {
        DecorateTypeConfigData record;
        record.init();
        const ValueMap& button = item.asValueMap();
        if (button.contains("TypeName")) {
            std::string name = button.at("TypeName").asString();
            // Empty suffixes add no underscore: "cone" with "a" and "" becomes "cone_a", and with
            // "a" and "b" it becomes "cone_a_b".
            if (!suffix1.empty())
                name += "_" + suffix1;
            if (!suffix2.empty())
                name += "_" + suffix2;
            record.decTypeName = name;
        }
        if (button.contains("IconImageName"))
            record.decIconName = button.at("IconImageName").asString();
        if (button.contains("path"))
            record.decPath = button.at("path").asString();
        // Has to come after the suffixes are added, since the fallback path is the full type name,
        // "cone_a" and not "cone".
        if (record.decPath.empty())
            record.decPath = record.decTypeName;
        record.display();
        result.push_back(record);
    }
    return result;
}

DecorateConfigData ConfigManager::getDecorateFile(std::string name)
{
    // The category picks the section to read: "cone_a_b" looks up "cone".
    std::string category = StringHelp::split(name, "_").front();
    ValueMap entries = _getDecorationMap(category);

    DecorateConfigData record;
    record.init();
    // Keys not named here are ignored, and the order of the entries doesn't matter, as each sets a
    // different field.
    for (const auto& entry : entries) {
        const std::string& key = entry.first;
        const Value& value = entry.second;
        if (key == "small")
            record.small = value.asBool();
        else if (key == "rotatable")
            record.rotatable = value.asBool();
        else if (key == "zoomable")
            record.zoomable = value.asBool();
        else if (key == "eatable")
            record.eatable = value.asBool();
        else if (key == "single")
            record.single = value.asBool();
        else if (key == "beginIndex")
            record.beginIndex = value.asInt();
        else if (key == "totalcount")
            record.totalCount = value.asInt();
        else if (key == "typename")
            record.pathName = value.asString();
    }
    // Without a "typename" the category serves as path name, while decTypeName below keeps the
    // whole requested name, such as "cone_a_b".
    if (record.pathName.empty())
        record.pathName = category;
    record.decTypeName = name;
    record.display();
    return record;
}

ValueMap ConfigManager::_getDecorateTypeMap()
{
    return configMap.at("dectype").asValueMap();
}

ValueMap ConfigManager::_getDecorationMap(std::string name)
{
    return configMap.at("decoration").asValueMap().at(name).asValueMap();
}

ValueVector ConfigManager::getPriceDataVector()
{
    return configMap.at("price").asValueVector();
}

int ConfigManager::getPrice(int index)
{
    const ValueVector& prices = configMap.at("price").asValueVector();
    // The negative test comes before the cast, as a negative int would turn into a huge size_t.
    // With three prices 0 to 2 are accepted; anything else, or an empty list, is logged and priced
    // 0.
    if (index < 0 || static_cast<size_t>(index) >= prices.size()) {
        log("index is out of the price array count");
        return 0;
    }
    return prices[static_cast<size_t>(index)].asInt();
}

std::vector<Color4B> ConfigManager::getColor()
{
    return colors;
}
