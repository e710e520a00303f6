/*
 * Answers the game's system-service calls with what a desktop process can do, and keeps a history
 * of them. Each service method first appends its name and arguments through record(). In the
 * recording form the logging and file work is then skipped, while the tablet, network and rating
 * answers come out the same in both forms. A picture goes from saveToAlbum to writeToAlbum, which
 * picks a free file name under getPicturesFolder(); the result goes to the trace and last to the
 * callback.
 */
#include "VKXInternalLibManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "DeviceInfo.h"
#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"
#include "kiln/image/Image.h"
#include "kiln/platform/FileUtils.h"
#include "kiln/platform/UserDefault.h"

namespace {

constexpr float kTabletDiagonal = 7.0f;
// The highest number the four digits in a file name can hold; once _0001 to _9999 are all taken,
// saving to that album fails.
constexpr int kMaxAlbumNumber = 9999;

// An empty path stays empty, so it remains relative instead of becoming the root folder "/".
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

// Failed saves are traced too: the path is empty if the save was refused before a file name was
// chosen, and the byte count is 0.
void traceAlbum(bool ok, const std::string& path, long long bytes)
{
    kiln::Trace* trace = kiln::Trace::getInstance();
    if (trace->hasListeners())
        trace->emit("album", {{"ok", ok}, {"path", path}, {"bytes", bytes}});
}

}  // namespace

VKXInternalLibManager* VKXInternalLibManager::getInstance()
{
    static VKXInternalLibManager instance;
    return &instance;
}

VKXInternalLibManager::~VKXInternalLibManager() = default;

void VKXInternalLibManager::record(const std::string& name, std::vector<std::string> args)
{
    _calls.push_back({name, std::move(args)});
}

bool VKXInternalLibManager::wasCalled(const std::string& name) const
{
    for (const Call& c : _calls)
        if (c.name == name)
            return true;
    return false;
}

void VKXInternalLibManager::popAlertDialog(const std::string& title, const std::string& message)
{
    record("popAlertDialog", {title, message});
    if (!_recording)
        kiln::log("VKXInternalLibManager: alert \"%s\": %s", title.c_str(), message.c_str());
}

bool VKXInternalLibManager::checkNetworkAvailable()
{
    record("checkNetworkAvailable");
    return false;
}

bool VKXInternalLibManager::isTablet()
{
    record("isTablet");
    return DeviceInfo::getDiagonal() >= kTabletDiagonal;
}

void VKXInternalLibManager::saveToAlbum(kiln::Image* image, const AlbumCallback& callback, const std::string& albumName)
{
    record("saveToAlbum", {albumName});
    bool ok;
    if (_recording) {
        // The image is not looked at here, so a test may pass null and still get the set answer.
        ok = _recordedAlbumAnswer;
    } else {
        std::string path;
        long long bytes = 0;
        ok = writeToAlbum(image, albumName, path, bytes);
        traceAlbum(ok, path, bytes);
    }
    // Runs last, so after a successful write the callback can already read getLastSavedPath(). An
    // empty callback is skipped because calling an empty std::function throws.
    if (callback)
        callback(ok);
}

bool VKXInternalLibManager::writeToAlbum(const kiln::Image* image, const std::string& albumName, std::string& path,
                                         long long& bytes)
{
    if (!image || image->isEmpty()) {
        kiln::log("VKXInternalLibManager: no picture to save to the album");
        return false;
    }
    std::string name = albumName.empty() ? std::string("Album") : albumName;
    // The name becomes both a folder and a file prefix: a slash would add folder levels, and "."
    // or ".." would lead to the pictures folder itself or its parent.
    if (name.find('/') != std::string::npos || name == "." || name == "..") {
        kiln::log("VKXInternalLibManager: album name \"%s\" refused", name.c_str());
        return false;
    }
    std::string folder = withSlash(getPicturesFolder()) + name + "/";
    kiln::FileUtils* files = kiln::FileUtils::getInstance();
    if (!files->createDirectory(folder)) {
        kiln::log("VKXInternalLibManager: cannot make the album folder \"%s\"", folder.c_str());
        return false;
    }
    // Gaps are filled: with _0001 and _0003 present, the next picture becomes _0002.
    for (int n = 1; n <= kMaxAlbumNumber; ++n) {
        char file[64];
        std::snprintf(file, sizeof file, "_%04d.png", n);
        std::string candidate = folder + name + file;
        std::error_code ec;
        if (std::filesystem::exists(candidate, ec))
            continue;
        // Set before the write, so that a failed write still traces the file it tried.
        path = candidate;
        if (!image->saveToPNG(candidate)) {
            kiln::log("VKXInternalLibManager: cannot save the picture to \"%s\"", candidate.c_str());
            return false;
        }
        bytes = static_cast<long long>(std::filesystem::file_size(candidate, ec));
        // On an error file_size gives the largest unsigned value, so the count is put to 0; the
        // picture still counts as saved.
        if (ec)
            bytes = 0;
        _lastSavedPath = candidate;
        kiln::log("VKXInternalLibManager: saved %lld bytes to \"%s\"", bytes, candidate.c_str());
        return true;
    }
    kiln::log("VKXInternalLibManager: the album \"%s\" is full", folder.c_str());
    return false;
}

void VKXInternalLibManager::rateUs()
{
    record("rateUs");
    if (_recording)
        return;
    kiln::log("VKXInternalLibManager: rate us (no store page on the desktop)");
    kiln::Trace* trace = kiln::Trace::getInstance();
    if (trace->hasListeners())
        trace->emit("rate");
}

void VKXInternalLibManager::sendEmail(const std::string& subject, const std::string& body)
{
    record("sendEmail", {subject, body});
    if (!_recording)
        kiln::log("VKXInternalLibManager: e-mail \"%s\" not sent (no mail on the desktop)", subject.c_str());
}

void VKXInternalLibManager::sendEmailAndFilePic(const std::string& subject, const std::string& body,
                                                const std::string& path)
{
    record("sendEmailAndFilePic", {subject, body, path});
    if (!_recording)
        kiln::log("VKXInternalLibManager: e-mail \"%s\" with \"%s\" not sent (no mail on the desktop)",
                  subject.c_str(), path.c_str());
}

void VKXInternalLibManager::endSession()
{
    record("endSession");
    if (!_recording)
        kiln::log("VKXInternalLibManager: end of session");
}

bool VKXInternalLibManager::hasRated()
{
    record("hasRated");
    return kiln::UserDefault::getInstance()->getBoolForKey("rated", false);
}

void VKXInternalLibManager::setPicturesFolder(const std::string& dir) { _picturesFolder = dir; }

std::string VKXInternalLibManager::getPicturesFolder() const
{
    if (!_picturesFolder.empty())
        return _picturesFolder;
    // A variable that is set but empty is treated as unset, here and for HOME.
    if (const char* xdg = std::getenv("XDG_PICTURES_DIR"); xdg && *xdg)
        return xdg;
    if (const char* home = std::getenv("HOME"); home && *home)
        return withSlash(home) + "Pictures";
    return "Pictures";
}

// Saved pictures and the stored "rated" setting are left as they are.
void VKXInternalLibManager::reset()
{
    _recording = false;
    _recordedAlbumAnswer = true;
    _picturesFolder.clear();
    _lastSavedPath.clear();
    _calls.clear();
}
