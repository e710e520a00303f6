#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "SingleTon.h"
#include "kiln/platform/Value.h"

// Translates texts. It takes the device language, loads the string files of
// that language into one table and answers a key with its text, or with the
// key itself when there is none. It can be told which languages the game
// supports, and follows a change of the device language on request.
//
// A string file is named by a base name and an extension; the file read is
// base + "_" + code + "." + extension ("text", "plist" and French give
// "text_fr.plist"), where the code comes from this helper's own table of
// language numbers, never from the device, so the device cannot steer a
// path. A property-list string file is a flat dictionary of key -> text;
// among files loaded one after another the first to define a key wins. XML
// string files are read and their pairs logged, but not stored.
//
// Kept as the game has always had it: getString logs every stored pair
// before each lookup; setup takes the device language as it is, listed or
// not; a device language listed as false sets the language to English (0),
// so that every later checkLanguage on that device loads the English files
// again.
class LocalizationHelp : public SingleTon<LocalizationHelp> {
public:
    LocalizationHelp() = default;

    // Reads the supported-language file (name + "." + extension: language
    // code -> bool), then takes the device language.
    void setup(const std::string& extension, const std::string& name);
    // Loads the file of each name for the current language, in order, and
    // remembers it for checkLanguage. The further names may be strings or
    // character strings; a null pointer among them (the old way of ending
    // the list) is skipped.
    template <typename... Names>
    void loadFile(const std::string& extension, const std::string& name, const Names&... more)
    {
        loadOne(extension, name);
        (loadMore(extension, more), ...);
    }
    // The text of the key, or the key itself (logged) when there is none.
    std::string getString(const std::string& key);
    // Follows a change of the device language to a listed one.
    void checkLanguage();

    void _loadFile(const std::string& extension, const std::string& name, kiln::ValueMap& target);
    void _setLanguageCode();

    std::vector<std::string> loadedFiles;
    kiln::ValueMap strings;
    kiln::ValueMap supportedLanguages;
    std::string languageCode;
    int language = 0;

private:
    void loadOne(const std::string& extension, const std::string& name);
    void loadMore(const std::string& extension, const std::string& name) { loadOne(extension, name); }
    void loadMore(const std::string& extension, const char* name)
    {
        if (name)
            loadOne(extension, name);
    }
    void loadMore(const std::string&, std::nullptr_t) {}
    void logXmlPairs(const std::string& fullPath);
};
