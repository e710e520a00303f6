#pragma once
#include <map>
#include <string>

#include "kiln/base/RefPtr.h"
#include "kiln/image/Texture2D.h"

namespace kiln {

class Image;

// The pictures loaded from files, each decoded once and shared.
//
// A texture is keyed by the full path its name resolves to through the
// file utilities, so "a.png" and the absolute path of the same file are one
// entry. The cache holds one reference; whoever shows a texture holds its
// own, so a texture dropped from the cache keeps drawing where it is shown,
// and the next load of that name decodes the file again (which is how a
// picture rewritten on disk is picked up).
//
// A missing or broken picture gives none and a log line, never a crash.
// The director's purge drops every texture nothing else holds.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of a picture file (relative names resolve through the
    // search paths), loaded on first use; none when it cannot be loaded.
    Texture2D* addImage(const std::string& path);
    // A texture made from an image, kept under `key` as given; an existing
    // entry under that key is returned as it is.
    Texture2D* addImage(const Image* image, const std::string& key);

    // The cached texture under `key` (a full path, or a name that resolves
    // to one); none when it is not cached. Never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    // The key a cached texture is kept under, or "".
    std::string getKeyForTexture(const Texture2D* texture) const;

    // `key` is looked up as given, then as the full path it resolves to.
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture2D* texture);
    // Drops every texture whose only holder is the cache.
    void removeUnusedTextures();
    void removeAllTextures();

    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache();
    std::string resolve(const std::string& path) const;

    // Ordered so that whatever walks it does so the same way every run.
    std::map<std::string, RefPtr<Texture2D>> _textures;
};

}  // namespace kiln
