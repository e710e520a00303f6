#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kiln/base/RefPtr.h"
#include "kiln/sprite/SpriteFrame.h"

namespace kiln {

class ValueMap;

// Named sprite frames, mostly from sheet property lists.
//
// A sheet is a dictionary with "frames" (frame name -> frame dictionary)
// and "metadata" ("format", "textureFileName"). Frame dictionaries come in
// two layouts:
//   format 1 and 2: "frame" {{x,y},{w,h}}, "offset" {x,y}, "rotated",
//                   "sourceSize" {w,h};
//   format 3:       "textureRect", "spriteOffset", "textureRotated",
//                   "spriteSourceSize", and "aliases" (other names).
// The sheet's picture is metadata "textureFileName" (next to the sheet, or
// through the search paths), else the sheet's name with ".png".
//
// Loading a sheet again does nothing while its frames are all there. A
// missing or broken sheet or picture is logged and adds nothing. The
// director's purge drops every frame nothing else holds.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    void addSpriteFramesWithFile(const std::string& plist);
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Replaces a frame of the same name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // None when there is no such frame.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that the sheet added.
    void removeSpriteFramesFromFile(const std::string& plist);
    // Removes every frame drawn from `texture`.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    // Drops every frame whose only holder is the cache.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();

    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache();
    void addFrames(const ValueMap& sheet, Texture2D* texture, const std::string& plist);
    std::string sheetKey(const std::string& plist) const;

    std::map<std::string, RefPtr<SpriteFrame>> _frames;
    // Sheet (as its resolved path) -> the names it added.
    std::map<std::string, std::vector<std::string>> _sheets;
};

}  // namespace kiln
