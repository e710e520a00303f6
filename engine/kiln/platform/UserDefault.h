#pragma once
#include <string>

#include "kiln/platform/Value.h"

namespace kiln {

// The game's stored settings: a few typed values by key.
//
// Every set is durable at once: the whole store is written to its file (an
// XML property list, "UserDefault.xml" in the writable folder) through an
// atomic replace, so a value set before a crash is never lost and a crash in
// the middle of a write leaves the previous file intact. flush() only
// retries a write that failed, so it costs nothing otherwise. Setting a
// value that is already stored writes nothing.
//
// Values keep their type in the file. A get of another type converts the way
// Value does (a stored string "12" reads as the int 12). A file that cannot
// be read is logged and the store starts empty; the first write moves it to
// "<file>.bad" (replacing an older one) before it writes the new file, so
// nothing of it is written over. Loading removes the "<file>.tmp-XXXXXX"
// temporaries that a write killed half-way leaves behind.
//
// Every set call, changed or not, is traced as "setting" {"key", "value"}.
class UserDefault {
public:
    static UserDefault* getInstance();
    static void destroyInstance();

    // The file to use instead of the default one; "" goes back to the
    // default. A running store switches to it and reads it.
    static void setFilePath(const std::string& path);
    static std::string getFilePath();

    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key) const { return _values.count(key) != 0; }
    void deleteValueForKey(const std::string& key);

    void flush();

private:
    UserDefault();
    void load();
    void set(const std::string& key, Value value);
    void save();
    void removeLeftoverTemporaries() const;
    // Renames the unreadable file to "<file>.bad"; false when it could not.
    bool keepUnreadableFileAside();
    static std::string resolvedFilePath();

    static constexpr const char* kUnreadableSuffix = ".bad";

    ValueMap _values;
    std::string _path;
    bool _dirty = false;
    bool _unreadable = false;  // the file exists and did not parse
};

}  // namespace kiln
