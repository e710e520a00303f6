#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "kiln/text/Font.h"

namespace kiln {

// Faces by (full path, pixel size). A font that is missing or broken is
// reported once and replaced by the fallback font, so text always shows.
class FontCache {
public:
    static constexpr const char* kDefaultFallbackFontPath =
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The cache the engine's labels share.
    static FontCache& getInstance();

    FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The face, the fallback face when the file cannot be read, or nothing
    // only when the fallback cannot be read either (or the size is not
    // positive); both cases are logged.
    std::shared_ptr<Font> getFont(const std::string& path, float pixelSize);

    // Changing the fallback drops the cached faces.
    void setFallbackFontPath(const std::string& path);
    const std::string& getFallbackFontPath() const { return _fallbackPath; }

    // Drops every face and forgets which fonts were reported missing.
    void clear();

private:
    using Key = std::pair<std::string, long>;
    std::shared_ptr<Font> loadCached(const std::string& path, float pixelSize);

    std::shared_ptr<FT_LibraryRec_> _library;
    std::map<Key, std::shared_ptr<Font>> _fonts;
    std::set<std::string> _reported;
    std::string _fallbackPath = kDefaultFallbackFontPath;
};

}  // namespace kiln
