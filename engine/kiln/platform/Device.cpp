/*
 * Turns a locale name into a lower-case language code and then into one of the language numbers.
 * The name is the injected one if that is set, else the first non-empty environment variable, else
 * "C". Nothing is cached, so a change shows at the next call.
 */
#include "kiln/platform/Device.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace kiln {
namespace {

std::string& languageOverride()
{
    static std::string locale;
    return locale;
}

}  // namespace

std::string Device::currentLocale()
{
    if (!languageOverride().empty())
        return languageOverride();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable set to the empty string counts as unset, so the search goes on to the next
        // name.
        if (value && value[0])
            return value;
    }
    return "C";
}

std::string Device::languageCodeFromLocale(const std::string& locale)
{
    // language[_territory][.codeset][@modifier], or a tag like "pt-BR".
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-')
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C.UTF-8" is cut at the dot to "c" and so reads as English.
    if (code.empty() || code == "c" || code == "posix")
        return "en";
    return code;
}

int Device::languageFromCode(const std::string& code)
{
    struct Entry {
        const char* code;
        int language;
    };
    // Codes must be lower case here; nb, nn and no share one number.
    static const Entry kTable[] = {
        {"en", ENGLISH},   {"zh", CHINESE},   {"fr", FRENCH},    {"it", ITALIAN},
        {"de", GERMAN},    {"es", SPANISH},   {"nl", DUTCH},     {"ru", RUSSIAN},
        {"ko", KOREAN},    {"ja", JAPANESE},  {"hu", HUNGARIAN}, {"pt", PORTUGUESE},
        {"ar", ARABIC},    {"nb", NORWEGIAN}, {"nn", NORWEGIAN}, {"no", NORWEGIAN},
        {"pl", POLISH},
    };
    for (const Entry& entry : kTable)
        if (code == entry.code)
            return entry.language;
    return OTHER;
}

int Device::getCurrentLanguage() { return languageFromCode(getCurrentLanguageCode()); }

std::string Device::getCurrentLanguageCode() { return languageCodeFromLocale(currentLocale()); }

void Device::setLanguageOverride(const std::string& locale) { languageOverride() = locale; }

}  // namespace kiln
