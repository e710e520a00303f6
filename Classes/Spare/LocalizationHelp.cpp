/*
 * Maps the device's language number to a file-name code, fills one table from the files of that
 * code and looks keys up in it. setup has to come first, because loadOne builds file names from
 * languageCode, which is empty until then. loadOne also records each name, and checkLanguage
 * rebuilds the table from those records when the language changes. Both tables are filled by
 * _loadFile, which writes to the one it is handed.
 */
#include "Spare/LocalizationHelp.h"

#include <tinyxml2.h>

#include "kiln/base/Log.h"
#include "kiln/platform/Device.h"
#include "kiln/platform/FileUtils.h"

using namespace kiln;

namespace {

const char* languageCodeFor(int language)
{
    switch (language) {
    case Device::CHINESE: return "zh";
    case Device::FRENCH: return "fr";
    case Device::ITALIAN: return "it";
    case Device::GERMAN: return "de";
    case Device::SPANISH: return "es";
    case Device::DUTCH: return "nl";
    case Device::RUSSIAN: return "ru";
    case Device::KOREAN: return "ko";
    case Device::JAPANESE: return "ja";
    case Device::HUNGARIAN: return "hu";
    case Device::PORTUGUESE: return "pt";
    case Device::ARABIC: return "ar";
    case Device::NORWEGIAN: return "nb";
    case Device::POLISH: return "pl";
    // Covers English and every number not listed above, so the code is never empty once it has
    // been set.
    default: return "en";
    }
}

const char* textOf(const tinyxml2::XMLElement* element)
{
    // GetText gives null for an element without text, and a null must not reach the %s of the log
    // calls.
    const char* text = element->GetText();
    return text ? text : "";
}

}  // namespace

void LocalizationHelp::setup(const std::string& extension, const std::string& name)
{
    _loadFile(extension, name, supportedLanguages);
    language = Device::getCurrentLanguage();
    _setLanguageCode();
}

void LocalizationHelp::_setLanguageCode() { languageCode = languageCodeFor(language); }

void LocalizationHelp::loadOne(const std::string& extension, const std::string& name)
{
    _loadFile(extension, name + "_" + languageCode, strings);
    // Recorded without the language code, so checkLanguage can put in another: for French, "text"
    // and "plist" read "text_fr.plist" but record "text.plist". A name is recorded even when its
    // file was not found.
    loadedFiles.push_back(name + "." + extension);
}

void LocalizationHelp::_loadFile(const std::string& extension, const std::string& name, ValueMap& target)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string file = name + "." + extension;
    const std::string fullPath = files->fullPathForFilename(file);
    log("=========%s", fullPath.c_str());
    if (extension == "xml") {
        logXmlPairs(fullPath);
        return;
    }
    if (fullPath.empty())
        return;
    // Values are stored as text, the supported-language flags included; checkLanguage turns those
    // back with asBool.
    for (const auto& [key, value] : files->getValueMapFromFile(fullPath))
        target.insert(key, Value(value.asString()));
}

void LocalizationHelp::logXmlPairs(const std::string& fullPath)
{
    if (fullPath.empty())
        return;
    const std::string text = FileUtils::getInstance()->getStringFromFile(fullPath);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        log("LocalizationHelp: %s is not readable XML", fullPath.c_str());
        return;
    }
    const tinyxml2::XMLElement* root = document.RootElement();
    // The pairs are the children of the root's first child element, not of the root itself.
    const tinyxml2::XMLElement* table = root ? root->FirstChildElement() : nullptr;
    if (!table)
        return;
    // Key and value elements, two at a time.
    for (const tinyxml2::XMLElement* key = table->FirstChildElement(); key;) {
        // An odd element at the end has no partner and is dropped: five children give two pairs.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value)
            break;
        log("%s,%s", key->Name(), textOf(key));
        log("%s,%s", value->Name(), textOf(value));
        if (!value->FirstChildElement())
            log("string下面没有子点了");
        key = value->NextSiblingElement();
    }
}

std::string LocalizationHelp::getString(const std::string& key)
{
    for (const auto& [storedKey, value] : strings)
        log("key is %s,value is %s", storedKey.c_str(), value.asString().c_str());
    auto it = strings.find(key);
    if (it == strings.end()) {
        log("LocalizationHelp: %s has not be localized", key.c_str());
        return key;
    }
    return it->second.asString();
}

void LocalizationHelp::checkLanguage()
{
    const int device = Device::getCurrentLanguage();
    const std::string code = Device::getCurrentLanguageCode();
    if (device == language)
        return;
    // The device's code serves only as a key here. An unlisted one leaves the language and the
    // loaded texts as they were.
    auto listed = supportedLanguages.find(code);
    if (listed == supportedLanguages.end())
        return;
    language = listed->second.asBool() ? device : 0;
    _setLanguageCode();

    // Has to come before the reload: the first value stored for a key wins, so old texts would
    // otherwise stay.
    strings.clear();
    for (const std::string& recorded : loadedFiles) {
        // At the last dot: the base name may hold dots of its own.
        const size_t dot = recorded.rfind('.');
        const std::string base = dot == std::string::npos ? recorded : recorded.substr(0, dot);
        const std::string extension = dot == std::string::npos ? std::string() : recorded.substr(dot + 1);
        // Calls _loadFile rather than loadOne, which would append to loadedFiles while this loop
        // walks it.
        _loadFile(extension, base + "_" + languageCode, strings);
    }
}
