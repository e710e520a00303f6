#pragma once
#include <memory>
#include <string>

#include "kiln/armature/ArmatureData.h"

namespace kiln {

// Reads an armature description (docs/armature-format.md). A file that is
// not JSON, or has no armature name, gives none; a part that makes no sense
// (a bone without a name, a keyframe of an unknown bone, a value of the
// wrong type) is logged and left out or given its default, and the rest is
// kept.
class ArmatureFileParser {
public:
    // `descriptionPath` names the file in log lines and is where the file's
    // own relative paths (sheets, pictures) are taken from.
    static std::shared_ptr<ArmatureData> parse(const std::string& text, const std::string& descriptionPath);
    // Reads the file through the file utilities first.
    static std::shared_ptr<ArmatureData> parseFile(const std::string& descriptionPath);

    // The folder part of a path, with its trailing '/' ("" for a bare name).
    static std::string folderOf(const std::string& path);
};

}  // namespace kiln
