#pragma once
#include <map>
#include <string>
#include <vector>

#include "SingleTon.h"

// Per scene class, the armature description files and the textures the scene
// loaded for itself, so its destructor can drop them from the engine's
// caches. The key is the scene's run-time type name ("9HomeScene"); the
// paths are the very texts the scene loaded with. Lists only grow: a scene
// built twice has its paths twice, and the repeat finds nothing to remove.
class MemoryManager : public SingleTon<MemoryManager> {
public:
    void addArmaturePath(std::string path, std::string key);
    void addTexturePath(std::string path, std::string key);
    void cleanArmature(std::string key);
    void cleanTexture(std::string key);
    // cleanArmature, then cleanTexture.
    void clean(std::string key);

    const std::map<std::string, std::vector<std::string>>& getArmaturePaths() const { return armaturePaths; }
    const std::map<std::string, std::vector<std::string>>& getTexturePaths() const { return texturePaths; }

private:
    std::map<std::string, std::vector<std::string>> armaturePaths;
    std::map<std::string, std::vector<std::string>> texturePaths;
};
