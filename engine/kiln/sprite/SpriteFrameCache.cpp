/*
 * Loads sprite sheets and keeps their frames by name. Two tables work together: _frames maps each
 * name, aliases included, to a held frame, and _sheets lists the names that came from each sheet,
 * under the sheet's full path. A load finds the plist, gets its texture and passes both to
 * addFrames, which fills the two tables. Removing frames by name, by texture or on a purge leaves
 * _sheets alone; the next load notices the gap and reads the sheet again.
 */
#include "kiln/sprite/SpriteFrameCache.h"

#include "kiln/base/Log.h"
#include "kiln/director/Director.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/Value.h"
#include "kiln/texture/TextureCache.h"

namespace kiln {
namespace {
// Keeps the trailing slash so a file name can be appended directly: "ui/menu.plist" gives "ui/",
// and a bare name gives an empty string.
std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A dot before the last slash belongs to a folder: "v1.2/menu" becomes "v1.2/menu.png", while
// "ui/menu.plist" becomes "ui/menu.png".
std::string withPngExtension(const std::string& plist)
{
    size_t dot = plist.find_last_of('.');
    size_t slash = plist.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return plist + ".png";
    return plist.substr(0, dot) + ".png";
}
}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

SpriteFrameCache::SpriteFrameCache()
{
    // Frames hold their textures: drop unused frames first, then the
    // textures they were the last to hold.
    Director::getInstance()->addPurgeListener([this] {
        removeUnusedSpriteFrames();
        TextureCache::getInstance()->removeUnusedTextures();
    });
}

// Full paths make different spellings of one sheet share an entry, and match the key addFrames
// stores under. An unresolved name is used as given.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const
{
    std::string full = FileUtils::getInstance()->fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    // A sheet whose frames were purged counts as not loaded, so loading it
    // again brings them back.
    auto sheet = _sheets.find(sheetKey(plist));
    if (sheet == _sheets.end())
        return false;
    // One missing name is enough to say no. A sheet that listed no frames counts as loaded once
    // read.
    for (const std::string& name : sheet->second)
        if (!_frames.count(name))
            return false;
    return true;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    if (isSpriteFramesWithFileLoaded(plist))
        return;
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache: sheet not found: %s", plist.c_str());
        return;
    }
    ValueMap sheet = files->getValueMapFromFile(fullPath);
    if (sheet.at("frames").getType() != Value::Type::MAP) {
        log("SpriteFrameCache: %s has no frames", plist.c_str());
        return;
    }
    std::string textureFile;
    const ValueMap& metadata = sheet.at("metadata").asValueMap();
    const std::string named = metadata.at("textureFileName").asString();
    if (!named.empty()) {
        // Next to the sheet first, then wherever the search paths find it.
        const std::string beside = folderOf(fullPath) + named;
        textureFile = files->isFileExist(beside) ? beside : named;
    } else {
        textureFile = withPngExtension(fullPath);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: cannot load the picture %s of sheet %s", textureFile.c_str(), plist.c_str());
        return;
    }
    addFrames(sheet, texture, fullPath);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) {
        log("SpriteFrameCache: cannot load the picture %s of sheet %s", textureFile.c_str(), plist.c_str());
        return;
    }
    addSpriteFramesWithFile(plist, texture);
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture)
{
    if (!texture) {
        log("SpriteFrameCache: no picture for sheet %s", plist.c_str());
        return;
    }
    // The check goes by frame names and not by texture: while the sheet's frames are present,
    // passing another texture changes nothing.
    if (isSpriteFramesWithFileLoaded(plist))
        return;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    if (fullPath.empty()) {
        log("SpriteFrameCache: sheet not found: %s", plist.c_str());
        return;
    }
    ValueMap sheet = FileUtils::getInstance()->getValueMapFromFile(fullPath);
    if (sheet.at("frames").getType() != Value::Type::MAP) {
        log("SpriteFrameCache: %s has no frames", plist.c_str());
        return;
    }
    addFrames(sheet, texture, fullPath);
}

void SpriteFrameCache::addFrames(const ValueMap& sheet, Texture2D* texture, const std::string& plist)
{
    const ValueMap& metadata = sheet.at("metadata").asValueMap();
    const int format = metadata.contains("format") ? metadata.at("format").asInt() : 2;
    if (format < 1 || format > 3) {
        log("SpriteFrameCache: %s has sheet format %d, which is not read", plist.c_str(), format);
        return;
    }
    // Comes after the format check, so a refused sheet gets no new entry here. Clearing the old
    // list keeps a reload from listing names twice.
    std::vector<std::string>& names = _sheets[plist];
    names.clear();
    for (const auto& entry : sheet.at("frames").asValueMap()) {
        const ValueMap& f = entry.second.asValueMap();
        Rect rect;
        Vec2 offset;
        bool rotated = false;
        Size source;
        // Format 3 uses its own key names; formats 1 and 2 share the other set, and a sheet that
        // states no format is read as 2.
        if (format == 3) {
            rect = RectFromString(f.at("textureRect").asString());
            offset = PointFromString(f.at("spriteOffset").asString());
            rotated = f.at("textureRotated").asBool();
            source = SizeFromString(f.at("spriteSourceSize").asString());
        } else {
            rect = RectFromString(f.at("frame").asString());
            offset = PointFromString(f.at("offset").asString());
            rotated = f.at("rotated").asBool();
            source = SizeFromString(f.at("sourceSize").asString());
        }
        // Without a usable untrimmed size the picture is taken as untrimmed: a 60 x 40 rectangle
        // with source 0 x 0 gets 60 x 40.
        if (source.width <= 0 || source.height <= 0)
            source = rect.size;
        SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, offset, source);
        if (!frame)
            continue;
        _frames[entry.first] = frame;
        names.push_back(entry.first);
        // Aliases point at the same frame object, so one frame may be held several times;
        // removeUnusedSpriteFrames relies on counting those holds.
        for (const Value& alias : f.at("aliases").asValueVector()) {
            const std::string name = alias.asString();
            if (name.empty())
                continue;
            _frames[name] = frame;
            names.push_back(name);
        }
    }
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame) {
        log("SpriteFrameCache: no frame to add as %s", name.c_str());
        return;
    }
    _frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    // Looks in memory and loads nothing. The pointer is borrowed from the cache, so hold a
    // reference if it must outlast a removal.
    auto found = _frames.find(name);
    return found == _frames.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto sheet = _sheets.find(sheetKey(plist));
    if (sheet == _sheets.end())
        return;
    for (const std::string& name : sheet->second)
        _frames.erase(name);
    _sheets.erase(sheet);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture)
{
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second->getTexture() == texture)
            it = _frames.erase(it);
        else
            ++it;
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // An aliased frame is held once per name: count those holds as the
    // cache's own.
    std::map<const SpriteFrame*, unsigned> holds;
    for (const auto& entry : _frames)
        ++holds[entry.second.get()];
    for (auto it = _frames.begin(); it != _frames.end();) {
        // A count above the cache's holds means the frame is in use elsewhere. Take a frame with
        // two aliases and no other user: count 3, holds 3. Erasing its first name leaves a count
        // of 2 while holds stays 3, so <= goes on to drop the other two names, where == would
        // leave them.
        if (it->second->getReferenceCount() <= holds[it->second.get()])
            it = _frames.erase(it);
        else
            ++it;
    }
}

// Sprites already showing a picture keep it, as they hold the texture themselves.
void SpriteFrameCache::removeSpriteFrames()
{
    _frames.clear();
    _sheets.clear();
}

}  // namespace kiln
