/*
 * Checks how a locale name becomes a language code and a language constant, first through the
 * override and then through the environment variables. The override is state shared by the whole
 * process, so the second test clears it before it reads the environment, and both tests end with
 * it cleared. Changes to the environment go through a scoped object that puts the former values
 * back when its block ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "kiln/platform/Device.h"

using kiln::Device;

namespace {

TEST(Device, LanguageFromTheLocaleName)
{
    // The rows vary the separator after the language (underscore, hyphen, dot or none) and the
    // letter case: "PL_pl" gives "pl". Swedish shows that a language without a constant of its own
    // still reports its code, with OTHER as the number. "C" and "POSIX" name no language and count
    // as English.
    const struct {
        const char* locale;
        const char* code;
        int language;
    } cases[] = {
        {"en_US.UTF-8", "en", Device::ENGLISH},  {"zh_CN.UTF-8", "zh", Device::CHINESE},
        {"fr_FR", "fr", Device::FRENCH},         {"it_IT.UTF-8", "it", Device::ITALIAN},
        {"de", "de", Device::GERMAN},            {"es_ES@euro", "es", Device::SPANISH},
        {"nl_NL", "nl", Device::DUTCH},          {"ru_RU.KOI8-R", "ru", Device::RUSSIAN},
        {"ko_KR", "ko", Device::KOREAN},         {"ja_JP.eucJP", "ja", Device::JAPANESE},
        {"hu_HU", "hu", Device::HUNGARIAN},      {"pt-BR", "pt", Device::PORTUGUESE},
        {"ar_EG", "ar", Device::ARABIC},         {"nb_NO.UTF-8", "nb", Device::NORWEGIAN},
        {"nn_NO", "nn", Device::NORWEGIAN},      {"PL_pl", "pl", Device::POLISH},
        {"sv_SE.UTF-8", "sv", Device::OTHER},    {"C", "en", Device::ENGLISH},
        {"POSIX", "en", Device::ENGLISH},        {"C.UTF-8", "en", Device::ENGLISH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        Device::setLanguageOverride(c.locale);
        EXPECT_EQ(Device::getCurrentLanguageCode(), c.code);
        EXPECT_EQ(Device::getCurrentLanguage(), c.language);
    }
    Device::setLanguageOverride("");
}

// Sets the locale variables for the life of the object.
class ScopedLocaleEnv {
public:
    ScopedLocaleEnv(const char* all, const char* messages, const char* lang)
    {
        set("LC_ALL", all, 0);
        set("LC_MESSAGES", messages, 1);
        set("LANG", lang, 2);
    }
    ~ScopedLocaleEnv()
    {
        // The order here must match the slot numbers passed in the constructor, or a saved value
        // would return under another variable's name.
        const char* names[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
        for (int i = 0; i < 3; ++i) {
            // A variable that was unset must be unset again, not set to empty; the optional keeps
            // the two apart.
            if (_old[i])
                ::setenv(names[i], _old[i]->c_str(), 1);
            else
                ::unsetenv(names[i]);
        }
    }

private:
    void set(const char* name, const char* value, int slot)
    {
        // The value is copied before setenv runs, because the pointer from getenv may not survive
        // a change to the environment.
        if (const char* old = std::getenv(name))
            _old[slot] = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> _old[3];
};

TEST(Device, TheEnvironmentDecidesWithoutAnOverride)
{
    Device::setLanguageOverride("");
    {
        // All three variables name different languages, so the result shows which one is asked
        // first: LC_ALL, then LC_MESSAGES, then LANG.
        ScopedLocaleEnv env("fr_FR.UTF-8", "de_DE", "ja_JP");
        EXPECT_EQ(Device::getCurrentLanguage(), Device::FRENCH);
    }
    {
        ScopedLocaleEnv env("", "de_DE", "ja_JP");  // an empty variable does not count
        EXPECT_EQ(Device::getCurrentLanguage(), Device::GERMAN);
    }
    {
        ScopedLocaleEnv env(nullptr, nullptr, "ja_JP.UTF-8");
        EXPECT_EQ(Device::getCurrentLanguageCode(), "ja");
        // An override beats the environment even while LANG is set.
        Device::setLanguageOverride("ko");
        EXPECT_EQ(Device::getCurrentLanguage(), Device::KOREAN);
        Device::setLanguageOverride("");
    }
    {
        ScopedLocaleEnv env(nullptr, nullptr, nullptr);
        EXPECT_EQ(Device::getCurrentLanguageCode(), "en");
    }
}

}  // namespace
