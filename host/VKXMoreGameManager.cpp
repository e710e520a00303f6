/*
 * Logs each request for the panel with its parameter count, but keeps only the animation type, one
 * entry per show until reset().
 */
#include "VKXMoreGameManager.h"

#include "kiln/base/Log.h"

VKXMoreGameManager* VKXMoreGameManager::getInstance()
{
    static VKXMoreGameManager instance;
    return &instance;
}

void VKXMoreGameManager::show(int animationType, const kiln::ValueMap& params)
{
    kiln::log("VKXMoreGameManager: more-games panel (animation %d, %zu parameters) not available on the desktop",
              animationType, params.size());
    _shows.push_back(animationType);
}
