/*
 * Turns the JSON text of an armature description into an ArmatureData. parseFile fetches the text
 * and hands it to parse, which returns null for text nested too deep, text that is not JSON, a
 * root that is no object and a missing armature name. Past that point a Reader walks the tree,
 * logs what it cannot use and carries on. Bones must be filled before movements, because keyframes
 * are matched to bones already stored and checked against their display slots.
 */
#include "kiln/armature/ArmatureFileParser.h"

#include <algorithm>
#include <cmath>
#include <set>

#include <nlohmann/json.hpp>

#include "kiln/base/Log.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/ReadLimits.h"

namespace kiln {
namespace {

using nlohmann::json;

// Reading context: names the file and the part in every complaint.
struct Reader {
    // A reference, so the path string must outlive the reader; parse keeps its reader on the
    // stack, within the life of its argument.
    const std::string& file;
    // Put in front of relative sheet and picture paths; it ends in '/' or is empty, so plain
    // joining works.
    std::string folder;

    void complain(const std::string& where, const std::string& what) const
    {
        log("armature file %s: %s: %s", file.c_str(), where.c_str(), what.c_str());
    }

    // A missing key gives the fallback silently, while a present value of the wrong type, null
    // included, is logged first. Whole and fractional JSON numbers both pass.
    float number(const json& obj, const char* key, float fallback, const std::string& where) const
    {
        auto it = obj.find(key);
        if (it == obj.end())
            return fallback;
        if (!it->is_number()) {
            complain(where, std::string("\"") + key + "\" is not a number");
            return fallback;
        }
        return it->get<float>();
    }

    int integer(const json& obj, const char* key, int fallback, const std::string& where) const
    {
        auto it = obj.find(key);
        if (it == obj.end())
            return fallback;
        if (!it->is_number()) {
            complain(where, std::string("\"") + key + "\" is not a number");
            return fallback;
        }
        // A number no int holds (a frame of 1e300) is as wrong as a word.
        const double value = it->get<double>();
        // Tested as a double before the cast, since converting a value outside int's range is
        // undefined in C++. The bounds lie one past int's limits and are excluded, so 2147483647.5
        // still passes and is cut to 2147483647. The negated form turns NaN away too.
        if (!(value > -2147483649.0 && value < 2147483648.0)) {
            complain(where, std::string("\"") + key + "\" is out of range");
            return fallback;
        }
        return static_cast<int>(value);
    }

    bool boolean(const json& obj, const char* key, bool fallback, const std::string& where) const
    {
        auto it = obj.find(key);
        if (it == obj.end())
            return fallback;
        if (!it->is_boolean()) {
            complain(where, std::string("\"") + key + "\" is not true or false");
            return fallback;
        }
        return it->get<bool>();
    }

    std::string text(const json& obj, const char* key, const std::string& where) const
    {
        auto it = obj.find(key);
        // Null counts as absent here and is not logged, unlike in the number and boolean readers.
        // Callers cannot tell a missing text from an empty one and treat both as not given.
        if (it == obj.end() || it->is_null())
            return "";
        if (!it->is_string()) {
            complain(where, std::string("\"") + key + "\" is not a string");
            return "";
        }
        return it->get<std::string>();
    }

    // An array member, or an empty one (logged when present but wrong).
    const json& array(const json& obj, const char* key, const std::string& where) const
    {
        // Static because the function returns a reference: callers loop over the result, and a
        // local empty list would be gone by then.
        static const json empty = json::array();
        auto it = obj.find(key);
        if (it == obj.end())
            return empty;
        if (!it->is_array()) {
            complain(where, std::string("\"") + key + "\" is not a list");
            return empty;
        }
        return *it;
    }

    // Position, scale, rotation and opacity, each falling back on `base`.
    BonePose pose(const json& obj, const BonePose& base, const std::string& where) const
    {
        BonePose p;
        p.x = number(obj, "x", base.x, where);
        p.y = number(obj, "y", base.y, where);
        // NaN marks "no common scale given", as no JSON number can be NaN.
        float both = number(obj, "scale", std::nanf(""), where);
        // NaN differs from itself, so this is false when "scale" was absent or not a number. A
        // single axis wins over the common scale, which wins over the base: scale 2 with scaleX 3
        // gives scaleX 3 and scaleY 2.
        bool hasBoth = both == both;
        p.scaleX = number(obj, "scaleX", hasBoth ? both : base.scaleX, where);
        p.scaleY = number(obj, "scaleY", hasBoth ? both : base.scaleY, where);
        p.rotation = number(obj, "rotation", base.rotation, where);
        p.opacity = std::clamp(number(obj, "opacity", base.opacity, where), 0.0f, 255.0f);
        return p;
    }

    // A display that cannot be read still comes back as an empty one, so it keeps its slot and the
    // numbers of the displays after it do not shift. When both "frame" and "image" are given, the
    // frame is used.
    DisplayData display(const json& obj, const std::string& where) const
    {
        DisplayData d;
        if (!obj.is_object()) {
            complain(where, "a display is not an object; left empty");
            return d;
        }
        std::string frame = text(obj, "frame", where);
        std::string image = text(obj, "image", where);
        if (!frame.empty()) {
            d.kind = DisplayData::Kind::FRAME;
            d.name = frame;
        } else if (!image.empty()) {
            d.kind = DisplayData::Kind::IMAGE;
            d.name = FileUtils::isAbsolutePath(image) ? image : folder + image;
        }
        return d;
    }

    // Fills data.bones in file order. A bone is stored at the end of its turn, so the parent
    // lookup sees earlier bones and nothing later, which also rules out cycles. For arm then hand,
    // hand may hang from arm, but an arm naming hand loses its parent.
    void bones(const json& root, ArmatureData& data) const
    {
        std::set<std::string> seen;
        const json& list = array(root, "bones", "armature");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& b = list[i];
            std::string where = "bone " + std::to_string(i);
            if (!b.is_object()) {
                complain(where, "not an object; left out");
                continue;
            }
            BoneData bone;
            bone.name = text(b, "name", where);
            if (bone.name.empty()) {
                complain(where, "no name; left out");
                continue;
            }
            where = "bone \"" + bone.name + "\"";
            if (!seen.insert(bone.name).second) {
                complain(where, "named twice; the second is left out");
                continue;
            }
            bone.parent = text(b, "parent", where);
            if (!bone.parent.empty() && (bone.parent == bone.name || !data.findBone(bone.parent))) {
                complain(where, "parent \"" + bone.parent + "\" is not an earlier bone; hung from the armature");
                bone.parent.clear();
            }
            bone.zOrder = integer(b, "z", 0, where);
            bone.rest = pose(b, BonePose(), where);
            for (const json& d : array(b, "displays", where))
                bone.displays.push_back(display(d, where));
            // Without a "display" key the first slot is shown, or none when there are no slots.
            // With two displays the accepted values are -1, 0 and 1; 2 is logged and becomes -1.
            bone.displayIndex = integer(b, "display", bone.displays.empty() ? -1 : 0, where);
            if (bone.displayIndex >= static_cast<int>(bone.displays.size()) || bone.displayIndex < -1) {
                complain(where, "display " + std::to_string(bone.displayIndex) + " does not exist; none shown");
                bone.displayIndex = -1;
            }
            data.bones.push_back(std::move(bone));
        }
    }

    // Reads the keyframes of one bone in one movement. Bad keyframes are dropped singly; if none
    // is left the track comes back empty and the caller discards it.
    BoneTrack track(const std::string& boneName, const json& keys, const BoneData& bone, int duration,
                    const std::string& where) const
    {
        std::vector<BoneFrame> frames;
        std::set<int> taken;
        if (!keys.is_array()) {
            complain(where, "the keyframes of \"" + boneName + "\" are not a list; left out");
            return BoneTrack(boneName, {});
        }
        for (const json& k : keys) {
            if (!k.is_object()) {
                complain(where, "a keyframe of \"" + boneName + "\" is not an object; left out");
                continue;
            }
            BoneFrame f;
            f.frame = integer(k, "frame", 0, where);
            // Frames count from 0, so a movement of 10 frames takes keys 0 to 9.
            if (f.frame < 0 || f.frame >= duration) {
                complain(where, "keyframe " + std::to_string(f.frame) + " of \"" + boneName +
                                    "\" lies outside the movement; left out");
                continue;
            }
            if (!taken.insert(f.frame).second) {
                complain(where, "two keyframes " + std::to_string(f.frame) + " for \"" + boneName +
                                    "\"; the second is left out");
                continue;
            }
            // Values a keyframe leaves out come from the bone's rest pose, not from the keyframe
            // before it: with rest x 10, a key that sets rotation alone still has x 10.
            f.pose = pose(k, bone.rest, where);
            // The flag is raised when the key is present, which keeps "show slot 0" apart from a
            // keyframe that says nothing about displays.
            if (k.contains("display")) {
                f.setsDisplay = true;
                f.displayIndex = integer(k, "display", 0, where);
                if (f.displayIndex < -1 || f.displayIndex >= static_cast<int>(bone.displays.size())) {
                    complain(where, "keyframe " + std::to_string(f.frame) + " of \"" + boneName +
                                        "\" shows a display that does not exist; it hides the bone");
                    f.displayIndex = -1;
                }
            }
            f.tween = boolean(k, "tween", true, where);
            frames.push_back(f);
        }
        return BoneTrack(boneName, std::move(frames));
    }

    // Runs after bones, since tracks are looked up by bone name. data.bones no longer grows here,
    // so the BoneData pointers taken below stay valid.
    void movements(const json& root, ArmatureData& data) const
    {
        std::set<std::string> seen;
        const json& list = array(root, "movements", "armature");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& m = list[i];
            std::string where = "movement " + std::to_string(i);
            if (!m.is_object()) {
                complain(where, "not an object; left out");
                continue;
            }
            MovementData movement;
            movement.name = text(m, "name", where);
            if (movement.name.empty()) {
                complain(where, "no name; left out");
                continue;
            }
            where = "movement \"" + movement.name + "\"";
            if (!seen.insert(movement.name).second) {
                complain(where, "named twice; the second is left out");
                continue;
            }
            // A missing duration reads as 0 and so drops the movement. It is read before the
            // tracks and events because both are checked against it.
            movement.duration = integer(m, "duration", 0, where);
            if (movement.duration < 1) {
                complain(where, "duration must be at least 1 frame; left out");
                continue;
            }
            movement.loop = boolean(m, "loop", false, where);
            movement.speed = number(m, "speed", 1, where);
            if (!(movement.speed > 0)) {
                complain(where, "speed must be above 0; 1 is used");
                movement.speed = 1;
            }
            movement.blendFrames = std::max(0, integer(m, "blend", 0, where));

            auto bonesIt = m.find("bones");
            if (bonesIt != m.end() && !bonesIt->is_object()) {
                complain(where, "\"bones\" is not an object of bone names");
            } else if (bonesIt != m.end()) {
                for (auto it = bonesIt->begin(); it != bonesIt->end(); ++it) {
                    const BoneData* bone = data.findBone(it.key());
                    if (!bone) {
                        complain(where, "keyframes for unknown bone \"" + it.key() + "\"; left out");
                        continue;
                    }
                    BoneTrack t = track(it.key(), it.value(), *bone, movement.duration, where);
                    if (!t.empty())
                        movement.tracks.push_back(std::move(t));
                }
            }

            for (const json& e : array(m, "events", where)) {
                if (!e.is_object()) {
                    complain(where, "an event is not an object; left out");
                    continue;
                }
                FrameEvent ev;
                ev.frame = integer(e, "frame", 0, where);
                ev.name = text(e, "name", where);
                if (ev.name.empty() || ev.frame < 0 || ev.frame >= movement.duration) {
                    complain(where, "an event needs a name and a frame inside the movement; left out");
                    continue;
                }
                movement.events.push_back(ev);
            }
            // Orders events by frame while leaving those on the same frame in file order: frames
            // 5, 2, 5 become 2, 5, 5 with the first-written 5 still ahead. A plain sort would not
            // promise that.
            std::stable_sort(movement.events.begin(), movement.events.end(),
                             [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
            data.movements.push_back(std::move(movement));
        }
    }

    void sheets(const json& root, ArmatureData& data) const
    {
        for (const json& s : array(root, "sheets", "armature")) {
            if (!s.is_object()) {
                complain("sheets", "a sheet is not an object; left out");
                continue;
            }
            ArmatureData::Sheet sheet;
            sheet.plist = text(s, "plist", "sheets");
            sheet.image = text(s, "image", "sheets");
            if (sheet.plist.empty()) {
                complain("sheets", "a sheet without \"plist\"; left out");
                continue;
            }
            if (!FileUtils::isAbsolutePath(sheet.plist))
                sheet.plist = folder + sheet.plist;
            if (sheet.image.empty()) {
                // The picture beside the sheet, under the sheet's name.
                size_t dot = sheet.plist.rfind('.');
                size_t slash = sheet.plist.rfind('/');
                // A dot starts an extension only when it comes after the last slash.
                // "ui/hero.plist" gives "ui/hero.png", while "v1.2/hero" has its dot in the folder
                // and gives "v1.2/hero.png". The folder is already in the plist path, so it is not
                // added again.
                bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
                sheet.image = (hasExtension ? sheet.plist.substr(0, dot) : sheet.plist) + ".png";
            } else if (!FileUtils::isAbsolutePath(sheet.image)) {
                sheet.image = folder + sheet.image;
            }
            data.sheets.push_back(std::move(sheet));
        }
    }
};

}  // namespace

// Cuts after the last slash: "anim/hero.json" gives "anim/", and "hero.json" gives an empty
// string.
std::string ArmatureFileParser::folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::shared_ptr<ArmatureData> ArmatureFileParser::parse(const std::string& text, const std::string& descriptionPath)
{
    if (ReadLimits::jsonNesting(text) > ReadLimits::kMaxNestingDepth) {
        log("armature file %s: nests deeper than %d levels; refused", descriptionPath.c_str(),
            ReadLimits::kMaxNestingDepth);
        return nullptr;
    }
    // With exceptions off, a syntax error gives a discarded value, which the next check catches;
    // empty text ends there as well.
    json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        log("armature file %s: not readable JSON", descriptionPath.c_str());
        return nullptr;
    }
    if (!root.is_object()) {
        log("armature file %s: the top level is not an object", descriptionPath.c_str());
        return nullptr;
    }
    Reader reader{descriptionPath, folderOf(descriptionPath)};
    auto data = std::make_shared<ArmatureData>();
    data->name = reader.text(root, "armature", "armature");
    if (data->name.empty()) {
        log("armature file %s: no armature name", descriptionPath.c_str());
        return nullptr;
    }
    data->frameRate = reader.number(root, "frameRate", ArmatureData::kDefaultFrameRate, "armature");
    if (!(data->frameRate > 0)) {
        reader.complain("armature", "frameRate must be above 0; 60 is used");
        data->frameRate = ArmatureData::kDefaultFrameRate;
    }
    reader.sheets(root, *data);
    reader.bones(root, *data);
    reader.movements(root, *data);
    return data;
}

std::shared_ptr<ArmatureData> ArmatureFileParser::parseFile(const std::string& descriptionPath)
{
    FileUtils* files = FileUtils::getInstance();
    if (!files->isFileExist(descriptionPath)) {
        log("armature file %s: not found", descriptionPath.c_str());
        return nullptr;
    }
    std::string text = files->getStringFromFile(descriptionPath);
    return parse(text, descriptionPath);
}

}  // namespace kiln
