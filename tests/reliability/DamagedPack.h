#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

// A copy of an asset folder with its files damaged one way, for runs of the
// game on what a broken download or a full disk leaves behind. Hidden files
// (the generator's marker) are copied but never damaged.
class DamagedPack {
public:
    enum class Damage {
        HALVED,              // every file cut to half its length
        EMPTIED,             // every file emptied
        RANDOM_PICTURES,     // every picture replaced by as many random bytes
        RANDOM_TEXTS,        // every text file (plist, XML, JSON, CSV) likewise
        HALF_DELETED,        // half of the files, drawn from the seed, deleted
        OTHER_HALF_DELETED,  // the files that HALF_DELETED keeps, deleted
    };

    static const char* name(Damage damage);
    static bool deletes(Damage damage)
    {
        return damage == Damage::HALF_DELETED || damage == Damage::OTHER_HALF_DELETED;
    }

    // Copies `source` to `folder` (which must not exist) and damages the
    // copy. False when the copy could not be made.
    bool make(const std::string& source, const std::string& folder, Damage damage, uint64_t seed);
    // A copy without the given files.
    bool makeWithout(const std::string& source, const std::string& folder, const std::set<std::string>& gone);

    // Paths relative to the folder.
    const std::set<std::string>& files() const { return _files; }
    const std::set<std::string>& damaged() const { return _damaged; }
    const std::set<std::string>& deleted() const { return _deleted; }

    static bool isPicture(const std::string& path);
    // Text: valid UTF-8 with no control characters but tabs and line ends.
    static bool isText(const std::string& bytes);

private:
    // Copies the folder and lists its files (not the hidden ones), sorted.
    bool copy(const std::string& source, const std::string& folder, std::vector<std::string>& files);
    bool remove(const std::string& folder, const std::vector<std::string>& files);

    std::set<std::string> _files;
    std::set<std::string> _damaged;
    std::set<std::string> _deleted;
};
