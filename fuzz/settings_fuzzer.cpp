// The stored-settings file, as the game finds it at start-up: read by the
// store, the game's own keys read, one value set (which writes the whole
// store back), and the store read again, which must give every value that
// was readable before and the one just set.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzEnvironment.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/UserDefault.h"
#include "kiln/platform/ValueMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using kiln::UserDefault;
    const std::string path = fuzz::FuzzEnvironment::writeScratchFile("UserDefault.xml", data, size);
    UserDefault::destroyInstance();
    UserDefault::setFilePath(path);
    UserDefault* settings = UserDefault::getInstance();
    settings->getBoolForKey("isSoundOpen", true);
    settings->getBoolForKey("isMusicOpen", true);
    settings->getFloatForKey("Coint", 0);
    settings->getBoolForKey("rated", false);
    settings->getBoolForKey("animation_play", false);
    settings->getStringForKey("privacy_url", "");

    // What the store holds now, by key, as text.
    const kiln::Value before = kiln::PlistParser::parse(std::string(reinterpret_cast<const char*>(data), size));
    kiln::ValueMap held;
    for (const auto& entry : before.asValueMap())
        if (settings->hasKey(entry.first))
            held.insert_or_assign(entry.first, kiln::Value(settings->getStringForKey(entry.first)));

    settings->setFloatForKey("Coint", 12.5f);
    UserDefault::destroyInstance();
    settings = UserDefault::getInstance();
    if (settings->getFloatForKey("Coint", -1) != 12.5f)
        fuzz::FuzzEnvironment::fail("the value just set is lost");
    for (const auto& entry : held) {
        if (entry.first == "Coint")
            continue;
        if (!settings->hasKey(entry.first) || settings->getStringForKey(entry.first) != entry.second.asString())
            fuzz::FuzzEnvironment::fail("a stored value is lost or changed by a write");
    }
    UserDefault::destroyInstance();
    return 0;
}
