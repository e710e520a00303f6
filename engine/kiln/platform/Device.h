#pragma once
#include <string>

namespace kiln {

// What the game asks of the machine it runs on. On the desktop the language
// comes from the locale (LC_ALL, then LC_MESSAGES, then LANG); tests inject
// one with setLanguageOverride.
class Device {
public:
    // The numbers in which the device language is reported.
    enum Language : int {
        ENGLISH = 0,
        CHINESE = 1,
        FRENCH = 2,
        ITALIAN = 3,
        GERMAN = 4,
        SPANISH = 5,
        DUTCH = 6,
        RUSSIAN = 7,
        KOREAN = 8,
        JAPANESE = 9,
        HUNGARIAN = 10,
        PORTUGUESE = 11,
        ARABIC = 12,
        NORWEGIAN = 13,
        POLISH = 14,
        OTHER = 15,
    };

    // The language number of the device.
    static int getCurrentLanguage();
    // The language part of the locale as the system reports it, lower case,
    // usually two letters ("fr" for "fr_FR.UTF-8"); "en" for the C locale.
    static std::string getCurrentLanguageCode();

    // A locale name ("de_DE.UTF-8") or a bare code ("de") to report instead
    // of the system's; "" goes back to the system's.
    static void setLanguageOverride(const std::string& locale);

    // The steps behind the above, for any locale name.
    static std::string languageCodeFromLocale(const std::string& locale);
    static int languageFromCode(const std::string& code);

private:
    static std::string currentLocale();
};

}  // namespace kiln
