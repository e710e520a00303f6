/*
 * Screens a web address and then either records it or starts an opener program with it. An address
 * that passes the check is traced first, and the recording flag then decides between the two
 * paths. The flag, the recorded list and the program name sit in one function-local state that the
 * setters and getters share. A started program is handed to a detached thread, so the caller does
 * not wait for it to finish.
 */
#include "kiln/platform/UrlOpener.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "kiln/base/Log.h"
#include "kiln/base/Trace.h"

extern char** environ;

namespace kiln {
namespace {

// Used from the main thread only.
struct OpenerState {
    bool recording = true;
    std::vector<std::string> recorded;
    std::string program = "xdg-open";
};

OpenerState& state()
{
    static OpenerState s;
    return s;
}

bool startsWithNoCase(const std::string& text, const char* prefix)
{
    // The prefix must be given in lower case, since only the text's letters are folded. Folding
    // covers A to Z by value and so does not depend on the locale.
    size_t n = std::strlen(prefix);
    if (text.size() < n)
        return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

// A refused address may hold anything; keep the log line one printable line.
std::string printable(const std::string& text)
{
    // Cuts at 200 bytes, not characters, so a long UTF-8 text may end in the middle of one.
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f)
            c = '?';
    }
    return out;
}

}  // namespace

bool UrlOpener::isAllowed(const std::string& url)
{
    size_t schemeLength = 0;
    if (startsWithNoCase(url, "http://"))
        schemeLength = 7;
    else if (startsWithNoCase(url, "https://"))
        schemeLength = 8;
    if (schemeLength == 0 || url.size() == schemeLength)
        return false;
    for (char c : url) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and UTF-8
        // addresses would be refused as control characters.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f)
            return false;
    }
    return true;
}

bool UrlOpener::openURL(const std::string& url)
{
    if (!isAllowed(url)) {
        log("openURL: refused \"%s\"", printable(url).c_str());
        return false;
    }
    // Every accepted address is traced, opened or only recorded.
    Trace::getInstance()->emit("url", {{"url", url}});
    if (state().recording) {
        state().recorded.push_back(url);
        return true;
    }
    const std::string program = state().program;
    // argv takes pointers to non-const char, so both strings are copied into writable,
    // zero-terminated buffers that outlive the spawn call.
    std::vector<char> arg0(program.begin(), program.end());
    arg0.push_back('\0');
    std::vector<char> arg1(url.begin(), url.end());
    arg1.push_back('\0');
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    // posix_spawnp returns the error number itself and does not report it through errno, hence
    // strerror(error) below.
    int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        log("openURL: cannot start %s: %s", program.c_str(), std::strerror(error));
        return false;
    }
    // The opener usually returns at once, but it must not be waited for on
    // the frame loop; a detached thread collects it so no zombie is left.
    std::thread([pid] {
        // A signal can interrupt waitpid before the child has exited, so EINTR repeats the wait.
        // The pid is captured by value because openURL has returned by then.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void UrlOpener::setRecording(bool recording)
{
    state().recording = recording;
}

bool UrlOpener::isRecording()
{
    return state().recording;
}

const std::vector<std::string>& UrlOpener::recordedUrls() { return state().recorded; }

void UrlOpener::clearRecorded()
{
    state().recorded.clear();
}

void UrlOpener::setOpenerProgram(const std::string& program)
{
    state().program = program.empty() ? std::string("xdg-open") : program;
}

const std::string& UrlOpener::getOpenerProgram() { return state().program; }

}  // namespace kiln
