/*
 * Keeps two maps: description files by path, with the sheets loaded for them, and armature
 * definitions by name. Both load forms go through registerDescription, which parses a path once
 * and then returns the stored record, and then through loadSheet. Removal works from the file's
 * record, so what loadSheet notes there decides which sheets are unloaded.
 */
#include "kiln/armature/ArmatureDataManager.h"

#include <algorithm>

#include "kiln/armature/ArmatureFileParser.h"
#include "kiln/armature/ArmatureSheets.h"
#include "kiln/base/Log.h"

namespace kiln {
namespace {
ArmatureDataManager* s_instance = nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!s_instance)
        s_instance = new ArmatureDataManager();
    return s_instance;
}

void ArmatureDataManager::destroyInstance()
{
    delete s_instance;
    // Cleared so that the next getInstance builds a new, empty store.
    s_instance = nullptr;
}

ArmatureDataManager::FileInfo* ArmatureDataManager::registerDescription(const std::string& descriptionPath)
{
    auto it = _files.find(descriptionPath);
    if (it != _files.end())
        return &it->second;
    // A failed read leaves no record, so a later call with the same path tries the file again.
    std::shared_ptr<ArmatureData> data = ArmatureFileParser::parseFile(descriptionPath);
    if (!data)
        return nullptr;
    if (_armatures.count(data->name))
        log("armature %s: defined again by %s; the new definition is used", data->name.c_str(),
            descriptionPath.c_str());
    _armatures[data->name] = data;
    // A std::map does not move its entries, so the returned pointer holds until this path is
    // removed.
    FileInfo& info = _files[descriptionPath];
    info.data = data;
    return &info;
}

void ArmatureDataManager::loadSheet(FileInfo& info, const ArmatureData::Sheet& sheet)
{
    ArmatureSheets::load(sheet);
    // The sheet goes to the caches on each call but is noted once, so removal unloads it once.
    bool known = std::any_of(info.sheets.begin(), info.sheets.end(), [&](const ArmatureData::Sheet& s) {
        return s.plist == sheet.plist && s.image == sheet.image;
    });
    if (!known)
        info.sheets.push_back(sheet);
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& descriptionPath)
{
    FileInfo* info = registerDescription(descriptionPath);
    if (!info)
        return false;
    std::vector<ArmatureData::Sheet> sheets = info->data->sheets;
    for (const ArmatureData::Sheet& sheet : sheets)
        loadSheet(*info, sheet);
    return true;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                                              const std::string& descriptionPath)
{
    FileInfo* info = registerDescription(descriptionPath);
    if (!info)
        return false;
    loadSheet(*info, ArmatureData::Sheet{plistPath, imagePath});
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& descriptionPath)
{
    auto it = _files.find(descriptionPath);
    if (it == _files.end())
        return;
    // Moved out before the erase, which destroys the map entry; the definition and sheet list are
    // still needed below.
    FileInfo info = std::move(it->second);
    _files.erase(it);
    auto a = _armatures.find(info.data->name);
    // Only the definition this file brought; a later file may have replaced it.
    if (a != _armatures.end() && a->second == info.data)
        _armatures.erase(a);
    for (const ArmatureData::Sheet& sheet : info.sheets)
        ArmatureSheets::unload(sheet);
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::getArmatureData(const std::string& name) const
{
    auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : it->second;
}

bool ArmatureDataManager::isArmatureFileInfoLoaded(const std::string& descriptionPath) const
{
    return _files.count(descriptionPath) != 0;
}

}  // namespace kiln
