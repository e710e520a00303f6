/*
 * Collects file paths under a key and later asks the engine's caches to drop each path listed
 * there. A scene adds its paths while loading and calls clean with the same key when it goes; a
 * key without paths is passed over.
 */
#include "Depends/Utils/MemoryManager.h"

#include "kiln/armature/ArmatureDataManager.h"
#include "kiln/base/Log.h"
#include "kiln/texture/TextureCache.h"

using namespace kiln;

void MemoryManager::addArmaturePath(std::string path, std::string key)
{
    log("----%s", key.c_str());
    // The first path under a key creates its list.
    armaturePaths[key].push_back(path);
}

void MemoryManager::addTexturePath(std::string path, std::string key) { texturePaths[key].push_back(path); }

void MemoryManager::cleanArmature(std::string key)
{
    log("----%s", key.c_str());
    // Looked up with find, because the index operator would add an empty list for an unknown key.
    auto found = armaturePaths.find(key);
    if (found == armaturePaths.end())
        return;
    for (const std::string& path : found->second) {
        log("====remove Armature Data %s", path.c_str());
        ArmatureDataManager::getInstance()->removeArmatureFileInfo(path);
    }
}

void MemoryManager::cleanTexture(std::string key)
{
    auto found = texturePaths.find(key);
    if (found == texturePaths.end())
        return;
    for (const std::string& path : found->second) {
        log("====remove Texture Cache data %s", path.c_str());
        TextureCache::getInstance()->removeTextureForKey(path);
    }
}

void MemoryManager::clean(std::string key)
{
    cleanArmature(key);
    cleanTexture(key);
}
