/*
 * Keeps textures in a map whose references keep them alive, and loads a picture only when its
 * resolved path has no entry. The raw pointers it returns carry no reference of their own, so
 * callers that keep one must retain it before a purge or removal. Failed loads store nothing, so
 * the next request tries again.
 */
#include "kiln/texture/TextureCache.h"

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/image/Image.h"
#include "kiln/platform/FileUtils.h"

namespace kiln {
namespace {
RefPtr<Texture2D> adopt(Texture2D* fresh)
{
    // The count goes from 1 to 2 and back to 1. Without the release it would never fall to the 1
    // that removeUnusedTextures looks for.
    RefPtr<Texture2D> held(fresh);
    fresh->release();  // the RefPtr keeps the creator's reference
    return held;
}
}  // namespace

TextureCache* TextureCache::getInstance()
{
    // Never destroyed: sprites may outlive static destruction order.
    static TextureCache* cache = new TextureCache();
    return cache;
}

TextureCache::TextureCache()
{
    // The listener captures this, which stays valid because the cache is never destroyed.
    Director::getInstance()->addPurgeListener([this] { removeUnusedTextures(); });
}

std::string TextureCache::resolve(const std::string& path) const
{
    return FileUtils::getInstance()->fullPathForFilename(path);
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    if (path.empty()) {
        log("TextureCache: no picture name given");
        return nullptr;
    }
    const std::string fullPath = resolve(path);
    if (fullPath.empty()) {
        log("TextureCache: picture not found: %s", path.c_str());
        return nullptr;
    }
    auto found = _textures.find(fullPath);
    if (found != _textures.end())
        return found->second.get();

    RefPtr<Image> image = RefPtr<Image>(new Image());
    // Drops the creator's reference as adopt does, leaving the RefPtr to free the image on each
    // way out.
    image->release();
    if (!image->initWithImageFile(fullPath)) {
        log("TextureCache: cannot load picture %s", path.c_str());
        return nullptr;
    }
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (!texture->initWithImage(image.get())) {
        log("TextureCache: cannot make a texture of %s", path.c_str());
        return nullptr;
    }
    _textures.emplace(fullPath, texture);
    return texture.get();
}

Texture2D* TextureCache::addImage(const Image* image, const std::string& key)
{
    // Looked up before the null check, so a null image is fine when the key is already cached. The
    // key is not resolved as a path.
    auto found = _textures.find(key);
    if (found != _textures.end())
        return found->second.get();
    if (!image) {
        log("TextureCache: no image for \"%s\"", key.c_str());
        return nullptr;
    }
    RefPtr<Texture2D> texture = adopt(new Texture2D());
    if (!texture->initWithImage(image)) {
        log("TextureCache: cannot make a texture for \"%s\"", key.c_str());
        return nullptr;
    }
    _textures.emplace(key, texture);
    return texture.get();
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    // The exact key comes first, so entries made from images are found without a file lookup.
    auto found = _textures.find(key);
    if (found == _textures.end() && !key.empty())
        found = _textures.find(resolve(key));
    return found == _textures.end() ? nullptr : found->second.get();
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const
{
    // A linear walk over the entries; each texture is created for a single key, so the first match
    // is the only one.
    for (const auto& entry : _textures)
        if (entry.second.get() == texture)
            return entry.first;
    return {};
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    // An entry stored under the literal key wins; the resolved path is tried only when nothing was
    // erased.
    if (_textures.erase(key) > 0 || key.empty())
        return;
    const std::string fullPath = resolve(key);
    if (!fullPath.empty())
        _textures.erase(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second.get() == texture) {
            _textures.erase(it);
            return;
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // A count of 1 is the map's own reference, so erasing the entry frees the texture. erase
        // returns the next iterator, which keeps the walk valid.
        if (it->second->getReferenceCount() == 1)
            it = _textures.erase(it);
        else
            ++it;
    }
}

void TextureCache::removeAllTextures() { _textures.clear(); }

}  // namespace kiln
