#include "HarnessHooks.h"

namespace harness {

// WIRING POINT: connect to FileUtils (setAssetRoot, setWritablePath, search
// paths, purge of cached look-ups) and the stored settings (file in the
// writable folder) once they are in the engine.
void setUpFiles(const std::string& assetRoot, const std::string& writablePath)
{
    (void)assetRoot;
    (void)writablePath;
}

// WIRING POINT: destroy the FileUtils and stored-settings instances here.
void tearDownFiles() {}

// WIRING POINT: connect to the engine's seedable random sources (seed all
// streams with `seed`) once they are in the engine.
void seedRandomSources(uint64_t seed) { (void)seed; }

}  // namespace harness
