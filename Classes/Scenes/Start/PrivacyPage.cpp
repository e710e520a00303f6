/*
 * Reads the address afresh on each call, an empty stored string counting as none, and opens the
 * result.
 */
#include "Scenes/Start/PrivacyPage.h"

#include "kiln/platform/UrlOpener.h"
#include "kiln/platform/UserDefault.h"

using namespace kiln;

std::string PrivacyPage::getUrl()
{
    std::string url = UserDefault::getInstance()->getStringForKey(kSettingKey, "");
    return url.empty() ? std::string(kDefaultUrl) : url;
}

bool PrivacyPage::open() { return UrlOpener::openURL(getUrl()); }
