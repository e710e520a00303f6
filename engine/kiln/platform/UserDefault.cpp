/*
 * Keeps typed settings in a map in memory and mirrors them to a property-list file. The single
 * instance loads the file when it is created and again when the path is changed. Getters read only
 * the map, while the typed setters meet in set(), which traces, compares, stores and saves. Two
 * flags steer saving: _dirty marks a write that failed and is to be retried, and _unreadable marks
 * a file that must be moved aside before anything is written in its place.
 */
#include "kiln/platform/UserDefault.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/PlistParser.h"

namespace kiln {
namespace {

// Owns the one store. Callers that only want to know whether it exists test this slot, because
// getInstance() would create the store and read the file.
std::unique_ptr<UserDefault>& instanceSlot()
{
    static std::unique_ptr<UserDefault> instance;
    return instance;
}

std::string& filePathOverride()
{
    static std::string path;
    return path;
}

// The stored value as the trace shows it: a float as the short number it was
// set to (0.1, not 0.10000000149011612).
nlohmann::json traceValue(const Value& value)
{
    switch (value.getType()) {
    case Value::Type::BOOLEAN: return value.asBool();
    case Value::Type::INTEGER: return value.asInt();
    case Value::Type::FLOAT: {
        // asString gives the shortest text that identifies the float, and reading that text as a
        // double gives 0.1 for 0.1f. d starts as the plainly widened value, which remains if the
        // text does not parse.
        std::string text = value.asString();
        double d = value.asDouble();
        std::from_chars(text.data(), text.data() + text.size(), d);
        return d;
    }
    case Value::Type::DOUBLE: return value.asDouble();
    case Value::Type::STRING: return value.asString();
    default: return nullptr;
    }
}

}  // namespace

UserDefault* UserDefault::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new UserDefault());
    return slot.get();
}

void UserDefault::destroyInstance() { instanceSlot().reset(); }

// With no store yet, only the override is remembered, and the first getInstance() reads from it.
void UserDefault::setFilePath(const std::string& path)
{
    filePathOverride() = path;
    if (auto& slot = instanceSlot())
        slot->load();
}

std::string UserDefault::getFilePath()
{
    // A running store answers with the path it resolved at load time, so a later change of working
    // directory does not alter the answer.
    if (auto& slot = instanceSlot())
        return slot->_path;
    return resolvedFilePath();
}

std::string UserDefault::resolvedFilePath()
{
    const std::string& path = filePathOverride();
    if (path.empty())
        return FileUtils::getInstance()->getWritablePath() + "UserDefault.xml";
    if (FileUtils::isAbsolutePath(path))
        return path;
    // A relative file is relative to the working directory, never looked up
    // through the asset search paths.
    std::error_code ec;
    // The error_code overload reports failure without throwing; the path is then used as it was
    // given.
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.string();
}

UserDefault::UserDefault() { load(); }

void UserDefault::load()
{
    // The path comes first because the clean-up below works from _path. The map and both flags are
    // reset before the early returns, so nothing of a previously loaded file survives a switch to
    // a missing or unreadable one.
    _path = resolvedFilePath();
    _values.clear();
    _dirty = false;
    _unreadable = false;
    removeLeftoverTemporaries();
    FileUtils* files = FileUtils::getInstance();
    // No file yet is the normal first launch, not an error.
    if (!files->isFileExist(_path))
        return;
    std::string content = files->getStringFromFile(_path);
    Value root = PlistParser::parse(content, _path);
    if (root.getType() != Value::Type::MAP) {
        log("UserDefault: %s is unreadable; starting with no stored settings (the file is kept as %s%s at "
            "the first change)",
            _path.c_str(), _path.c_str(), kUnreadableSuffix);
        // Loading leaves the bad file where it is. Since _dirty stays false, flush() does not
        // touch it either; only a change that reaches save() moves it.
        _unreadable = true;
        return;
    }
    _values = root.asValueMap();
}

void UserDefault::removeLeftoverTemporaries() const
{
    // A write goes through a temporary and a rename; a kill in between
    // leaves the temporary behind. The file may lie outside the writable
    // folder, so its own are looked for here.
    const std::filesystem::path file(_path);
    // A bare file name has an empty parent path, so "." stands for its folder.
    FileUtils::removeLeftoverTemporaries(file.has_parent_path() ? file.parent_path().string() : std::string("."),
                                         file.filename().string());
}

bool UserDefault::keepUnreadableFileAside()
{
    // What could not be read is kept for a person to look at, never written
    // over; an older copy makes room for it.
    const std::string aside = _path + kUnreadableSuffix;
    // rename replaces an existing target in one step, and both names share a folder, so no copying
    // between file systems is involved.
    if (std::rename(_path.c_str(), aside.c_str()) == 0) {
        log("UserDefault: the unreadable %s was moved to %s", _path.c_str(), aside.c_str());
        return true;
    }
    // The file has vanished since it was loaded, so there is nothing left to keep and the save may
    // go on.
    if (errno == ENOENT)
        return true;
    log("UserDefault: cannot move the unreadable %s to %s: %s; settings not saved", _path.c_str(), aside.c_str(),
        std::strerror(errno));
    return false;
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const
{
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second.asBool();
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const
{
    // The default stands in only for a missing key. A stored value that does not convert gives
    // Value's own zero: with "abc" stored, a default of 5 is not used and the result is 0.
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second.asInt();
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const
{
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second.asFloat();
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const
{
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second.asDouble();
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& defaultValue) const
{
    auto it = _values.find(key);
    return it == _values.end() ? defaultValue : it->second.asString();
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Value(value)); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value)
{
    set(key, Value(value));
}

void UserDefault::set(const std::string& key, Value value)
{
    Trace* trace = Trace::getInstance();
    // Tracing comes before the comparison below, so setting an equal value is still reported. The
    // listener test spares building the event when nobody receives it.
    if (trace->hasListeners())
        trace->emit("setting", {{"key", key}, {"value", traceValue(value)}});
    auto it = _values.find(key);
    // Equality includes the type, so replacing the int 1 with the bool true does write. While
    // _dirty is set, even an equal value goes on to save(), which retries the failed write.
    if (it != _values.end() && it->second == value && !_dirty)
        return;
    _values.insert_or_assign(key, std::move(value));
    save();
}

void UserDefault::deleteValueForKey(const std::string& key)
{
    // Deleting an absent key leaves the file alone, and deletions are not traced.
    if (_values.erase(key) != 0)
        save();
}

void UserDefault::save()
{
    if (_unreadable) {
        // If the move fails, _unreadable stays set and nothing is written. The change remains
        // visible to the getters, and _dirty lets the next set or flush() try both steps again.
        _unreadable = !keepUnreadableFileAside();
        if (_unreadable) {
            _dirty = true;
            return;
        }
    }
    _dirty = !FileUtils::getInstance()->writeValueMapToFile(_values, _path);
    if (_dirty)
        log("UserDefault: settings not saved; flush() will try again");
}

void UserDefault::flush()
{
    if (_dirty)
        save();
}

}  // namespace kiln
