#pragma once
#include <string>

// The privacy page the home screen's privacy button opens. Its web address
// is a setting of the program: the stored string "privacy_url" when one is
// stored (the desktop program stores its --privacy-url option there), else
// kDefaultUrl.
class PrivacyPage {
public:
    static constexpr const char* kSettingKey = "privacy_url";
    static constexpr const char* kDefaultUrl = "https://example.com/bakewise/privacy";

    static std::string getUrl();
    // Hands the address to the system browser; false (and logged by the
    // opener) when it is not an http or https address.
    static bool open();

    PrivacyPage() = delete;
};
