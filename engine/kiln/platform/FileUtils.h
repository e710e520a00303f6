#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "kiln/platform/Value.h"

namespace kiln {

// Finding, reading and writing the game's files.
//
// Names are looked up in this order: the asset root, then the search paths
// in the order they were added. setSearchPaths replaces the whole list, the
// asset root's implicit first place included. A relative search path lives
// under the asset root ("res/" is <asset root>/res/); "" stands for the
// asset root itself. An absolute name is taken as it is.
//
// Reads that fail (missing or unreadable files) are logged and give an empty
// result. Writes are atomic: the content goes to a temporary file in the
// same folder, is synced, and then renamed over the target, so a reader (or
// the next launch after a crash) sees either the old file or the new one.
//
// Lookups may come from loader threads; the state is guarded by a lock.
class FileUtils {
public:
    static FileUtils* getInstance();
    // Forgets every setting; the next getInstance starts afresh.
    static void destroyInstance();

    // Defaults to the current directory at creation.
    void setAssetRoot(const std::string& dir);
    std::string getAssetRoot() const;

    // Appends behind the other search paths, or with `front` ahead of them
    // (still behind the asset root). A path already in the list is not added
    // twice.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    // The folders that are searched, in order, as full paths ending in '/'.
    std::vector<std::string> getSearchPaths() const;

    // The full path of the first match, or "" when there is none. Matches are
    // remembered until the search paths change or purgeCachedEntries.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;
    bool isDirectoryExist(const std::string& path) const;
    void purgeCachedEntries();

    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // The per-user data folder, ending in '/' and created when first asked:
    // $XDG_DATA_HOME/bakewise/, else ~/.local/share/bakewise/. Always an
    // absolute path, so files in it are never looked up through the search
    // paths. The first ask after a (re)setting sweeps out the temporaries of
    // killed writes.
    std::string getWritablePath() const;
    // A relative folder is taken from the working directory at this call.
    void setWritablePath(const std::string& dir);

    // `fullPath` is used as given (a relative path is relative to the
    // working directory). False, with a log line, when the write failed; the
    // previous content is then untouched.
    bool writeStringToFile(const std::string& content, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;

    // Property lists, found like any other file.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;

    // A write that is killed half-way leaves its temporary behind: a file
    // "<name>.tmp-XXXXXX" (six letters or digits) beside the target. This
    // makes an empty one, unique, for writers of their own (pictures) that
    // then rename it over the target; "" when none can be made.
    static std::string createTemporaryFor(const std::string& fullPath);
    // Removes such temporaries from the folder (only those of the named file
    // when one is given) and logs each; how many. The writable folder is
    // swept once when it is first used, so the next start leaves none.
    static int removeLeftoverTemporaries(const std::string& folder, const std::string& fileName = "");

    // Creates the folder and its missing parents; true when it exists after.
    bool createDirectory(const std::string& path) const;
    // True when the file was removed.
    bool removeFile(const std::string& path);

    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

private:
    FileUtils();
    std::vector<std::string> searchFoldersLocked() const;
    bool writeBytes(const void* bytes, size_t size, const std::string& fullPath) const;
    bool readFile(const std::string& filename, std::string& out) const;

    mutable std::mutex _mutex;
    std::string _assetRoot;
    // As given; resolved against the asset root at lookup.
    std::vector<std::string> _searchPaths;
    bool _searchPathsReplaced = false;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
    mutable std::string _writablePath;
    mutable bool _writablePathReady = false;
};

}  // namespace kiln
