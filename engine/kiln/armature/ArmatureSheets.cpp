/*
 * Passes a sheet's paths to the sprite-frame and texture caches, with unload undoing load.
 */
#include "kiln/armature/ArmatureSheets.h"

#include "kiln/sprite/SpriteFrameCache.h"
#include "kiln/texture/TextureCache.h"

namespace kiln {

void ArmatureSheets::load(const ArmatureData::Sheet& sheet)
{
    if (sheet.image.empty())
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist);
    else
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist, sheet.image);
}

void ArmatureSheets::unload(const ArmatureData::Sheet& sheet)
{
    SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet.plist);
    // With no image path there is no texture key to remove, so just the frames are dropped.
    if (!sheet.image.empty())
        TextureCache::getInstance()->removeTextureForKey(sheet.image);
}

}  // namespace kiln
