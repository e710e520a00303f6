/*
 * Resolves file names to full paths through an ordered list of folders, reads whole files within a
 * size limit, and replaces files by renaming a finished temporary over them. Readers go through
 * fullPathForFilename and its cache, while writers take the path as it is. One lock guards the
 * settings and the cache; it is not recursive, so code that holds it may call only helpers that do
 * not take it. File contents are read and written with that lock released. A second lock guards
 * the creation and destruction of the shared instance.
 */
#include "kiln/platform/FileUtils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "kiln/base/Log.h"
#include "kiln/platform/PlistParser.h"
#include "kiln/platform/ReadLimits.h"

namespace kiln {
namespace {

// Temporaries of atomic writes: "<file>.tmp-XXXXXX".
constexpr const char* kTemporaryInfix = ".tmp-";

std::unique_ptr<FileUtils>& instanceSlot()
{
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

std::mutex& instanceMutex()
{
    static std::mutex m;
    return m;
}

// The empty string stays empty, since a search path of "" must resolve to the asset root itself
// and not to "/".
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string currentDirectory()
{
    std::error_code ec;
    auto cwd = std::filesystem::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

bool isRegularFile(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/')
        return pw->pw_dir;
    return "/tmp";
}

std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME must be absolute; a relative value is ignored.
    std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : homeDirectory() + "/.local/share";
    return withSlash(base) + "bakewise/";
}

// "/a/b" gives "/a", "/b" gives "/" and a bare "b" gives ".", so syncFolder has a folder to open
// in each case.
std::string parentFolder(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes a finished rename survive a power cut. Best effort: some file
// systems refuse to sync a folder, and the data itself is already synced.
void syncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileUtils* FileUtils::getInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    auto& slot = instanceSlot();
    if (!slot)
        slot.reset(new FileUtils());
    return slot.get();
}

// Deletes the object, so pointers obtained from getInstance earlier must not be used afterwards.
void FileUtils::destroyInstance()
{
    std::lock_guard<std::mutex> lock(instanceMutex());
    instanceSlot().reset();
}

FileUtils::FileUtils() : _assetRoot(currentDirectory()) {}

void FileUtils::setAssetRoot(const std::string& dir)
{
    std::string root;
    if (dir.empty())
        root = currentDirectory();
    else if (isAbsolutePath(dir))
        root = withSlash(dir);
    else
        root = currentDirectory() + withSlash(dir);
    std::lock_guard<std::mutex> lock(_mutex);
    _assetRoot = root;
    // Cached paths were built from the previous root and would still point there.
    _fullPathCache.clear();
}

std::string FileUtils::getAssetRoot() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _assetRoot;
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string entry = withSlash(path);
    std::lock_guard<std::mutex> lock(_mutex);
    // Compared after the slash is added, so "res" and "res/" are one entry. An entry that is
    // present keeps its place, even when front is asked for.
    if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) != _searchPaths.end())
        return;
    if (front)
        _searchPaths.insert(_searchPaths.begin(), entry);
    else
        _searchPaths.push_back(entry);
    // A folder put ahead may now hold an earlier match for a name already cached.
    _fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(_mutex);
    _searchPaths.clear();
    for (const auto& path : paths) {
        std::string entry = withSlash(path);
        if (std::find(_searchPaths.begin(), _searchPaths.end(), entry) == _searchPaths.end())
            _searchPaths.push_back(entry);
    }
    // From here on the asset root is searched only if the list holds an entry that resolves to it,
    // such as "".
    _searchPathsReplaced = true;
    _fullPathCache.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return searchFoldersLocked();
}

// The caller must hold _mutex. Duplicates are dropped again after resolving: with the asset root
// "/g/", the entries "res/" and "/g/res/" are different strings but one folder.
std::vector<std::string> FileUtils::searchFoldersLocked() const
{
    std::vector<std::string> folders;
    auto add = [&folders](const std::string& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    };
    if (!_searchPathsReplaced)
        add(_assetRoot);
    for (const auto& entry : _searchPaths)
        add(isAbsolutePath(entry) ? entry : _assetRoot + entry);
    return folders;
}

std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty())
        return {};
    if (isAbsolutePath(filename))
        return isRegularFile(filename) ? filename : std::string();

    std::lock_guard<std::mutex> lock(_mutex);
    auto cached = _fullPathCache.find(filename);
    // A hit is returned without looking at the disk, so a file deleted by other means is still
    // reported until the cache is cleared.
    if (cached != _fullPathCache.end())
        return cached->second;
    for (const auto& folder : searchFoldersLocked()) {
        std::string candidate = folder + filename;
        if (isRegularFile(candidate)) {
            // Only matches are remembered: a file that appears later is
            // still found.
            _fullPathCache.emplace(filename, candidate);
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    return !fullPathForFilename(filename).empty();
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    // The folders are copied under the lock and examined after it is released.
    std::vector<std::string> candidates;
    if (isAbsolutePath(path)) {
        candidates.push_back(path);
    } else {
        std::lock_guard<std::mutex> lock(_mutex);
        for (const auto& folder : searchFoldersLocked())
            candidates.push_back(folder + path);
    }
    for (const auto& candidate : candidates) {
        struct stat st;
        if (::stat(candidate.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return true;
    }
    return false;
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _fullPathCache.clear();
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const
{
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        log("FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        log("FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    // Measured on the open descriptor, so the size belongs to the very file that is read.
    if (!ReadLimits::fileSizeAllowed(fileno(file), path, "FileUtils")) {
        std::fclose(file);
        return false;
    }
    char buffer[64 * 1024];
    size_t n;
    // The limit holds for what is read too: a file that grows meanwhile, or
    // one whose size stat cannot tell (a device, a pipe), stops there.
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0 && out.size() <= ReadLimits::kMaxFileBytes)
        out.append(buffer, n);
    // The loop can overshoot the limit by at most one buffer before it stops; such content counts
    // as a failure and is discarded whole, not cut short.
    bool failed = std::ferror(file) != 0 || out.size() > ReadLimits::kMaxFileBytes;
    std::fclose(file);
    if (failed) {
        log("FileUtils: error while reading %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string content;
    readFile(filename, content);
    return content;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string content;
    if (!readFile(filename, content))
        return {};
    return std::vector<uint8_t>(content.begin(), content.end());
}

std::string FileUtils::getWritablePath() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    if (!_writablePathReady) {
        if (_writablePath.empty())
            _writablePath = defaultWritablePath();
        // Both helpers run with _mutex held, so neither may lock it. The sweep comes before the
        // path is handed out, so it does not hit temporaries made by callers who got the folder
        // here.
        createDirectory(_writablePath);
        removeLeftoverTemporaries(_writablePath);
        _writablePathReady = true;
    }
    return _writablePath;
}

void FileUtils::setWritablePath(const std::string& dir)
{
    // Made absolute now, against the working directory of this moment: a
    // relative writable path would otherwise be looked up through the asset
    // search paths when read back, and follow later changes of directory.
    std::string path = dir;
    // An empty path is left as it is; getWritablePath then fills in the default.
    if (!path.empty() && !isAbsolutePath(path)) {
        std::error_code ec;
        std::filesystem::path absolute = std::filesystem::absolute(path, ec);
        if (!ec)
            path = absolute.lexically_normal().string();
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _writablePath = withSlash(path);
    _writablePathReady = false;
}

std::string FileUtils::createTemporaryFor(const std::string& fullPath)
{
    std::string path = fullPath + kTemporaryInfix + "XXXXXX";
    // mkstemp creates the file and overwrites the six X characters in the string, so the unique
    // name is what is returned. The file stays after the close and keeps the name taken.
    int fd = ::mkstemp(path.data());
    if (fd < 0) {
        log("FileUtils: cannot make a temporary beside %s: %s", fullPath.c_str(), std::strerror(errno));
        return std::string();
    }
    ::close(fd);
    return path;
}

// Walks the folder without descending into subfolders. A folder that cannot be opened leaves ec
// set, so the loop does not run and the result is 0.
int FileUtils::removeLeftoverTemporaries(const std::string& folder, const std::string& fileName)
{
    namespace fs = std::filesystem;
    const std::string infix = kTemporaryInfix;
    int removed = 0;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : fs::path(folder), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "<file>.tmp-" and six letters or digits, after a name of its own.
        const size_t at = name.size() >= infix.size() + 7 ? name.size() - infix.size() - 6 : std::string::npos;
        // For "save.tmp-a1B2c3" of 15 characters, at is 15 - 5 - 6 = 4, where the infix starts. A
        // name needs 12 characters, so ".tmp-a1B2c3" alone is no match.
        if (at == std::string::npos || name.compare(at, infix.size(), infix) != 0)
            continue;
        // Comparing the length as well keeps "b" from matching the temporaries of "bc".
        if (!fileName.empty() && (at != fileName.size() || name.compare(0, at, fileName) != 0))
            continue;
        bool random = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + infix.size()), name.end(),
                                  [](unsigned char c) { return std::isalnum(c) != 0; });
        std::error_code typeError;
        if (!random || !it->is_regular_file(typeError))
            continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError)) {
            log("FileUtils: removed %s, left over from an interrupted write", it->path().c_str());
            ++removed;
        }
    }
    return removed;
}

bool FileUtils::writeStringToFile(const std::string& content, const std::string& fullPath) const
{
    return writeBytes(content.data(), content.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const
{
    return writeBytes(data.data(), data.size(), fullPath);
}

// The order matters: write, sync, close, rename, then sync the folder. Renaming before the data is
// synced could leave the target name on incomplete data after a power cut. A failure before the
// rename skips it, so the target keeps its old content.
bool FileUtils::writeBytes(const void* bytes, size_t size, const std::string& fullPath) const
{
    if (fullPath.empty() || fullPath.back() == '/') {
        log("FileUtils: cannot write to \"%s\": not a file path", fullPath.c_str());
        return false;
    }
    // In the target's own folder, because rename cannot cross file systems.
    std::string tempPath = fullPath + kTemporaryInfix + "XXXXXX";
    int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(errno));
        return false;
    }
    // Keep the permissions of the file being replaced.
    struct stat st;
    // mkstemp gives the file mode 0600, which the rename would carry over to the target. fchmod is
    // not subject to the umask, so a new file gets exactly 0644.
    mode_t mode = (::stat(fullPath.c_str(), &st) == 0) ? (st.st_mode & 07777) : 0644;
    ::fchmod(fd, mode);

    const char* p = static_cast<const char*>(bytes);
    size_t left = size;
    // Holds the first errno met, since later calls, unlink and log among them, may overwrite
    // errno.
    int error = 0;
    // write may take fewer bytes than asked, so the loop advances by what it took. A size of 0
    // skips it and produces an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // Closed after an error too, and an earlier error is not replaced.
    if (::close(fd) != 0 && !error)
        error = errno;
    if (!error && ::rename(tempPath.c_str(), fullPath.c_str()) != 0)
        error = errno;
    if (error) {
        ::unlink(tempPath.c_str());
        log("FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(error));
        return false;
    }
    syncFolder(parentFolder(fullPath));
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    std::string content;
    if (!readFile(filename, content))
        return {};
    return PlistParser::parseValueMap(content, filename);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    std::string content;
    if (!readFile(filename, content))
        return {};
    return PlistParser::parseValueVector(content, filename);
}

bool FileUtils::writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const
{
    return writeStringToFile(PlistParser::writeValueMap(map), fullPath);
}

bool FileUtils::writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const
{
    return writeStringToFile(PlistParser::writeValueVector(vector), fullPath);
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty())
        return false;
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // create_directories reports a folder that was there already as not created, so the answer
    // comes from looking at the path. An ordinary file of that name gives false.
    if (std::filesystem::is_directory(path, ec))
        return true;
    log("FileUtils: cannot create the folder %s", path.c_str());
    return false;
}

bool FileUtils::removeFile(const std::string& path)
{
    if (::unlink(path.c_str()) != 0) {
        log("FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    // Several names can lead to one path: with the folders "/g/" and "/g/res/", both "res/a" and
    // "a" can map to "/g/res/a". The whole cache is therefore searched by value.
    for (auto it = _fullPathCache.begin(); it != _fullPathCache.end();) {
        if (it->second == path)
            it = _fullPathCache.erase(it);
        else
            ++it;
    }
    return true;
}

}  // namespace kiln
