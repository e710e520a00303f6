/*
 * Hands out shared fonts, loading each path and size once and putting the fallback font in place
 * of a file that cannot be read. Requests go through loadCached first for the asked path, then for
 * the fallback. If FreeType did not start, the library stays null and each load fails, so callers
 * must cope with a null font.
 */
#include "kiln/text/FontCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "kiln/base/Log.h"

namespace kiln {

FontCache& FontCache::getInstance()
{
    static FontCache cache;
    return cache;
}

FontCache::FontCache()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0)
        _library.reset(library, [](FT_Library l) { FT_Done_FreeType(l); });
    else
        log("FreeType could not start; text will not show");
}

std::shared_ptr<Font> FontCache::loadCached(const std::string& path, float pixelSize)
{
    // The size is keyed in 1/64 pixel, the same rounding Font::load uses: 12.5 becomes 800, and
    // sizes that round alike share one font.
    const Key key{path, std::lround(pixelSize * 64)};
    auto found = _fonts.find(key);
    if (found != _fonts.end())
        return found->second;
    std::shared_ptr<Font> font = Font::load(_library, path, pixelSize);
    if (font)
        _fonts.emplace(key, font);
    return font;
}

std::shared_ptr<Font> FontCache::getFont(const std::string& path, float pixelSize)
{
    if (!(pixelSize > 0)) {
        log("font %s asked for at size %g; no text", path.c_str(), static_cast<double>(pixelSize));
        return nullptr;
    }
    if (std::shared_ptr<Font> font = loadCached(path, pixelSize))
        return font;
    // The insert succeeds once per path, so other sizes of the same missing font are not logged
    // again.
    if (_reported.insert(path).second)
        log("missing font %s, using fallback", path.c_str());
    std::shared_ptr<Font> fallback = loadCached(_fallbackPath, pixelSize);
    if (!fallback && _reported.insert(_fallbackPath).second)
        log("missing fallback font %s; no text", _fallbackPath.c_str());
    // Remember the stand-in under the asked-for key, so the missing file is
    // not probed again on every label.
    if (fallback)
        _fonts.emplace(Key{path, std::lround(pixelSize * 64)}, fallback);
    return fallback;
}

void FontCache::setFallbackFontPath(const std::string& path)
{
    _fallbackPath = path;
    _fonts.clear();
}

void FontCache::clear()
{
    _fonts.clear();
    _reported.clear();
}

}  // namespace kiln
