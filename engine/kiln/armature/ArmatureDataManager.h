#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiln/armature/ArmatureData.h"

namespace kiln {

// The store of armature definitions, keyed by armature name, and of the
// description files and sprite sheets they came from.
//
// Definitions are shared: an armature made from one holds it too, so
// removing a description or destroying the store never disturbs an
// armature that is already made; only new armatures can no longer be made
// by that name.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    // Drops every definition and the record of what was loaded (the sprite
    // frames and pictures stay in their caches).
    static void destroyInstance();

    // Reads the description (once per path) and loads the sheets it lists.
    // False, with a log line, when the description cannot be used.
    bool addArmatureFileInfo(const std::string& descriptionPath);
    // Reads the description (once per path) and loads this one sheet; the
    // game calls it once per sheet with the same description. The sheets
    // the description lists itself are not loaded by this form.
    bool addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& descriptionPath);
    // Takes out what the loads of this description brought: its armature
    // definition, and the sheets' frames and pictures from the sprite-frame
    // and texture caches. The key is the text given to the load; an
    // unknown one does nothing.
    void removeArmatureFileInfo(const std::string& descriptionPath);

    // None when no loaded description defines it.
    std::shared_ptr<const ArmatureData> getArmatureData(const std::string& name) const;
    bool isArmatureFileInfoLoaded(const std::string& descriptionPath) const;
    size_t getArmatureCount() const { return _armatures.size(); }

private:
    ArmatureDataManager() = default;
    struct FileInfo {
        std::shared_ptr<const ArmatureData> data;
        std::vector<ArmatureData::Sheet> sheets;
    };
    // The file's record, reading it on first use; none when it is unusable.
    FileInfo* registerDescription(const std::string& descriptionPath);
    void loadSheet(FileInfo& info, const ArmatureData::Sheet& sheet);

    std::map<std::string, FileInfo> _files;
    std::map<std::string, std::shared_ptr<const ArmatureData>> _armatures;
};

}  // namespace kiln
